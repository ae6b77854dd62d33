#!/usr/bin/env bash
# Writes a gallery of the game's screens to build/screenshots/ (one PNG each,
# in English and Japanese, and an index.html), on SDL's offscreen driver.
#
# Each run is made twice with the same seed, script and language: first
# headless with a trace, to find the step of each moment (a state, a burst,
# a match), then in the window with --screenshot at those steps. A run that
# writes pictures has simulated time, so both runs are the same game step
# for step; the script checks that their traces agree.
#
#   BOPPLE   the program (default build/release/bopple)
#   OUT      where the pictures go (default build/screenshots)
#   LANGS    the languages (default "en ja")
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
bopple=${BOPPLE:-$root/build/release/bopple}
out=${OUT:-$root/build/screenshots}
langs=${LANGS:-en ja}
work=$out/work
export SDL_VIDEODRIVER=offscreen
export ALSOFT_DRIVERS=null

if [[ ! -x "$bopple" ]]; then
    echo "make_gallery: no program at $bopple (build it first, or set BOPPLE)" >&2
    exit 1
fi
rm -rf "$out"
mkdir -p "$work"
failures=0
pictures=()

# The step of the first trace line matching TARGET that comes after the first
# line matching AFTER (an empty AFTER: from the start), plus OFFSET; nothing
# when there is no such line.
step_of() {
    local trace=$1 after=$2 target=$3 offset=$4
    awk -v after="$after" -v target="$target" -v offset="$offset" '
        BEGIN { armed = (after == "") }
        !armed && index($0, after) { armed = 1; next }
        armed && index($0, target) {
            match($0, /"step":[0-9]+/)
            print substr($0, RSTART + 7, RLENGTH - 7) + offset
            exit
        }' "$trace"
}

# run NAME "ARGS" PROBE_STEPS SHOT...
#   ARGS         the program's arguments (seed, script, autoplay, ads)
#   PROBE_STEPS  how far the headless run goes (0: until it ends by itself)
#   SHOT         PICTURE=STEP, or PICTURE=AFTER|TARGET|OFFSET (see step_of)
run() {
    local name=$1 args=$2 probe_steps=$3
    shift 3
    local lang
    for lang in $langs; do
        local probe=$work/$name-$lang-probe.jsonl
        local window=$work/$name-$lang-window.jsonl
        local -a common
        read -r -a common <<<"$args"
        common+=(--lang "$lang")
        local -a limit=()
        [[ $probe_steps -gt 0 ]] && limit=(--steps "$probe_steps")
        "$bopple" --headless "${common[@]}" "${limit[@]}" --trace "$probe" \
            --data-dir "$work/$name-$lang-data-probe" >/dev/null

        local -a shots=()
        local shot picture spec step
        for shot in "$@"; do
            picture=${shot%%=*}
            spec=${shot#*=}
            if [[ $spec == *"|"* ]]; then
                IFS='|' read -r after target offset <<<"$spec"
                step=$(step_of "$probe" "$after" "$target" "$offset")
            else
                step=$spec
            fi
            if [[ -z "$step" ]]; then
                echo "make_gallery: $picture ($lang): the headless run never reached $spec" >&2
                failures=$((failures + 1))
                continue
            fi
            shots+=(--screenshot "$step:$out/$picture-$lang.png")
            pictures+=("$picture-$lang")
        done
        [[ ${#shots[@]} -eq 0 ]] && continue
        if ! "$bopple" "${common[@]}" "${shots[@]}" --trace "$window" \
            --data-dir "$work/$name-$lang-data-window"; then
            echo "make_gallery: the windowed run $name ($lang) failed" >&2
            failures=$((failures + 1))
            continue
        fi
        # The windowed run is the headless one up to where it stopped (apart
        # from the window, its files, the key names written on the pads and
        # the result's line on the key that copies the replay code).
        local same=$work/$name-$lang-window-game.jsonl
        grep -v -e '"event":"window"' -e '"event":"file"' -e '"event":"end"' -e 'Text_key' \
            -e 'Replay_copy_hint' \
            "$window" >"$same" || true
        if ! head -n "$(wc -l <"$same")" "$probe" | cmp -s - "$same"; then
            echo "make_gallery: $name ($lang): the windowed run went another way than the headless one" >&2
            failures=$((failures + 1))
        fi
        echo "make_gallery: $name ($lang): $((${#shots[@]} / 2)) picture(s)"
    done
}

solo=$here/solo_fight.script

run title "--seed 1 --script $here/title.script" 300 \
    title=120 info_popup=200
run face_select "--seed 1 --script $here/face_select.script" 300 \
    face_select=150
run solo_loss "--seed 1 --script $solo" 6000 \
    opponent_popup=130 countdown=300 \
    'solo_result_loss="event":"state","state":"GameOver"|Text_result_destroy|60'
run solo_ladder "--seed 1 --autoplay solo" 0 \
    'play_combo_warning=|"event":"match","winner":1|-1' \
    'solo_result_win="event":"match","winner":1|Text_result_destroy|60' \
    'completion_fireworks=|"state":"GameComplete"|90'
run versus "--seed 1 --autoplay versus --ads fill" 0 \
    'versus_result="event":"state","state":"GameOver"|"what":"interstitial_show"|-3' \
    'house_ad=|"what":"interstitial_show"|20'

# The nine face bursts, one seed each (see find_burst_seeds.sh).
while read -r variant seed; do
    [[ -z "$variant" || $variant == \#* ]] && continue
    # Steps after the impact at which each variant shows itself: the eyes
    # as they burst out, the head as it leaves, the sprays once they have
    # begun to run and fall.
    case $variant in
    1) after=60 ;;
    2) after=75 ;;
    7 | 8) after=80 ;;
    *) after=50 ;;
    esac
    run "burst_$variant" "--seed $seed --script $solo" 6000 \
        "burst_$variant=|\"event\":\"burst\"|$after"
    for lang in $langs; do
        found=$(sed -n 's/.*"event":"burst","variant":\([0-9]*\).*/\1/p' \
            "$work/burst_$variant-$lang-probe.jsonl" | head -n 1)
        if [[ "$found" != "$variant" ]]; then
            echo "make_gallery: seed $seed now gives burst variant ${found:-none}, not $variant;" \
                "refresh the seeds: tools/screenshots/find_burst_seeds.sh > tools/screenshots/burst_seeds.txt" >&2
            failures=$((failures + 1))
        fi
    done
done <"$here/burst_seeds.txt"

{
    echo '<!doctype html><meta charset="utf-8"><title>Bopple screenshots</title>'
    echo '<style>body{background:#222;color:#eee;font:14px sans-serif}'
    echo 'figure{display:inline-block;margin:8px}img{width:270px;display:block}</style>'
    for picture in "${pictures[@]}"; do
        [[ -f "$out/$picture.png" ]] &&
            echo "<figure><img src=\"$picture.png\"><figcaption>$picture</figcaption></figure>"
    done
} >"$out/index.html"

count=$(find "$out" -maxdepth 1 -name '*.png' | wc -l)
echo "make_gallery: $count pictures in $out (index.html)"
if [[ $failures -gt 0 ]]; then
    echo "make_gallery: $failures problem(s), see above" >&2
    exit 1
fi
