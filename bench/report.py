"""Prints bench/run's table from the measurements it leaves in a folder: core.json (Google Benchmark)
and probe.txt ("APP KEY VALUE" lines of the window probe).
  report.py FOLDER"""
import json, os, platform, statistics, sys
out = sys.argv[1]
core = {}
for b in json.load(open(os.path.join(out, "core.json")))["benchmarks"]:
    if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
        continue
    core.setdefault(b["run_name"], []).append(b["real_time"] * {"ns": 1e-3, "us": 1, "ms": 1e3}[b["time_unit"]])
probe = {}
for line in open(os.path.join(out, "probe.txt")):
    fields = line.split()
    if len(fields) != 3:
        continue
    app, key, value = fields
    probe.setdefault((app, key), []).append(float(value))
def p(app, key):
    v = probe.get((app, key))
    return statistics.median(v) if v else None
model = next((l.split(":", 1)[1].strip() for l in open("/proc/cpuinfo") if l.startswith("model name")), platform.processor())
print("machine: %d cores, %s" % (os.cpu_count(), model))
rows = [
    ("core work of one key press (erase, move, draw)", "%.1f us" % statistics.median(core["BM_KeyPress"]), "", "", "<= 20 us"),
]
for size, note in (("640/400", "scale 1"), ("1280/800", "scale 2"), ("1920/1200", "scale 3"),
                   ("1366/768", "1366x768, scale 1.92"), ("1920/1080", "1920x1080, scale 2.7")):
    target = {"1280/800": "<= 1000 us", "1920/1080": "<= 4000 us"}.get(size, "")
    rows.append(("compose whole frame, " + note, "%.0f us" % statistics.median(core["BM_ComposeWholeFrame/%s" % size]), "", "", target))
rows.append(("present one key press: diff and compose changed pixels, scale 2", "%.0f us" % statistics.median(core["BM_PresentAfterKeyPress/1280/800"]), "", "", "<= 1000 us"))
rows.append(("present one key press, 1920x1080 fullscreen, scale 2.7", "%.0f us" % statistics.median(core["BM_PresentAfterKeyPress/1920/1080"]), "", "", "<= 1000 us"))
def fig(key, fmt, target, ratio=True):
    ours = p("midpoints", key)
    cells = [fmt % ours if ours is not None else "-"]
    for app in ("kig", "geogebra"):
        v = p(app, key)
        cells.append((fmt % v + (" (%.0fx)" % (v / ours) if ratio and ours and v else "")) if v is not None else "-")
    return cells + [target]
launch = fig("window_mapped_ms", "%.0f ms", "")
rows.append(("launch to window mapped",) + tuple(launch))
first = p("midpoints", "first_frame_ms")
others = [p(app, "window_mapped_ms") for app in ("kig", "geogebra")]
rows.append(("launch to first complete frame (theirs: mapped)", "%.0f ms" % first)
            + tuple("%.0f ms (%.1fx)" % (v, v / first) if v else "-" for v in others)
            + ("<= 50 ms, >= 4x Kig, >= 20x GeoGebra",))
rows.append(("key press to changed pixels, median", "%.2f ms" % p("midpoints", "key_latency_median_ms"), "", "", "<= 2 ms"))
rows.append(("key press to changed pixels, p99", "%.2f ms" % p("midpoints", "key_latency_p99_ms"), "", "", "<= 5 ms"))
rows.append(("keys lost of those pressed", "%.0f" % p("midpoints", "keys_lost"), "", "", "0"))
rows.append(("idle CPU, waiting in the move loop",) + tuple(fig("idle_cpu_move_loop_percent", "%.3f %%", "<= 0.1 % of a core", ratio=False)))
rows.append(("idle CPU, at the quit prompt", "%.3f %%" % p("midpoints", "idle_cpu_prompt_percent"), "", "", "<= 0.1 % of a core"))
rss = fig("peak_rss_kib", "%.0f KiB", "<= 16 MB, >= 7x Kig, >= 14x GeoGebra")
rows.append(("peak resident memory",) + tuple(rss))
head = ("figure", "midpoints", "Kig", "GeoGebra", "target")
widths = [max(len(str(r[i])) for r in rows + [head]) for i in range(5)]
line = lambda r: "| " + " | ".join(str(c).ljust(w) for c, w in zip(r, widths)) + " |"
print(line(head))
print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
for r in rows:
    print(line(r))
