#!/usr/bin/env bash
# Start to first picture and peak memory: `bopple --steps 1` in the window
# (SDL's offscreen driver when there is no display) against the bare program
# on the same libraries. Prints the mean wall time and the largest peak RSS
# of RUNS runs each.
set -euo pipefail
build=${1:-build/release}
runs=${RUNS:-8}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
measure() {
    local label=$1
    shift
    python3 - "$runs" "$label" "$@" <<'PY'
import resource, subprocess, sys, time
runs, label, cmd = int(sys.argv[1]), sys.argv[2], sys.argv[3:]
times, peaks = [], []
for _ in range(runs):
    start = time.perf_counter()
    subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    times.append(time.perf_counter() - start)
    peaks.append(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)
print(f"{label}: mean {sum(times)/len(times):.3f} s (min {min(times):.3f}), peak RSS {max(peaks)/1024:.1f} MB")
PY
}
measure "bare program  " "$build/bare_start"
measure "bopple --steps 1" "$build/bopple" --steps 1 --data-dir "$data"
