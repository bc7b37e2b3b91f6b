#!/usr/bin/env bash
# Installs what is needed, builds the app, and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/setup-debian.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C build giraffe-tables
exec build/giraffe-tables
