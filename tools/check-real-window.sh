#!/usr/bin/env bash
# Plays a short walk on the real app in a window on a virtual X display, by mouse through
# xdotool, and checks each screenshot of the real window against the scenario runner's
# offscreen shot of the same moment: each must be nearest to its own shot, and none black.
#   tools/check-real-window.sh BUILD-FOLDER [OUT-FOLDER]
# Start, the level board up, a lesson drag, a court throw, one more with the app held up in
# the middle of it, a pairs match.
set -euo pipefail
build=$(cd "${1:?usage: $0 BUILD-FOLDER [OUT-FOLDER]}" && pwd)
out=${2:-$build/real-window}
app=$build/giraffe-tables
[ -x "$app" ] || { echo "not built: $app" >&2; exit 2; }
for tool in Xvfb xdotool xwd xwdtopnm pnmcut pngtopnm; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 2; }
done
rm -rf "$out"
mkdir -p "$out/expected" "$out/real"

# The walk, once: gestures in content points, waits in ms, and `check NAME` screenshots.
# `swipe X1 Y1 X2 Y2 MS` moves one finger evenly and lets go; `carry MS X1 Y1 X2 Y2 ...`
# takes hold at the first point and moves evenly along each leg in MS, still holding;
# `up X Y` lets go. `flick X1 Y1 X2 Y2 MS` is the runner's `swipe` at the runner's own
# times. The runner's `wait MS` runs frames until the time of the last frame plus MS is
# reached, so its waits end on frames: `wait 66`, `wait 33`, `wait 34` ends at 166.7 ms,
# not 133. Its `swipe X1 Y1 X2 Y2 MS` makes one move per whole frame in MS (MS * 30 / 1000,
# rounded down), each after a wait of MS / moves ms, and lifts with the last move:
# `swipe 915 633 740 183 133` makes three moves 66.7 ms apart (each wait of 44 ms runs two
# frames) and lasts 200 ms, not 133. The flick sends its moves at those times; the court's
# ball is thrown so and scores as it does in the runner. `held` is the same flick with the
# app stopped 30 ms into it for 300 ms, so that its moves and lift come while the app is
# held up: it must still throw the ball. Its ball flies elsewhere than the runner's, so
# only the shelf is compared: empty, as in the runner's throw, not the ball still on it.
walk='
wait 1500
check title
tap 1255 75
wait 2500
check lesson
swipe 1270 70 420 260 400
wait 2000
check lesson-drop
swipe 683 760 683 500 300
wait 800
check board
tap 300 300
wait 4000
check court
flick 915 633 740 183 133
wait 4000
check court-goal
held 915 633 740 183 133
wait 400
check court-held
wait 3600
swipe 683 760 683 500 300
wait 800
tap 300 400
wait 2500
check pairs
tap 420 80
wait 300
tap 420 200
wait 2500
check pairs-match
'

# The walk in single steps: tap, down, move, up (finger 1), wait and check.
steps() {
  printf '%s\n' "$walk" | awk '
    function legs(ms, n,   i, k, x, y) {
      print "down " $3 " " $4
      for (i = 3; i + 3 <= n; i += 2)
        for (k = 1; k <= 10; k++) {
          print "wait " int(ms / 10)
          x = $i + ($(i + 2) - $i) * k / 10; y = $(i + 1) + ($(i + 3) - $(i + 1)) * k / 10
          printf "move %d %d\n", x, y
        }
    }
    $1 == "swipe" { $0 = "carry " $6 " " $2 " " $3 " " $4 " " $5; legs($2, NF); print "up " $(NF - 1) " " $NF; next }
    $1 == "carry" { legs($2, NF); next }
    $1 == "flick" || $1 == "held" { print; next }
    NF > 0 { print }'
}

# What the screens should look like: the same walk in the scenario runner.
docs=$(mktemp -d)
home=$(mktemp -d)
trap 'rm -rf "$docs" "$home"; [ -n "${xvfb:-}" ] && kill "$xvfb" 2>/dev/null || true' EXIT
(cd "$out/expected" && steps | sed -e 's/^check \(.*\)/shot \1.png/' -e 's/^\(down\|move\|up\) /\1 1 /' -e 's/^\(flick\|held\) /swipe /' |
  "$build/tools/scenario-runner" --documents "$docs")

# The real app. Mesa's software OpenGL stands in for a GPU; a scratch home keeps the
# app's documents folder out of the real one.
display=:$((90 + RANDOM % 800))
Xvfb "$display" -screen 0 1366x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done
HOME=$home XDG_DATA_HOME=$home/.local/share LIBGL_ALWAYS_SOFTWARE=1 "$app" >"$out/app.log" 2>&1 &
app_pid=$!
for _ in $(seq 100); do
  xdotool search --name "Giraffe Tables" >/dev/null 2>&1 && break
  kill -0 "$app_pid" 2>/dev/null || { echo "the app did not start:" >&2; cat "$out/app.log" >&2; exit 1; }
  sleep 0.1
done

ms() { sleep "$(awk -v m="$1" 'BEGIN { printf "%.3f", m / 1000 }')"; }
# The flick in one xdotool command, so that its moves keep their times.
flick() {
  awk -v x1="$1" -v y1="$2" -v x2="$3" -v y2="$4" -v ms="$5" 'BEGIN {
    n = int(ms * 30 / 1000); if (n < 1) n = 1
    gap = int((int(ms / n) * 30 + 999) / 1000) / 30
    printf "mousemove %d %d mousedown 1", x1, y1
    for (k = 1; k <= n; k++) printf " sleep %.4f mousemove %d %d", gap, x1 + (x2 - x1) * k / n + 0.5, y1 + (y2 - y1) * k / n + 0.5
    print " mouseup 1" }'
}
steps | while read -r cmd a b c d e; do
  case "$cmd" in
    flick)
      # shellcheck disable=SC2046
      xdotool $(flick "$a" "$b" "$c" "$d" "$e") ;;
    held)
      (sleep 0.03; kill -STOP "$app_pid"; sleep 0.3; kill -CONT "$app_pid") &
      # shellcheck disable=SC2046
      xdotool $(flick "$a" "$b" "$c" "$d" "$e")
      wait $! ;;
    wait) ms "$a" ;;
    tap) xdotool mousemove "$a" "$b" mousedown 1; ms 50; xdotool mouseup 1 ;;
    down) xdotool mousemove "$a" "$b" mousedown 1 ;;
    move) xdotool mousemove "$a" "$b" ;;
    up) xdotool mousemove "$a" "$b" mouseup 1 ;;
    check) xwd -root -silent | xwdtopnm >"$out/real/$a.ppm" 2>/dev/null ;;
  esac
done
kill -0 "$app_pid" 2>/dev/null || { echo "the app stopped during the walk:" >&2; cat "$out/app.log" >&2; exit 1; }
kill "$app_pid"; wait "$app_pid" 2>/dev/null || true

status=0
# The held throw's shelf, the ball thrown or still on it.
shelf() { pnmcut -left 820 -top 560 -width 170 -height 140 "$@"; }
shelf "$out/real/court-held.ppm" >"$out/real/shelf-held.ppm"
pngtopnm "$out/expected/court-held.png" | shelf >"$out/expected/shelf-thrown.ppm"
pngtopnm "$out/expected/court-goal.png" | shelf >"$out/expected/shelf-at-rest.ppm"
if "$build/tools/screen-match" "$out/real/shelf-held.ppm" "$out/expected/shelf-thrown.ppm" \
  "$out/expected/shelf-at-rest.ppm" >"$out/court-held.match"; then
  echo "real window: court-held as expected, the ball thrown"
else
  echo "real window: court-held: the ball was not thrown:" >&2
  cat "$out/court-held.match" >&2
  status=1
fi
names=$(printf '%s\n' "$walk" | awk '$1 == "check" && $2 != "court-held" { print $2 }')
for name in $names; do
  others=()
  for other in $names; do [ "$other" = "$name" ] || others+=("$out/expected/$other.png"); done
  if "$build/tools/screen-match" "$out/real/$name.ppm" "$out/expected/$name.png" "${others[@]}" >"$out/$name.match"; then
    echo "real window: $name as expected"
  else
    echo "real window: $name does not show what it should:" >&2
    cat "$out/$name.match" >&2
    status=1
  fi
done
exit $status
