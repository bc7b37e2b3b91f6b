#!/usr/bin/env bash
# Builds the browser version into build-web/site (index.html, giraffe-tables.js/.wasm/.data,
# the service worker sw.js, the web app manifest and icons, and the .br/.gz twins):
#
#   bash tools/web/build.sh
#
# It installs the Debian packages, makes the pictures and sounds with the native build
# (build/), builds the WebAssembly libraries once into build-web-deps/, then configures
# and builds build-web/ with Emscripten.
set -euo pipefail
cd "$(dirname "$0")/../.."

bash tools/setup-debian.sh
# Debian's Node.js modules (the toolchain's JavaScript optimiser needs acorn from there).
export NODE_PATH=${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs

if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
ninja -C build assets

bash tools/web/build-deps.sh build-web-deps
if [ ! -f build-web/build.ninja ]; then
  emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DGT_WEB_PREFIX="$PWD/build-web-deps/prefix" \
    -DGT_NATIVE_BUILD="$PWD/build" >/dev/null
fi
ninja -C build-web -j "$(nproc)"
echo "browser version: build-web/site (serve it with: node tools/web/serve.mjs)"
