"""Plays ten simulated hours of `--autoplay greedy` in one run and watches its resident memory.

usage: memsoak.py COURTLINE [--hours H] [--from-hour F] [--tolerance T]

The built-in player writes a CSV line per simulated second; the run's memory is read from /proc
whenever a new simulated hour shows up in it. Memory must stay flat from hour F (2) to the end:
the peak resident memory at the end at most T (5 %) above the one at hour F. Prints the figures.
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time


def status(pid):
    """VmRSS, VmHWM, RssAnon and RssFile of the run, in KiB."""
    values = {}
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            key, _, rest = line.partition(":")
            if key in ("VmRSS", "VmHWM", "RssAnon", "RssFile"):
                values[key] = int(rest.split()[0])
    return values


def last_time(csv):
    """The simulated second of the log's last whole line, 0 before there is one."""
    try:
        with open(csv, "rb") as f:
            f.seek(0, os.SEEK_END)
            f.seek(max(0, f.tell() - 4096))
            lines = f.read().split(b"\n")
    except OSError:
        return 0
    for line in reversed(lines[:-1]):
        head = line.split(b",", 1)[0]
        if head.isdigit():
            return int(head)
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("courtline")
    parser.add_argument("--hours", type=int, default=10)
    parser.add_argument("--from-hour", type=int, default=2)
    parser.add_argument("--tolerance", type=float, default=0.05)
    args = parser.parse_args()
    work = tempfile.mkdtemp()
    csv = os.path.join(work, "greedy.csv")
    process = subprocess.Popen(
        [args.courtline, "--headless", "--autoplay", "greedy", "--play-minutes",
         str(args.hours * 60), "--csv", csv], stdout=subprocess.DEVNULL)
    hours = {}  # simulated hour -> memory when it first showed up
    final = None  # (simulated second, memory) of the last look before the run ended
    started = time.monotonic()
    try:
        while process.poll() is None:
            second = last_time(csv)
            try:
                now = status(process.pid)
            except OSError:
                break
            if "VmRSS" not in now or "VmHWM" not in now:
                break  # the run is ending: its memory is gone already
            hours.setdefault(second // 3600, now)
            final = (second, now)
            time.sleep(0.02)
        code = process.wait()
    finally:
        if process.poll() is None:
            process.kill()
    # The end of the run counts as the last hour when the log got there.
    if final and final[0] >= args.hours * 3600 - 300:
        hours[args.hours] = final[1]
    for hour in sorted(hours):
        m = hours[hour]
        print("memsoak: hour %d: resident %.1f MB (%.1f MB anonymous, %.1f MB of files), "
              "peak %.1f MB" % (hour, m["VmRSS"] / 1024, m.get("RssAnon", 0) / 1024,
                                m.get("RssFile", 0) / 1024, m["VmHWM"] / 1024))
    print("memsoak: %d simulated hours in %.0f s" % (args.hours, time.monotonic() - started))
    if code != 0:
        print("memsoak: the run exited with %d" % code, file=sys.stderr)
        return 1
    last = max(hours)
    if args.from_hour not in hours or last < args.hours:
        print("memsoak: the run did not report the hours it played", file=sys.stderr)
        return 1
    base, end = hours[args.from_hour]["VmHWM"], hours[last]["VmHWM"]
    growth = end / base - 1
    print("memsoak: peak from hour %d to hour %d: %.1f to %.1f MB (%+.1f %%, at most %+.0f %%)" %
          (args.from_hour, last, base / 1024, end / 1024, 100 * growth, 100 * args.tolerance))
    return 0 if growth <= args.tolerance else 1


if __name__ == "__main__":
    sys.exit(main())
