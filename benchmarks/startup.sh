#!/usr/bin/env bash
# Start to first picture and peak memory: `bopple --steps 1` in the window
# (SDL's offscreen driver when there is no display) against the baseline
# program (`bare_stack`) and `bare_start`, which does a little more, on the
# same libraries. Warm: Mesa's shader cache as it is and the game's data
# folder as a short session leaves it (filled by an unmeasured run of each,
# the game's two seconds long: it keeps its table's picture a few frames in). Cold, a first launch: Mesa's cache off
# (MESA_SHADER_CACHE_DISABLE=true) and a fresh data folder for every run of
# the game. The programs are run in turns, RUNS times each, so that the
# machine's ups and downs fall on all alike; prints median and mean wall
# times, the largest peak RSS, and the game's ratios to the baseline.
set -euo pipefail
build=${1:-build/release}
runs=${RUNS:-15}
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$runs" "$build" "$work" <<'PY'
import os, statistics, subprocess, sys, tempfile, time
runs, build, work = int(sys.argv[1]), sys.argv[2], sys.argv[3]
warm_data = os.path.join(work, "warm")
os.mkdir(warm_data)

def game(cold, steps="1"):
    data = tempfile.mkdtemp(dir=work) if cold else warm_data
    return [os.path.join(build, "bopple"), "--steps", steps, "--data-dir", data]

programs = {
    "bare_stack": lambda cold: [os.path.join(build, "bare_stack")],
    "bare_start": lambda cold: [os.path.join(build, "bare_start")],
    "bopple --steps 1": game,
}

def run(command, cold):
    env = dict(os.environ)
    if cold:
        env["MESA_SHADER_CACHE_DISABLE"] = "true"
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
    _, status, usage = os.wait4(process.pid, 0)
    elapsed = time.perf_counter() - start
    if status != 0:
        sys.exit(f"{command[0]} failed with status {status}")
    return elapsed, usage.ru_maxrss / 1024

for cold in (False, True):
    kind = "cold (first launch)" if cold else "warm"
    times = {name: [] for name in programs}
    peaks = {name: [] for name in programs}
    run(game(cold, "120"), cold)  # unmeasured runs: disk caches warm
    for name, command in programs.items():
        run(command(cold), cold)
    for _ in range(runs):
        for name, command in programs.items():
            elapsed, peak = run(command(cold), cold)
            times[name].append(elapsed)
            peaks[name].append(peak)
    print(f"{kind}, {runs} runs each in turns:")
    for name in programs:
        t = times[name]
        print(f"  {name:17}: median {statistics.median(t):.3f} s, mean {statistics.mean(t):.3f} s "
              f"(min {min(t):.3f}), peak RSS median {statistics.median(peaks[name]):.1f} MB "
              f"(max {max(peaks[name]):.1f})")
    game_name = "bopple --steps 1"
    for bare in ("bare_stack", "bare_start"):
        ratio = statistics.median(times[game_name]) / statistics.median(times[bare])
        memory = statistics.median(peaks[game_name]) / statistics.median(peaks[bare])
        print(f"  ratio to {bare:10}: start {ratio:.2f}x (medians), peak memory {memory:.2f}x")
PY
