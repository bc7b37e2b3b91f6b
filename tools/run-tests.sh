#!/usr/bin/env bash
# Installs what is needed, checks the C++ is formatted, builds twice (normal, and with AddressSanitizer and
# UndefinedBehaviorSanitizer), runs every test in both, starts the real app under Xvfb
# for a few seconds and plays a walk in it by mouse, prints the benchmark figures and the
# app's own figures in a real window, and builds the browser version and plays it in
# headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup-debian.sh
jobs=$(nproc)

echo "== format"
# Every C++ file as the root .clang-format has it.
git ls-files -- '*.cpp' '*.hpp' '*.h' | xargs clang-format --dry-run --Werror

echo "== normal build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs")

echo "== sanitizer build"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGT_SANITIZE=ON -DGT_BENCH=OFF >/dev/null
# The asset generator runs at build time; the libraries it draws with keep caches.
ASAN_OPTIONS=detect_leaks=0 ninja -C build-asan -j "$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$PWD/../tools/lsan.supp UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j "$jobs")

echo "== the app in a real window"
# The host's tests again on an X server: there the window's driver can show parts of it.
xvfb-run -a -s "-screen 0 1366x768x24" env LIBGL_ALWAYS_SOFTWARE=1 build/tests/sdl_tests --gtest_filter='SdlHost.*'
bash tools/check-app-under-xvfb.sh build/giraffe-tables
bash tools/check-real-window.sh build

echo "== benchmarks"
xvfb-run -a -s "-screen 0 1366x768x24" env LIBGL_ALWAYS_SOFTWARE=1 build/bench/bench --benchmark_min_time=0.2
bash bench/app-figures.sh build

echo "== the browser version in headless Chromium"
web_started=$SECONDS
node tools/web/serve-test.mjs
bash tools/web/build.sh
node --experimental-websocket tools/web/browser-test.mjs build-web/site build-web/browser-test
echo "browser stage: $((SECONDS - web_started)) s (shots and figures in build-web/browser-test/)"
