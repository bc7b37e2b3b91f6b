#!/usr/bin/env bash
# The app's figures in a real window under a private Xvfb (software OpenGL), beside the
# floor's (a bare SDL2 window): start-up to the first drawn frame, idle CPU of the first
# screen (the process and the X server), memory, the idle CPU of a scene of each kind
# once settled, and the memory of a walk through every scene, all read from outside the
# process measured. usage: bench/app-figures.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
n=90; while [ -e /tmp/.X$n-lock ] || [ -e /tmp/.X11-unix/X$n ]; do n=$((n + 1)); done
Xvfb :$n -screen 0 1366x768x24 -br -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null' EXIT
for _ in $(seq 100); do [ -e /tmp/.X11-unix/X$n ] && break; sleep 0.05; done
DISPLAY=:$n LIBGL_ALWAYS_SOFTWARE=1 "$build/bench/app-figures" "$build/giraffe-tables" "$build/bench/floor" "$xvfb"
