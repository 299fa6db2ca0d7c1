"""A seeded random player on one court for a long stretch of simulated play, with the game's
bookkeeping checked at every state line.

usage: soak.py COURTLINE (--minutes M | --hours H) [--seed N] [--court N] [--drags]

The player presses anywhere, drags figures between any slots (and merges on purpose), buys
figures and upgrades, loses and regains focus, reloads, and quits and starts again (`--drags`:
it only drags, 0.2 to 0.8 s each, and lets play run now and then; `--court N`: it starts on a
stored court of N figures of the first four levels). After every
chunk of play: the balance is a finite number and not negative; no line holds more than one ball
(balls nobody holds are on their way out; two lines the player joins keep both their balls for a
while); every figure stands on exactly one slot and that slot's figure is it; no figure stays in
a ball state (catch, hold, pass, shot) without a ball of its own for longer than a pass takes;
and no line starves: a line whose first figure rests, ready for a ball, with no ball anywhere on
the line, gets one within the ball generator's usual delay. After every reload and restart the
court on screen is the stored one (and the one left behind). Runs of more than two simulated hours
restart only in their first hour, so that the rest is one run whose memory is measured
(`--one-run`: all of it): it must not grow by more than 10 % after its first simulated hour.
"""
import argparse
import math
import os
import random
import shutil
import sys
import tempfile

import court

MEMORY_GROWTH = 0.10
CROWDED_SECONDS = 20.0
BALL_STATES = ("GetPass", "IdleWithBall", "Pass", "Shoot")
# Longest a figure may stay in a ball state without a ball it owns: about one pass.
BALLESS_SECONDS = 3.0
# Longest a ready first figure of an empty line may wait: the generator looks every 0.3 s, so
# a line seen starving over this much game time (resting all along) was passed over.
STARVED_SECONDS = 2.0


class Soak:
    def __init__(self, courtline, work, seed, seconds, one_run=False):
        self.courtline = courtline
        self.data = os.path.join(work, "data")
        self.stderr = open(os.path.join(work, "stderr.log"), "w")
        self.commands = open(os.path.join(work, "commands.log"), "w")  # what each run was sent
        self.random = random.Random(seed)
        self.seed = seed
        self.seconds = seconds
        self.played = 0.0  # simulated seconds over all runs
        self.progress = False  # a line per memory sample
        self.restart_until = 0.0 if one_run else 3600.0 if seconds > 7200 else seconds
        self.problems = []
        self.figures = {"runs": 0, "reloads": 0, "chunks": 0, "most balls on their way out": 0,
                        "longest with two balls s": 0.0, "largest court": 0,
                        "longest starving s": 0.0}
        self.crowded = {}  # first slot of a line with several balls -> since when
        self.starving = {}  # first slot of an empty line, ready for a ball -> (game time, level)
        self.memory = []  # (seconds into the measured run, KiB)
        self.driver = None
        self.run_started = 0.0
        self.court_figures = 0
        self.drags_only = False

    def problem(self, text):
        if len(self.problems) < 50:
            self.problems.append("at %.1f s: %s" % (self.played, text))

    def start(self):
        stored = court.read_json(os.path.join(self.data, "prefs.json"))
        if stored is None and self.court_figures:
            slots = self.random.sample(range(30), min(self.court_figures, 30))
            court.prepare_court(self.courtline, self.data, 1000,
                                {i: self.random.randint(0, 3) for i in slots})
            stored = court.read_json(os.path.join(self.data, "prefs.json"))
        elif stored is None:
            court.prepare(self.courtline, self.data, 1000)
            stored = court.read_json(os.path.join(self.data, "prefs.json"))
        self.figures["runs"] += 1
        self.driver = court.Driver(self.courtline, self.data, self.seed + self.figures["runs"],
                                   self.stderr)
        self.run_started = self.played
        self.starving = {}  # a new run starts its clock again
        state = self.send("frames 1", 1)
        if court.court(state) != court.stored_court(stored, state):
            self.problem("restart shows %s, stored %s" % (court.court(state),
                                                          court.stored_court(stored, state)))
        return state

    def send(self, commands, frames):
        self.commands.write("%s\n# run %d, %.2f s\n" % (commands, self.figures["runs"], self.played))
        state = self.driver.send(commands, frames)
        if state is None:
            raise RuntimeError("the driver ended at %.1f s; its stderr is in %s" %
                               (self.played, self.stderr.name))
        for error in self.driver.errors:
            self.problem("error line: " + error)
        self.driver.errors.clear()
        self.played += frames / court.FPS
        self.figures["chunks"] += 1
        self.check(state)
        return state

    def check(self, state):
        money = state["money"]
        if not isinstance(money, (int, float)) or not math.isfinite(money) or money < 0:
            self.problem("balance %r" % money)
        slots = {s["index"]: s for s in state["slots"]}
        # Lines: from each first figure along the after links.
        line_of = {}
        for s in state["slots"]:
            if s["first"] and s["level"] is not None:
                at, seen = s["index"], set()
                while at is not None and at not in seen:
                    seen.add(at)
                    line_of[at] = s["index"]
                    at = slots[at]["after"]
        per_line, away = {}, 0
        for owner in state["ballOwners"]:
            # A ball its owner no longer has in hand (or on its way to the hand) is falling away.
            if owner is None or owner not in line_of or not slots[owner]["haveABall"]:
                away += 1
            else:
                per_line[line_of[owner]] = per_line.get(line_of[owner], 0) + 1
        if len(state["ballOwners"]) != state["balls"]:
            self.problem("%d balls, %d listed" % (state["balls"], len(state["ballOwners"])))
        # Two lines the player joins (by a drag or a purchase) bring their balls along: the
        # joined line then plays both until one is shot. That must not last.
        crowded = {line for line, n in per_line.items() if n > 1}
        for line in crowded:
            since = self.crowded.setdefault(line, self.played)
            if self.played - since > CROWDED_SECONDS:
                self.problem("the line from slot %d has held several balls since %.1f s" %
                             (line, since))
                self.crowded[line] = self.played
        for line in set(self.crowded) - crowded:
            lasted = self.played - self.crowded.pop(line)
            self.figures["longest with two balls s"] = max(
                self.figures["longest with two balls s"], round(lasted, 1))
        self.figures["most balls on their way out"] = max(
            self.figures["most balls on their way out"], away)
        self.check_stalls(state, slots)
        # Figures and slots point at each other, one to one.
        claimed = {}
        for figure in state["figures"]:
            slot = figure["slot"]
            if slot is None:
                self.problem("a level-%d figure on no slot" % figure["level"])
                continue
            claimed[slot] = claimed.get(slot, 0) + 1
            if slots[slot]["level"] != figure["level"]:
                self.problem("slot %d shows %r, its figure is level %d" %
                             (slot, slots[slot]["level"], figure["level"]))
        if any(n > 1 for n in claimed.values()):
            self.problem("slots claimed by several figures: %s" %
                         {k: n for k, n in claimed.items() if n > 1})
        shown = court.court(state)
        if set(shown) != set(claimed):
            self.problem("slots with a figure %s, slots figures stand on %s" %
                         (sorted(shown), sorted(claimed)))
        self.figures["largest court"] = max(self.figures["largest court"], len(shown))

    def check_stalls(self, state, slots):
        owners = set(o for o in state["ballOwners"] if o is not None)
        for s in state["slots"]:
            if (s["state"] in BALL_STATES and s["index"] not in owners and
                    s["stateTime"] > BALLESS_SECONDS):
                self.problem("slot %d has been in %s for %.1f s without a ball of its own" %
                             (s["index"], s["state"], s["stateTime"]))
        # Starving lines, by game time: the first figure rests ready (and has all along since
        # the first sighting), and no figure of its line holds a ball.
        now = state["time"]
        starving = {}
        for s in state["slots"]:
            if not (s["first"] and s["level"] is not None and s["state"] == "Idle" and
                    s["idleWait"]):
                continue
            # The line as the ball generator walks it: two figures may both link to a third, so
            # lines can share their ends.
            at, line = s["index"], set()
            while at is not None and at not in line:
                line.add(at)
                at = slots[at]["after"]
            if any(slots[i]["haveABall"] for i in line):
                continue
            since, level = self.starving.get(s["index"], (now, s["level"]))
            if level != s["level"] or s["stateTime"] + 0.1 < now - since:
                since, level = now, s["level"]  # another figure, or it was served meanwhile
            if now - since > STARVED_SECONDS:
                self.problem("the line from slot %d has had no ball for %.1f s, its first figure "
                             "ready all along" % (s["index"], now - since))
                since = now
            starving[s["index"]] = (since, level)
        self.starving = starving
        self.figures["longest starving s"] = max(
            [self.figures["longest starving s"]] +
            [round(now - since, 1) for since, _ in starving.values()])

    def step(self, state):
        r = self.random.random()
        shown = state["buttons"]
        if state["screens"]["mainMenu"] and "TapToPlayButton" in shown:
            return self.send(*court.click("TapToPlayButton"))
        occupied = sorted(court.court(state))
        if self.drags_only:
            if r < 0.7 and occupied:
                return self.send(*court.drag(self.random.choice(occupied),
                                             self.random.randrange(len(state["slots"])),
                                             round(self.random.uniform(0.2, 0.8), 2)))
            return self.send(*court.advance(round(self.random.uniform(0.1, 1.5), 2)))
        if r < 0.10:
            x, y = self.random.randint(0, 1079), self.random.randint(0, 1919)
            return self.send("tap %d %d" % (x, y), 2)
        if r < 0.18 and occupied:
            return self.send(*court.drag(self.random.choice(occupied),
                                         self.random.randrange(len(state["slots"])),
                                         self.random.uniform(0.05, 1.0)))
        if r < 0.28:
            pairs = court.merge_pairs(state)
            if pairs:
                return self.send(*court.drag(*self.random.choice(pairs)))
        if r < 0.36 and "BuyButton" in shown:
            return self.send(*court.click("BuyButton"))
        if r < 0.40:
            upgrades = [name for name in court.UPGRADES if name in shown]
            if upgrades:
                return self.send(*court.click(self.random.choice(upgrades)))
        if r < 0.43:
            return self.send("focus 0\nadvance 0.5\nfocus 1", 30)
        if r < 0.45:
            self.figures["reloads"] += 1
            # As the restart button does it: a press and a release before the reload.
            before = court.court(self.send("frames 2", 2))
            after = self.send("reload\nframes 1", 1)
            if court.court(after) != before:
                self.problem("reload shows %s, before it %s" % (court.court(after), before))
            return after
        if r < 0.46 and self.played < self.restart_until:
            # The file the quit leaves behind: the store in memory may lag the screen by the
            # frame of a drop, and the quit stores that frame too.
            code = self.driver.quit()
            if code != 0:
                self.problem("quit exit code %d" % code)
            left = court.read_json(os.path.join(self.data, "prefs.json"))
            if left and court.stored_court(left, state) != court.court(state):
                self.problem("quit stored %s, shown %s" % (court.stored_court(left, state),
                                                          court.court(state)))
            return self.start()
        return self.send(*court.advance(round(self.random.uniform(0.2, 3.0), 2)))

    def run(self):
        state = self.start()
        next_sample = 60.0
        while self.played < self.seconds:
            state = self.step(state)
            if self.played >= self.restart_until and self.played - self.run_started >= next_sample:
                self.memory.append((round(self.played - self.run_started), self.driver.rss_kib()))
                if self.progress:
                    print("soak: %.0f s played, memory of this run %d KiB at %d s, %s" %
                          ((self.played,) + self.memory[-1][::-1] + (self.problems[-1:],)),
                          flush=True)
                next_sample += 60.0
        code = self.driver.quit()
        if code != 0:
            self.problem("quit exit code %d" % code)

    def memory_growth(self):
        """Growth of the measured run from its first simulated hour to its end, or None."""
        base = [kib for at, kib in self.memory if at >= 3600]
        if len(base) < 2:
            return None
        return base[-1] / base[0] - 1.0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("courtline")
    length = parser.add_mutually_exclusive_group(required=True)
    length.add_argument("--minutes", type=float)
    length.add_argument("--hours", type=float)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--one-run", action="store_true",
                        help="no quits and restarts: all of it one run, whose memory is measured")
    parser.add_argument("--progress", action="store_true", help="a line per simulated minute")
    parser.add_argument("--court", type=int, default=0,
                        help="start on a stored court of this many figures")
    parser.add_argument("--drags", action="store_true", help="nothing but drags, and play")
    parser.add_argument("--keep", help="a folder for the data and the game's stderr, kept")
    args = parser.parse_args()
    seconds = args.minutes * 60 if args.minutes is not None else args.hours * 3600
    work = args.keep or tempfile.mkdtemp()
    os.makedirs(work, exist_ok=True)
    try:
        soak = Soak(args.courtline, work, args.seed, seconds, args.one_run)
        soak.progress = args.progress
        soak.court_figures = args.court
        soak.drags_only = args.drags
        soak.run()
        figures = ", ".join("%s: %s" % item for item in soak.figures.items())
        print("soak: %.1f simulated minutes, %s" % (soak.played / 60, figures))
        if soak.memory:
            first, last = soak.memory[0], soak.memory[-1]
            print("soak: memory of the last run %d KiB at %d s, %d KiB at %d s" %
                  (first[1], first[0], last[1], last[0]))
        growth = soak.memory_growth()
        if growth is not None:
            print("soak: memory growth after the first simulated hour: %.1f %%" % (growth * 100))
            if growth > MEMORY_GROWTH:
                soak.problem("memory grew by %.1f %%" % (growth * 100))
        for line in soak.problems:
            print("soak: " + line, file=sys.stderr)
        return 1 if soak.problems else 0
    finally:
        if not args.keep:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
