"""Reads the autoplayer's CSV logs and writes the balance report with its plots.

Usage: balance_report.py RUNS_DIR REPORT.md PLOTS_DIR BASELINE_REV
Every number in the report comes from the logs of this run.
"""
import csv
import os
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

TOP_LEVEL = 7
OPENING = 30 * 60  # the first half hour, where the opening targets are measured


def load(path):
    with open(path, newline="") as f:
        rows = list(csv.DictReader(f))
    for r in rows:
        for k, v in r.items():
            if k != "line_lengths":
                r[k] = float(v)
    return rows


def first(rows, test):
    for r in rows:
        if test(r):
            return r["time"]
    return None


def highest(r):
    return max((lv for lv in range(TOP_LEVEL + 1) if r["level_%d" % lv] > 0), default=-1)


def longest_stretch(rows, until):
    """The longest run of seconds with nothing affordable, no merge and nothing done."""
    longest = run = 0
    for r in rows:
        if r["time"] > until:
            break
        run = 0 if r["opportunity"] else run + 1
        longest = max(longest, run)
    return longest


def at(rows, time):
    best = rows[0]
    for r in rows:
        if r["time"] <= time:
            best = r
    return best


def purchase_times(rows):
    times, last = [], 0
    for r in rows:
        if r["purchases"] > last:
            times.append(r["time"])
            last = r["purchases"]
    return times


def figures(rows, tracks):
    """The key figures of one run, as (label, value) with seconds where a time is meant."""
    f = {}
    f["first purchase"] = first(rows, lambda r: r["purchases"] >= 1)
    f["tutorial done"] = first(rows, lambda r: r["tutorial_done"] >= 1)
    f["first merge"] = first(rows, lambda r: r["merges"] >= 1)
    f["first dunk"] = first(rows, lambda r: r["dunks"] >= 1)
    for lv in range(1, TOP_LEVEL + 1):
        f["level %d" % lv] = first(rows, lambda r, lv=lv: highest(r) >= lv)
    f["longest stretch"] = longest_stretch(rows, OPENING)
    end = at(rows, OPENING)
    for t in tracks:
        f[t] = int(end[t])
    f["money"] = end["money"]
    f["income"] = end["income_per_minute"]
    f["purchases"] = int(end["purchases"])
    f["merges"] = int(end["merges"])
    return f


def clock(seconds):
    if seconds is None:
        return "—"
    seconds = int(seconds)
    if seconds < 60:
        return "%d s" % seconds
    if seconds < 3600:
        return "%d:%02d" % (seconds // 60, seconds % 60)
    return "%d:%02d:%02d" % (seconds // 3600, seconds // 60 % 60, seconds % 60)


def money(x):
    for limit, suffix in ((1e9, "G"), (1e6, "M"), (1e3, "K")):
        if abs(x) >= limit:
            return "%.1f%s" % (x / limit, suffix)
    return "%.0f" % x


def targets(f):
    """The opening targets for a new player: (what, met)."""
    levels = [f["level %d" % lv] for lv in range(1, TOP_LEVEL + 1)]
    reached = [0.0] + [t for t in levels if t is not None]
    gaps = [b - a for a, b in zip(reached, reached[1:])]
    growing = all(b > a for a, b in zip(gaps, gaps[1:]))
    return [
        ("first purchase ≤ 30 s", f["first purchase"] is not None and f["first purchase"] <= 30),
        ("tutorial done ≤ 2 min", f["tutorial done"] is not None and f["tutorial done"] <= 120),
        ("no stretch over 60 s without a purchase or merge in 30 min", f["longest stretch"] <= 60),
        ("first dunk ≤ 5 min", f["first dunk"] is not None and f["first dunk"] <= 300),
        ("each next level takes longer than the one before", growing),
    ]


def main():
    runs_dir, report, plots, baseline = sys.argv[1:5]
    names = ["new-player", "greedy", "idle", "greedy-3h", "idle-3h", "baseline"]
    runs = {n: load(os.path.join(runs_dir, n + ".csv")) for n in names}
    wall = {n: open(os.path.join(runs_dir, n + ".seconds")).read().strip() for n in names}
    fixed = {"time", "money", "income_per_minute", "earned", "figures", "lines", "line_lengths",
             "dunks", "track_period", "track_fill", "purchases", "merges", "opportunity",
             "tutorial_step", "tutorial_done", "running"}
    tracks = [k for k in runs["new-player"][0] if k not in fixed and not k.startswith("level_")]
    key = {n: figures(runs[n], tracks) for n in names}

    def plot(name, title, ylabel, series, log=False, kind="line", minutes=30):
        fig, ax = plt.subplots(figsize=(8, 4.2), dpi=100)
        for label, (xs, ys) in series.items():
            xs = [x / 60 for x in xs]
            if kind == "scatter":
                ax.scatter(xs, ys, s=10, label=label)
            else:
                ax.plot(xs, ys, label=label, drawstyle="steps-post" if kind == "steps" else "default")
        ax.set_title(title)
        ax.set_xlabel("simulated minutes")
        ax.set_ylabel(ylabel)
        ax.set_xlim(0, minutes)
        if log:
            ax.set_yscale("symlog", linthresh=10)
        ax.grid(alpha=0.3)
        ax.legend()
        fig.tight_layout()
        fig.savefig(os.path.join(plots, name + ".png"))
        plt.close(fig)
        return "![%s](balance/%s.png)" % (title, name)

    short = ["new-player", "greedy", "idle"]
    col = lambda n, c: ([r["time"] for r in runs[n]], [r[c] for r in runs[n]])
    pics = []
    pics.append(plot("money", "Money over time", "money", {n: col(n, "money") for n in short}, log=True))
    pics.append(plot("money-3h", "Money over three hours", "money",
                     {n: col(n, "money") for n in ("greedy-3h", "idle-3h")}, log=True, minutes=180))
    pics.append(plot("income", "Income per minute (the last minute's earnings)", "money per minute",
                     {n: col(n, "income_per_minute") for n in short}, log=True))
    gaps = {}
    for n, label in (("baseline", "new-player before tuning"), ("new-player", "new-player"),
                     ("greedy", "greedy")):
        times = purchase_times(runs[n])
        gaps[label] = (times, [b - a for a, b in zip([0.0] + times, times)])
    pics.append(plot("purchase-gaps", "Time between purchases", "seconds since the last purchase",
                     gaps, kind="scatter"))
    pics.append(plot("level", "Highest figure level", "level",
                     {n: ([r["time"] for r in runs[n]], [highest(r) for r in runs[n]]) for n in short + ["greedy-3h"]},
                     kind="steps", minutes=180))
    pics.append(plot("dunks", "Dunks", "dunks so far", {n: col(n, "dunks") for n in short}, kind="steps"))

    columns = ["baseline", "new-player", "greedy", "idle"]
    heads = {"baseline": "`new-player` before tuning", "new-player": "`new-player` now"}
    lines = ["# Balance report", "",
             "Made by `scripts/balance` from autoplayer runs (`courtline --headless --autoplay POLICY "
             "--play-minutes M --csv FILE`, seed 1) on the shipped assets; every figure and plot "
             "below comes from those runs. Times are simulated time since the start; the first "
             "thing each player does is tap to play, in the first frames.", "",
             "Policies: `new-player` follows the tutorial, merges equal figures, keeps the start row "
             "filled and the lines long and buys what it can afford; `greedy` always takes the "
             "cheapest purchase or merge at once; `idle` plays the tutorial, then closes the app and "
             "comes back once an hour of simulated time only to claim the offline earnings.", "",
             "The column before tuning is `new-player` on the assets of revision `%s`, the last one "
             "before the opening was tuned; the other columns play the shipped assets." % baseline, "",
             "## Key figures (first 30 minutes)", "",
             "| | " + " | ".join(heads.get(c, "`%s`" % c) for c in columns) + " |",
             "|---|" + "---|" * len(columns)]
    rows = [("first purchase", lambda f: clock(f["first purchase"])),
            ("tutorial done", lambda f: clock(f["tutorial done"])),
            ("first merge", lambda f: clock(f["first merge"])),
            ("first dunk", lambda f: clock(f["first dunk"]))]
    rows += [("level %d first reached" % lv, lambda f, lv=lv: clock(f["level %d" % lv])) for lv in range(1, TOP_LEVEL + 1)]
    rows += [("longest stretch without an affordable purchase or merge", lambda f: clock(f["longest stretch"]))]
    rows += [("%s level at 30 min" % t, lambda f, t=t: str(f[t])) for t in tracks]
    rows += [("money at 30 min", lambda f: money(f["money"])),
             ("income per minute at 30 min", lambda f: money(f["income"])),
             ("purchases / merges in 30 min", lambda f: "%d / %d" % (f["purchases"], f["merges"]))]
    for label, show in rows:
        lines.append("| %s | %s |" % (label, " | ".join(show(key[c]) for c in columns)))
    lines += ["", "## Opening targets for `new-player`", "", "| target | before tuning | now |",
              "|---|---|---|"]
    yes = lambda met: "yes" if met else "**no**"
    for (what, before), (_, now) in zip(targets(key["baseline"]), targets(key["new-player"])):
        lines.append("| %s | %s | %s |" % (what, yes(before), yes(now)))
    g = key["greedy-3h"]
    lines += ["", "## Three hours", "",
              "`greedy` after 3 hours: highest level %d, money %s, income per minute %s; `idle` after "
              "3 hours: money %s, with %d purchases in all." % (
                  highest(runs["greedy-3h"][-1]), money(runs["greedy-3h"][-1]["money"]),
                  money(runs["greedy-3h"][-1]["income_per_minute"]), money(runs["idle-3h"][-1]["money"]),
                  int(runs["idle-3h"][-1]["purchases"])),
              "", "Levels first reached by `greedy` within 3 hours: " +
              ", ".join("%d at %s" % (lv, clock(g["level %d" % lv])) for lv in range(1, TOP_LEVEL + 1)) + ".",
              "", "## Plots", ""]
    for p in pics:
        lines += [p, ""]
    lines += ["## Runs", "", "| run | simulated | wall time |", "|---|---|---|"]
    for n in names:
        lines.append("| %s | %s | %s s |" % (n, clock(runs[n][-1]["time"]), wall[n]))
    with open(report, "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
