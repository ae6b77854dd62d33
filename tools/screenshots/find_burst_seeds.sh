#!/usr/bin/env bash
# Finds a seed for each of the nine face-burst variants of solo_fight.script
# (the computer wins stage 1; the `burst` trace event names the variant) and
# prints "VARIANT SEED" lines, for burst_seeds.txt:
#   tools/screenshots/find_burst_seeds.sh > tools/screenshots/burst_seeds.txt
# BOPPLE names the program (default build/release/bopple); MAX_SEED bounds the search.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
bopple=${BOPPLE:-$root/build/release/bopple}
max_seed=${MAX_SEED:-400}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

declare -A seed_of=()
for ((seed = 1; seed <= max_seed && ${#seed_of[@]} < 9; ++seed)); do
    rm -rf "$work/data"
    variant=$("$bopple" --headless --seed "$seed" --script "$here/solo_fight.script" \
                  --steps 6000 --trace - --data-dir "$work/data" |
              sed -n 's/.*"event":"burst","variant":\([0-9]*\).*/\1/p' | head -n 1)
    if [[ -n "$variant" && -z "${seed_of[$variant]:-}" ]]; then
        seed_of[$variant]=$seed
        echo "find_burst_seeds: variant $variant with seed $seed" >&2
    fi
done
for variant in 1 2 3 4 5 6 7 8 9; do
    if [[ -z "${seed_of[$variant]:-}" ]]; then
        echo "find_burst_seeds: no seed up to $max_seed gives variant $variant" >&2
        exit 1
    fi
    echo "$variant ${seed_of[$variant]}"
done
