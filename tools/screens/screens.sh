#!/usr/bin/env bash
# Renders the first, a middle and the won state of every scene kind into one contact sheet.
#   bash tools/screens/screens.sh [BUILD_DIR]     (default: build)
# Each kind is played by its scenario script under scenarios/, cut off once the scene is won;
# the scenario runner takes three shots on the way: when the scene first shows, halfway
# through the play, and 1.5 s after its pass flag turns true. The frame (title, level board,
# home page) comes from frame.txt beside this script. Writes BUILD_DIR/screens/sheet.png.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
runner="$build/tools/scenario-runner"
sheet="$build/tools/screen-sheet"
out="$build/screens"
for tool in "$runner" "$sheet"; do
    [[ -x "$tool" ]] || { echo "screens: $tool is missing; build first" >&2; exit 2; }
done
rm -rf "$out"
mkdir -p "$out"

# kind, script, scene: the scene's first `expect /scene` marks its first state and its pass
# flag ("pass" + the scene name's digits and letters after "index" + "ok") its win.
kinds=(
    "unit-1 lesson|unit1/lesson11.txt|index11"
    "unit-1 review|unit1/review_series.txt|index11end"
    "court lesson|unit2/lesson31.txt|index31"
    "court review|unit2/review31end.txt|index31end"
    "pairs board|pairs/table1.txt|index71"
    "pairs review|pairs/reviews.txt|index713end"
    "memory game|pairs/memory-table1.txt|index81"
    "column, guided|column/unit4-level6.txt|index46"
    "word problem|column/unit5-level6.txt|index56"
)

play() {  # script name stem
    local script="$1" stem="$2" docs
    docs="$(mktemp -d)"
    (cd "$out" && "$runner" --documents "$docs" --script "$script") >"$out/$stem.log" 2>&1 ||
        echo "screens: $stem did not play to its end (see $out/$stem.log)" >&2
    rm -rf "$docs"
}

args=()
play "$here/frame.txt" frame
args+=("frame=$out/frame-1.png@title,$out/frame-2.png@level board,$out/frame-3.png@home page")
for row in "${kinds[@]}"; do
    IFS='|' read -r kind script scene <<<"$row"
    stem="${scene}"
    flag="pass${scene#index}ok"
    awk -v scene="\"$scene\"" -v flag="/flags/$flag" -v stem="$stem" '
        { line[NR] = $0 }
        first == 0 && $1 == "expect" && $2 == "/scene" && $3 == scene { first = NR }
        first > 0 && won == 0 && $1 == "expect" && $2 == flag && $3 == "true" { won = NR }
        END {
            if (first == 0) { print "# no scene " scene; exit }
            if (won == 0) won = NR
            middle = int((first + won) / 2)
            for (i = 1; i <= won; ++i) {
                print line[i]
                if (i == first) print "shot " stem "-1.png"
                if (i == middle) print "shot " stem "-2.png"
            }
            print "wait 1500"
            print "shot " stem "-3.png"
        }' "$root/scenarios/$script" >"$out/$stem.txt"
    play "$out/$stem.txt" "$stem"
    args+=("$kind=$out/$stem-1.png,$out/$stem-2.png,$out/$stem-3.png")
done

"$sheet" "$out/sheet.png" "${args[@]}"
echo "screens: $out/sheet.png"
