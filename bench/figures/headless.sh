#!/usr/bin/env bash
# Whole-process figures of the headless game: start-up to the first `state` line (median of five
# starts), and a full court (a figure on every slot, stored and rebuilt as on a next start)
# played for two minutes of game time: how much faster than real time it runs and the process's
# peak memory. Prints `name<TAB>value<TAB>unit<TAB>goal` lines for scripts/bench.
set -euo pipefail
game="${COURTLINE_BUILD:?}/app/courtline"
read -r -a pin <<<"${COURTLINE_PIN:-}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

python3 - "$game" "$work" "${pin[@]}" <<'EOF'
import json, os, re, statistics, subprocess, sys, time

game, work, pin = sys.argv[1], sys.argv[2], sys.argv[3:]

def run(script, data, timed=False):
    """Runs the driver on `script`; returns the seconds at which each line came, and the lines."""
    cmd = pin + ["/usr/bin/time", "-v", "-o", os.path.join(work, "time.txt"),
                 game, "--headless", "--seed", "7", "--data-dir", data]
    start = time.monotonic()
    p = subprocess.Popen(cmd, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, text=True)
    p.stdin.write(script)
    p.stdin.close()
    lines = []
    for line in p.stdout:
        lines.append((time.monotonic() - start, json.loads(line)))
    p.wait()
    return lines

def peak_mb():
    with open(os.path.join(work, "time.txt")) as f:
        kb = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", f.read()).group(1))
    return kb / 1024

def fresh(name):
    path = os.path.join(work, name)
    os.makedirs(path, exist_ok=True)
    return path

# Start-up: from the process's start to its first state line, on a first launch.
starts = [run("state\nquit\n", fresh(f"start{i}"))[0][0] * 1000 for i in range(5)]
print(f"headless: start-up to the first state line\t{statistics.median(starts):.1f}\tms\t<=100")

# A full court: every slot stored with a figure, then the scene rebuilt from the stored values.
data = fresh("court")
slots = run("frames 1\nstate\nquit\n", data)[0][1]["slots"]
prep = "setpref int isTutorialPlayed 1\n"
prep += "".join(f"setpref int {s['key']} {(s['index'] // 5 + s['index'] % 5) % 8}\n"
                for s in slots)
frames = 7200
lines = run(prep + f"reload\nframes 240\nstate\nframes {frames}\nstate\nquit\n", data)
states = [(t, s) for t, s in lines if "slots" in s]
figures = sum(1 for s in states[-1][1]["slots"] if s["level"] is not None)
seconds = states[1][0] - states[0][0]
print(f"headless: full court ({figures} figures) play, x real time\t"
      f"{frames / 60 / seconds:.0f}\tx\t>=300")
print(f"headless: peak memory, full court\t{peak_mb():.1f}\tMB\t<=64")
EOF
