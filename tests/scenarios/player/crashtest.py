"""Kills a full court in play with SIGKILL at random moments and checks every next start.

usage: crashtest.py COURTLINE KILLS [--pairs P] [--seed N] [--keep DIR]

The stores write at most once a second and one write at a time, beside the frames: the loss a
kill may cost is a second of play and a write on its way. The headless driver runs frames of
1/60 s as fast as it can, so its play runs ahead of the wall clock, and on a loaded machine a
write that takes a tenth of a second of wall-clock time spans many seconds of simulated play.
The loss is therefore measured both ways, in simulated play and in wall-clock time (from when
each state line came back and when the kill came): a real loss exceeds the bound in both, a
slow disk or a busy machine only in the simulated one.

Each chunk of play first stores a marker (the chunk's number) with `setpref`, so the stored file
says which chunk it was written in; the state lines before and after that chunk bound every
stored value. The loss is known to within two chunks: at least the play of the chunks after
that one whose state came back (it surely ran, and nothing of it was written), at most from the
start of that chunk to the end of the last one sent. The first must stay under a second and a
frame (and a write on its way), the second under that and the two longest chunks.
"""
import argparse
import glob
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

import court

MARKER = "crashtest.chunk"
PAID = "RewardPaidKey"  # reward-track gifts paid in this period
# The writes come once a second of play, and the writer thread may still have the last one on
# its way to the disk when the kill comes (longer on a busy machine, while play goes on).
WRITE_IN_FLIGHT_SECONDS = 0.25
MAX_CERTAIN_LOSS_SECONDS = 1.0 + WRITE_IN_FLIGHT_SECONDS + 1.0 / court.FPS
# The longest chunk is a drag: the write may fall at its end, and a kill at the end of another.
MAX_LOSS_SECONDS = MAX_CERTAIN_LOSS_SECONDS + 2 * court.drag(0, 0)[1] / court.FPS
TOLERANCE = 1e-3


def close(a, b):
    return abs(a - b) <= TOLERANCE * max(1.0, abs(a), abs(b))


def stored_upgrades(prefs):
    levels = {}
    for key, value in prefs.get("ints", {}).items():
        m = re.match(r"^\[(.*)\]\d+$", key)
        if m:
            levels[m.group(1)] = value
    return levels


class KillTest:
    def __init__(self, courtline, work, seed):
        self.courtline = courtline
        self.data = os.path.join(work, "data")
        self.stderr = open(os.path.join(work, "stderr.log"), "w")
        self.random = random.Random(seed)
        self.chunk = 0
        self.history = {}  # marker -> (run number, state, the next chunk's command, its state)
        self.runs = 0
        self.figures = {"kills": 0, "unreadable files": 0, "torn values": 0, "set-aside copies": 0,
                        "largest loss s": 0.0, "largest certain loss s": 0.0,
                        "largest simulated certain loss s": 0.0,
                        "kills before the first state": 0}
        self.problems = []

    def problem(self, text):
        self.problems.append("kill %d: %s" % (self.figures["kills"], text))

    def start(self):
        self.runs += 1
        driver = court.Driver(self.courtline, self.data, self.runs, self.stderr)
        self.chunk += 1
        commands = "setpref int %s %d\nframes 1\nprefs" % (MARKER, self.chunk)
        return driver, commands, 1

    def run_once(self, first):
        """One run, killed at a random moment."""
        if first:
            court.prepare(self.courtline, self.data, 1e6)
        before = self.read_files()
        driver, commands, frames = self.start()
        started = time.monotonic()
        killed = []

        def kill():
            killed.append(time.monotonic())
            driver.process.kill()

        timer = threading.Timer(self.random.uniform(0.0, 1.5), kill)
        timer.start()
        state = None
        while True:
            marker = self.chunk
            # Values stored with this marker were written after `state` and by the end of the
            # chunk.
            self.history[marker] = (self.runs, state, commands, None)
            next_state = driver.send(commands, frames)
            if next_state is None:
                break
            next_state["_wall"] = time.monotonic()
            if state is None and before.get("prefs.json") is not None:
                self.check_restart(before, next_state, driver.printed[-1]["ints"])
            self.history[marker] = (self.runs, state, commands, next_state)
            state = next_state
            self.chunk += 1
            action, frames = court.play_step(state, self.random)
            commands = "setpref int %s %d\n%s" % (MARKER, self.chunk, action)
        timer.cancel()
        driver.kill()
        self.figures["kills"] += 1
        if state is None:
            self.figures["kills before the first state"] += 1
        self.check_after_kill(before, driver, state, started, killed[0] if killed else
                              time.monotonic())

    def read_files(self):
        files = {}
        for name in ("prefs.json", "save.json"):
            try:
                files[name] = court.read_json(os.path.join(self.data, name))
            except ValueError as error:
                self.figures["unreadable files"] += 1
                self.problem("%s does not parse: %s" % (name, error))
                files[name] = None
        return files

    def check_restart(self, before, state, ints):
        """The first state of a run shows the court and upgrades of the files it started on;
        `ints`: the preference store's whole numbers then. A reward-track gift that was due at
        the kill (the fill stored, its payment not yet) is paid at the start: an upgrade may then
        be ahead, with the count of paid gifts."""
        prefs = before.get("prefs.json") or {}
        if court.court(state) != court.stored_court(prefs, state):
            self.problem("restart shows %s, stored %s" % (court.court(state),
                                                          court.stored_court(prefs, state)))
        stored = stored_upgrades(prefs)
        shown = {k: v for k, v in court.upgrade_levels(state).items() if k in stored}
        gifts = ints.get(PAID, 0) - prefs.get("ints", {}).get(PAID, 0)
        ahead = sum(shown[k] - stored[k] for k in stored)
        if any(shown[k] < stored[k] for k in stored) or not 0 <= ahead <= max(gifts, 0):
            self.problem("restart shows upgrades %s, stored %s, %d gifts paid at the start" %
                         (shown, stored, gifts))

    def check_after_kill(self, before, driver, last, started, killed):
        """`last`: the last state that came back before the kill (None: none did); `started`
        and `killed`: the wall-clock times of the run's start and of the kill."""
        if glob.glob(os.path.join(self.data, "*.corrupt-*")):
            self.figures["set-aside copies"] += 1
            self.problem("a file was set aside: %s" % os.listdir(self.data))
            for copy in glob.glob(os.path.join(self.data, "*.corrupt-*")):
                os.remove(copy)
        files = self.read_files()
        prefs = files.get("prefs.json")
        if prefs is None:
            return  # killed before the first write of the first run
        entry = self.history.get(prefs.get("ints", {}).get(MARKER))
        last_frame = last["frame"] if last else 0
        last_wall = last["_wall"] if last else started
        if entry is None or entry[0] != self.runs:
            # Nothing stored in this run: all of its play is lost.
            loss, certain = driver.frames_sent / court.FPS, last_frame / court.FPS
            wall_loss, wall_certain = killed - started, last_wall - started
        else:
            run, state, commands, next_state = entry
            loss = (driver.frames_sent - (state["frame"] if state else 0)) / court.FPS
            certain = (last_frame - next_state["frame"]) / court.FPS if next_state else 0.0
            wall_loss = killed - (state["_wall"] if state else started)
            wall_certain = last_wall - next_state["_wall"] if next_state else 0.0
            if state:
                self.check_values(prefs, state, commands, next_state)
        # A loss is real only when it is one in play and in time alike.
        loss, certain = min(loss, wall_loss), min(certain, wall_certain)
        self.figures["largest loss s"] = max(self.figures["largest loss s"], round(loss, 3))
        self.figures["largest certain loss s"] = max(self.figures["largest certain loss s"],
                                                     round(certain, 3))
        self.figures["largest simulated certain loss s"] = max(
            self.figures["largest simulated certain loss s"],
            round((last_frame - entry[3]["frame"]) / court.FPS
                  if entry and entry[0] == self.runs and entry[3] else last_frame / court.FPS, 3))
        if loss > MAX_LOSS_SECONDS or certain > MAX_CERTAIN_LOSS_SECONDS:
            self.problem("lost %.3f to %.3f s of play" % (certain, loss))

    def check_values(self, prefs, state, commands, next_state):
        """The stored values lie between the state before the chunk they were written in and the
        state after it (or, for a chunk the kill cut short, as far as it could have gone)."""
        torn = []
        bounds = [state] + ([next_state] if next_state else [])
        stored = court.stored_court(prefs, state)
        changes_court = next_state is None and ("click" in commands or "drag" in commands)
        if not changes_court and stored not in [court.court(s) for s in bounds]:
            torn.append("court %s, shown %s" % (stored, [court.court(s) for s in bounds]))
        # In a chunk the kill cut short an upgrade may have gone up a level: bought, or given by
        # a reward-track gift the bar reached.
        upgrades = stored_upgrades(prefs)
        for name, level in upgrades.items():
            shown = [court.upgrade_levels(s).get(name) for s in bounds]
            if level not in shown and not (next_state is None and level == shown[0] + 1):
                torn.append("upgrade %s at %s, shown %s" % (name, level, shown))
        money = prefs.get("floats", {}).get("Money")
        if not isinstance(money, (int, float)) or money < 0:
            torn.append("money %r" % money)
        elif "click" not in commands:
            low = state["money"]
            high = next_state["money"] if next_state else float("inf")
            if not (money >= low or close(money, low)) or not (money <= high or close(money, high)):
                torn.append("money %r outside [%r, %r]" % (money, low, high))
        dunks = prefs.get("ints", {}).get("dunkCount", 0)
        shown = [s["dunk"]["count"] for s in bounds]
        if not (min(shown) <= dunks <= (max(shown) if next_state else min(shown) + 1)):
            torn.append("dunk count %d, shown %s" % (dunks, shown))
        period = prefs.get("ints", {}).get("IndexKey", 0)
        shown = [s["rewardTrack"]["index"] for s in bounds]
        # A purchase, an upgrade or a merge fills the bar: the step the kill cut short may have
        # ended a period.
        if period not in shown and not changes_court:
            torn.append("reward-track period %d, shown %s" % (period, shown))
        if torn:
            self.figures["torn values"] += 1
            self.problem("stored values do not match the play: " + "; ".join(torn))


DATA_DIR_IN_USE = 4  # the exit status of a second game on a data folder


def run_pairs(courtline, work, pairs, rng):
    """Two games started on one data folder at once, both killed at random moments: one of them
    must refuse the folder (exit 4, nothing printed), and no file may be torn or empty after."""
    data = os.path.join(work, "pairs")
    court.prepare(courtline, data, 1e6)
    figures = {"pairs": 0, "second games refused": 0, "both played": 0, "torn or empty files": 0}
    problems = []
    script = "click TapToPlayButton\n" + "".join(
        "setpref int crashtest.pair %d\nclick BuyButton\nadvance 0.1\nstate\n" % i
        for i in range(400))
    for pair in range(pairs):
        games = []
        for _ in range(2):
            out = tempfile.TemporaryFile(mode="w+")
            process = subprocess.Popen(
                [courtline, "--headless", "--data-dir", data, "--seed", str(pair)],
                stdin=subprocess.PIPE, stdout=out, stderr=subprocess.DEVNULL, text=True)
            games.append((process, out))
        for process, _ in games:
            try:
                process.stdin.write(script)
                process.stdin.close()
            except (BrokenPipeError, OSError):
                pass  # refused the folder before reading its input
        for process, _ in games:
            threading.Timer(rng.uniform(0.2, 1.5), process.kill).start()
        played = 0
        for process, out in games:
            code = process.wait()
            out.seek(0)
            printed = out.read()
            if code == DATA_DIR_IN_USE:
                figures["second games refused"] += 1
                if printed:
                    problems.append("pair %d: a refused game printed %r" % (pair, printed[:80]))
            elif printed:
                played += 1
        if played > 1:
            figures["both played"] += 1
            problems.append("pair %d: both games played on one folder" % pair)
        figures["pairs"] += 1
        for name in ("prefs.json", "save.json"):
            path = os.path.join(data, name)
            try:
                if os.path.exists(path) and (os.path.getsize(path) == 0 or
                                             court.read_json(path) is None):
                    raise ValueError("empty")
            except ValueError as error:
                figures["torn or empty files"] += 1
                problems.append("pair %d: %s is torn: %s" % (pair, name, error))
                os.remove(path)
        for copy in glob.glob(os.path.join(data, "*.corrupt-*")):
            figures["torn or empty files"] += 1
            problems.append("pair %d: a file was set aside: %s" % (pair, copy))
            os.remove(copy)
    return figures, problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("courtline")
    parser.add_argument("kills", type=int)
    parser.add_argument("--pairs", type=int, default=0,
                        help="then start two games on one folder P times, killing both")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--keep", help="a folder for the data and the game's stderr, kept")
    args = parser.parse_args()
    work = args.keep or tempfile.mkdtemp()
    os.makedirs(work, exist_ok=True)
    try:
        test = KillTest(args.courtline, work, args.seed)
        for i in range(args.kills):
            test.run_once(first=(i == 0))
        figures = ", ".join("%s: %s" % item for item in test.figures.items())
        print("crashtest: %s; largest allowed loss %.3f s, certain loss %.3f s" %
              (figures, MAX_LOSS_SECONDS, MAX_CERTAIN_LOSS_SECONDS))
        problems = test.problems
        if args.pairs:
            pair_figures, pair_problems = run_pairs(args.courtline, work, args.pairs,
                                                    test.random)
            print("crashtest: " + ", ".join("%s: %s" % item for item in pair_figures.items()))
            problems += pair_problems
        for line in problems[:20]:
            print("crashtest: " + line, file=sys.stderr)
        return 1 if problems else 0
    finally:
        if not args.keep:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
