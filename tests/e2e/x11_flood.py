#!/usr/bin/env python3
"""A flood of clipboard requests at the Linux window (run it inside xvfb-run): another client asks for
CLIPBOARD's targets as fast as the server takes its requests, for 15 s, while keys are pressed. Beside
the same flood at a window that holds no selection, measured in the same run: the keys are as quick
(within 2 ms, median and slowest), none is lost, resident memory stays within 10 MB of its figure
before the flood, 0 then 0 ends the program within a second, and a paste after the flood has the
picture within a second. The probe (bench/probe.cpp) measures each.

  x11_flood.py PROBE -- COMMAND...
"""
import subprocess
import sys

probe, command = sys.argv[1], sys.argv[sys.argv.index("--") + 1:]
failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)


def measured(copy):
    args = [probe] + (["--copy"] if copy else []) + ["--flood", "15000", "--keys", "40", "--"] + command
    out = subprocess.run(args, capture_output=True, text=True, timeout=120).stdout
    figures = dict(line.split() for line in out.splitlines() if len(line.split()) == 2)
    return {k: float(v) for k, v in figures.items()}


# The latencies are held to the same flood's cost at a window without the clipboard; where the machine
# was busy in one run of the two, they are measured again, up to three times (the slowest of 40 keys
# moves by 10 ms or more from one run to the next on a shared machine).
for attempt in (1, 2, 3):
    base, held = measured(False), measured(True)
    quick = all(held["key_latency_%s_ms" % p] <= base["key_latency_%s_ms" % p] + 2 for p in ("median", "p99"))
    print("attempt %d: the window holding the clipboard %s, without it %s" % (attempt, held, base), flush=True)
    if quick:
        break
for p in ("median", "p99"):
    check(held["key_latency_%s_ms" % p] <= base["key_latency_%s_ms" % p] + 2,
          "keys during the flood: %s %.2f ms, at a window without the clipboard %.2f ms" %
          (p, held["key_latency_%s_ms" % p], base["key_latency_%s_ms" % p]))
check(held["keys_lost"] == 0, "no key lost during the flood (%d)" % held["keys_lost"])
check(held["rss_during_flood_kib"] <= held["rss_before_flood_kib"] + 10240,
      "resident memory %d KiB during the flood, %d KiB before" % (held["rss_during_flood_kib"], held["rss_before_flood_kib"]))
check(0 <= held["quit_during_flood_ms"] <= 1000, "0 then 0 ends the program during a flood in %.0f ms" % held["quit_during_flood_ms"])
check(0 <= held["paste_after_flood_ms"] <= 1000, "a paste after the flood has the picture in %.0f ms" % held["paste_after_flood_ms"])
print("%d failed" % len(failures))
sys.exit(1 if failures else 0)
