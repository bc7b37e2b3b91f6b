#!/bin/sh
# Starts the app in a real window on a virtual X display and checks that it is still
# running after a few seconds; then stops it. Exit 0 when it ran.
#   tools/check-app-under-xvfb.sh BUILD/giraffe-tables
set -u
app=${1:?usage: $0 PATH-TO-giraffe-tables}
seconds=${2:-5}
[ -x "$app" ] || { echo "not an executable: $app" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "xvfb-run is not installed" >&2; exit 2; }

log=$(mktemp)
home=$(mktemp -d)
trap 'rm -rf "$log" "$home"' EXIT

# Mesa's software OpenGL stands in for a GPU; a scratch home keeps the app's documents
# folder out of the real one.
export LIBGL_ALWAYS_SOFTWARE=1
HOME=$home XDG_DATA_HOME=$home/.local/share \
  xvfb-run -a -s "-screen 0 1366x768x24" sh -c '
    "$1" &
    pid=$!
    sleep "$2"
    if kill -0 "$pid" 2>/dev/null; then
      kill "$pid"
      wait "$pid" 2>/dev/null
      exit 0
    fi
    wait "$pid"
    echo "the app stopped early with status $?" >&2
    exit 1
  ' check "$app" "$seconds" >"$log" 2>&1
status=$?
if [ "$status" -eq 0 ]; then
  echo "app ran for ${seconds}s under Xvfb"
else
  echo "app did not keep running under Xvfb (status $status); its output:" >&2
  tail -n 40 "$log" >&2
fi
exit "$status"
