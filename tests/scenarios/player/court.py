"""The game under the headless driver, played in lock-step: a chunk of commands goes in, the
state line that ends it comes back. What the kill test and the soak share."""
import json
import os
import subprocess

FPS = 60
# Slots are numbered row by row from the start row; a figure's level runs from 0 to 7.
MAX_LEVEL = 7
UPGRADES = ("SpeedUpgradeButton", "IncomeUpgradeButton")


class Driver:
    """One run of `courtline --headless`, fed through a pipe."""

    def __init__(self, courtline, data, seed, stderr):
        self.process = subprocess.Popen(
            [courtline, "--headless", "--data-dir", data, "--seed", str(seed)],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=stderr, text=True, bufsize=1)
        self.errors = []
        self.printed = []  # other lines on the way (e.g. what `prefs` prints)
        self.frames_sent = 0  # frames asked for so far, as the driver counts them

    @property
    def pid(self):
        return self.process.pid

    def send(self, commands, frames=0):
        """Runs `commands` (text lines) that ask for `frames` frames, then prints the state.
        Returns the state, or None once the run is gone (killed, or quit)."""
        self.frames_sent += frames
        try:
            self.process.stdin.write(commands + "\nstate\n")
            self.process.stdin.flush()
        except (BrokenPipeError, OSError):
            return None
        return self.read("time")

    def read(self, member):
        """The next line that has `member`; the other lines on the way are kept."""
        for line in self.process.stdout:
            if not line.endswith("\n"):
                return None  # cut off by a kill
            value = json.loads(line)
            if "error" in value:
                self.errors.append(value["error"])
            elif member in value:
                return value
            else:
                self.printed.append(value)
        return None

    def quit(self):
        try:
            self.process.stdin.close()
        except OSError:
            pass
        return self.process.wait()

    def kill(self):
        self.process.kill()
        self.process.wait()

    def rss_kib(self):
        """Resident memory of the run now, in KiB."""
        with open("/proc/%d/status" % self.pid) as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        return 0


def court(state):
    """Slot index -> figure level, for the occupied slots on screen."""
    return {s["index"]: s["level"] for s in state["slots"] if s["level"] is not None}


def stored_court(prefs, state):
    """Slot index -> level as the preference store holds it (a slot's key, -1 or missing: empty)."""
    ints = prefs.get("ints", {})
    levels = {}
    for s in state["slots"]:
        level = ints.get(s["key"], -1)
        if level != -1:
            levels[s["index"]] = level
    return levels


def upgrade_levels(state):
    return {u["name"]: u["level"] for u in state["upgrades"]}


# What a play chunk asks for: frames per command as the driver runs them.
def advance(seconds):
    return "advance %g" % seconds, round(seconds * FPS)


def click(name):
    return "click " + name, 2


# A figure held for less than 0.35 s goes back where it was: a drag of 0.3 s, with the driver's
# press frame, 0.1 s over the target and the release frame, is held long enough to land.
def drag(a, b, seconds=0.3):
    return "drag %d %d %g" % (a, b, seconds), 1 + round(seconds * FPS) + 6 + 1


def merge_pairs(state):
    """Pairs of slots whose figures have the same level below the top one."""
    by_level = {}
    for index, level in sorted(court(state).items()):
        if level < MAX_LEVEL:
            by_level.setdefault(level, []).append(index)
    return [(a, b) for slots in by_level.values() for a in slots for b in slots if a != b]


def play_step(state, random):
    """One chunk of a player who keeps a full court busy: buys into free slots, merges equal
    figures by dragging, buys upgrades and otherwise lets the lines play."""
    if state["screens"]["mainMenu"] and "TapToPlayButton" in state["buttons"]:
        return click("TapToPlayButton")
    r = random.random()
    if r < 0.25 and "BuyButton" in state["buttons"]:
        return click("BuyButton")
    if r < 0.35:
        shown = [name for name in UPGRADES if name in state["buttons"]]
        if shown:
            return click(random.choice(shown))
    if r < 0.5 and not state["dunk"]["active"]:
        pairs = merge_pairs(state)
        if pairs:
            return drag(*random.choice(pairs))
    return advance(0.1)


def read_json(path):
    """The file's JSON, None when there is no file; raises ValueError when it is not JSON."""
    if not os.path.exists(path):
        return None
    with open(path, "rb") as f:
        return json.loads(f.read().decode("utf-8"))


def prepare_court(courtline, data, money, levels):
    """A court after the tutorial with `levels` (slot index -> level) and `money` stored for the
    next start: the slots' keys come from a first run, the values are written into the file."""
    run = subprocess.run([courtline, "--headless", "--strict", "--data-dir", data],
                         input="frames 1\nstate\n", text=True, check=True, capture_output=True)
    state = json.loads(run.stdout.splitlines()[0])
    path = os.path.join(data, "prefs.json")
    prefs = read_json(path)
    prefs["ints"]["isTutorialPlayed"] = 1
    prefs.setdefault("floats", {})["Money"] = float(money)
    for s in state["slots"]:
        prefs["ints"][s["key"]] = levels.get(s["index"], -1)
    with open(path, "w") as f:
        json.dump(prefs, f)


def prepare(courtline, data, money):
    """A court after the tutorial, with `money` stored for the next start (the wallet stores its
    own balance on a reload, so it takes a run of its own)."""
    subprocess.run([courtline, "--headless", "--strict", "--data-dir", data],
                   input="setpref int isTutorialPlayed 1\nsetpref float Money %g\n" % money,
                   text=True, check=True, stdout=subprocess.DEVNULL)
