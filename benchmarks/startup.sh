#!/usr/bin/env bash
# Start to first picture and peak memory: `bopple --steps 1` in the window
# (SDL's offscreen driver when there is no display) against the bare program
# on the same libraries. The two are run in turns, RUNS times each, so that
# the machine's ups and downs fall on both alike; prints the median and mean
# wall times, the largest peak RSS, and the game's ratios to the bare program.
set -euo pipefail
build=${1:-build/release}
runs=${RUNS:-15}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
python3 - "$runs" "$build/bare_start" "$build/bopple" "$data" <<'PY'
import os, statistics, subprocess, sys, time
runs, bare, game, data = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
commands = {"bare program": [bare], "bopple --steps 1": [game, "--steps", "1", "--data-dir", data]}
times = {name: [] for name in commands}
peaks = {name: 0 for name in commands}

def run(command):
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    elapsed = time.perf_counter() - start
    if status != 0:
        sys.exit(f"{command[0]} failed with status {status}")
    return elapsed, usage.ru_maxrss / 1024

for name, command in commands.items():  # one unmeasured run each: disk caches warm
    run(command)
for _ in range(runs):
    for name, command in commands.items():
        elapsed, peak = run(command)
        times[name].append(elapsed)
        peaks[name] = max(peaks[name], peak)
for name in commands:
    t = times[name]
    print(f"{name:17}: median {statistics.median(t):.3f} s, mean {statistics.mean(t):.3f} s "
          f"(min {min(t):.3f}), peak RSS {peaks[name]:.1f} MB")
bare_name, game_name = list(commands)
print(f"ratio            : start {statistics.median(times[game_name]) / statistics.median(times[bare_name]):.2f}x "
      f"(median), memory {peaks[game_name] / peaks[bare_name]:.2f}x")
PY
