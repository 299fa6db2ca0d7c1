#!/usr/bin/env bash
# Whole-process figures of the window build under a virtual display (Xvfb, software GL): start to
# the first frame shown (median of three first launches), peak memory, and the CPU time used at
# rest on the first launch's menu, in a full-court game (a figure on every slot, stored and
# rebuilt as on a next start, past the menu) and in that game with the focus on the desktop, with
# the frames drawn a second. Then the render benchmark's full court at 1080x1920 once more on
# Mesa's no-op driver, which takes every GL call and draws nothing: what is left is the CPU time
# that handing a frame to GL costs, the part a phone's GPU does not take over.
# Prints `name<TAB>value<TAB>unit<TAB>goal` lines for scripts/bench.
set -euo pipefail
game="${COURTLINE_BUILD:?}/app/courtline"
read -r -a pin <<<"${COURTLINE_PIN:-}"
work="$(mktemp -d)"
xvfb=""
trap '[[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT

# A display of its own, on the first free number Xvfb finds.
exec 3<> "$work/display"
Xvfb -displayfd 3 -screen 0 1080x1920x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.05; done
display=":$(head -n1 "$work/display")"

DISPLAY="$display" SDL_AUDIODRIVER=dummy python3 - "$game" "$work" "${pin[@]}" <<'EOF'
import json, os, statistics, subprocess, sys, threading, time

game, work, pin = sys.argv[1], sys.argv[2], sys.argv[3:]
tick = os.sysconf("SC_CLK_TCK")

def fresh(name):
    path = os.path.join(work, name)
    os.makedirs(path, exist_ok=True)
    return path

def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / tick  # utime and stime

def peak_mb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return float("nan")

class Window:
    """The game in a window with --stats; the stats lines are read as they come."""

    def __init__(self, data):
        self.start = time.monotonic()
        self.p = subprocess.Popen(pin + [game, "--stats", "--seed", "7", "--data-dir", data],
                                  stderr=subprocess.PIPE, stdout=subprocess.DEVNULL, text=True)
        self.first = None
        self.seconds = []  # (frames, drawn) of each second
        self.shown = threading.Event()
        threading.Thread(target=self.read, daemon=True).start()

    def read(self):
        for line in self.p.stderr:
            if line.startswith("stats: first frame") and self.first is None:
                self.first = (time.monotonic() - self.start) * 1000
                self.shown.set()
            elif line.startswith("stats: ") and "frames" in line:
                words = line.split()
                self.seconds.append((int(words[1]), int(words[3])))

    def rest(self, settle, measure):
        """CPU share of one core and frames drawn a second over `measure` seconds."""
        time.sleep(settle)
        before, seen, t0 = cpu_seconds(self.p.pid), len(self.seconds), time.monotonic()
        time.sleep(measure)
        used = cpu_seconds(self.p.pid) - before
        span = self.seconds[seen:]
        drawn = sum(d for _, d in span) / max(1, len(span))
        return used / (time.monotonic() - t0) * 100, drawn

    def close(self):
        peak = peak_mb(self.p.pid)
        self.p.terminate()
        self.p.wait(timeout=30)
        return peak

def click(fx, fy):
    """A click at a fraction of the game window's size."""
    wid = subprocess.run(["xdotool", "search", "--sync", "--name", "^Courtline$"],
                         capture_output=True, text=True, check=True).stdout.split()[0]
    geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", wid],
                              capture_output=True, text=True, check=True).stdout
    size = dict(line.split("=") for line in geometry.split())
    x, y = int(int(size["WIDTH"]) * fx), int(int(size["HEIGHT"]) * fy)
    subprocess.run(["xdotool", "mousemove", "--window", wid, str(x), str(y), "click", "1"],
                   check=True)

# First launches: the time to the first frame, then the menu left alone.
firsts = []
for i in range(3):
    w = Window(fresh(f"first{i}"))
    if not w.shown.wait(60):
        sys.exit("the window showed no frame within a minute")
    firsts.append(w.first)
    if i < 2:
        w.close()
menu_cpu, menu_drawn = w.rest(3, 5)
menu_peak = w.close()

# A full court, stored as a long session leaves it and rebuilt from the stored values, on the
# real clock so that the next start is no return after time away (with its welcome-back panel).
data = fresh("court")
headless = [game, "--headless", "--data-dir", data, "--clock", time.strftime("%Y-%m-%dT%H:%M:%S")]
prefs = json.loads(subprocess.run(headless, input="frames 5\nprefs\n", capture_output=True,
                                  text=True, check=True).stdout.splitlines()[-1])
slots = [k for k in prefs["ints"] if k.isdigit()]
script = "setpref int isTutorialPlayed 1\n" + "".join(
    f"setpref int {k} {(i // 5 + i % 5) % 8}\n" for i, k in enumerate(slots)) + "quit\n"
subprocess.run(headless, input=script, capture_output=True, text=True, check=True)
w = Window(data)
if not w.shown.wait(60):
    sys.exit("the window showed no frame within a minute")
time.sleep(1)
click(0.5, 0.78)  # the menu's play button
court_cpu, court_drawn = w.rest(4, 5)
# The focus goes to the desktop (with no window manager, the root window takes it).
root = subprocess.run(["xdotool", "search", "--maxdepth", "0", "--name", ""], capture_output=True,
                      text=True, check=True).stdout.split()[0]
subprocess.run(["xdotool", "windowfocus", root], check=True)
away_cpu, away_drawn = w.rest(2, 5)
court_peak = w.close()

print(f"window: start to the first frame shown\t{statistics.median(firsts):.0f}\tms\t<=300")
print(f"window: peak memory, full court\t{max(menu_peak, court_peak):.1f}\tMB\t<=150")
print(f"window: CPU at rest on the menu\t{menu_cpu:.1f}\t% of a core\t-")
print(f"window: frames drawn a second, menu at rest\t{menu_drawn:.1f}\tfps\t-")
print(f"window: CPU in a full-court game\t{court_cpu:.1f}\t% of a core\t-")
print(f"window: frames drawn a second, full court\t{court_drawn:.1f}\tfps\t-")
print(f"window: CPU in a full-court game, unfocused\t{away_cpu:.1f}\t% of a core\t-")
print(f"window: frames drawn a second, unfocused\t{away_drawn:.1f}\tfps\t==0")
EOF

SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy GALLIUM_NOOP=1 "${pin[@]}" \
  "$COURTLINE_BUILD/bench/render_bench" --benchmark_filter=renderFullCourt \
  --benchmark_format=json 2>/dev/null | python3 -c '
import json, sys
b = [b for b in json.load(sys.stdin)["benchmarks"] if b.get("run_type") != "aggregate"][0]
print("render: draw calls a frame, full court 1080x1920\t%.0f\tcalls\t<=200" % b["draw_calls"])
print("render: CPU to submit a frame, full court\t%.2f\tms\t<=1" % b["submit_ms"])
print("render: of which gathering the draw list\t%.2f\tms\t-" % b["build_ms"])
'
