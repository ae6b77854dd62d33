#!/usr/bin/env bash
# Frame times of a windowed game as a player sees them: the built-in
# two-player autoplay from the title, first match included, for STEPS physics
# steps (3000: a minute of play) in a window of SIZE (1080x1920, the design
# size) on SDL's offscreen driver unless a display is given. The times are
# those between buffer swaps, noted by the frame_times shim; prints the
# frame count, the frame rate, the median, the 99th percentile and the
# longest frame, how many frames took over 17.7 ms and over 33 ms, and the
# game's peak memory.
set -euo pipefail
build=${1:-build/release}
steps=${STEPS:-3000}
size=${SIZE:-1080x1920}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
BOPPLE_FRAME_TIMES="$work/frames" BOPPLE_WINDOW_SIZE="$size" LD_PRELOAD="$build/libframe_times.so" \
    /usr/bin/time -f "%M" -o "$work/peak" \
    "$build/bopple" --autoplay versus --seed "${SEED:-1}" --steps "$steps" --data-dir "$work/data" >/dev/null 2>&1
python3 - "$work/frames" "$(cat "$work/peak")" "$size" "$steps" <<'PY'
import statistics, sys
times = [float(line) for line in open(sys.argv[1])]
peak_mb = int(sys.argv[2]) / 1024
times.sort()
n = len(times)
over17 = sum(t > 17.7 for t in times)
over33 = sum(t > 33.0 for t in times)
print(f"{sys.argv[3]}, {sys.argv[4]} steps: {n} frames, {1000 * n / sum(times):.1f} fps, "
      f"median {statistics.median(times):.2f} ms, 99th percentile {times[int(0.99 * (n - 1))]:.2f} ms, "
      f"longest {times[-1]:.2f} ms")
print(f"over 17.7 ms: {over17} ({100 * over17 / n:.2f} %), over 33 ms: {over33}; peak RSS {peak_mb:.1f} MB")
PY
