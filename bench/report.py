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
rows = []


def add(name, ours, bare="", kig="", geogebra="", target=""):
    rows.append((name, ours, bare, kig, geogebra, target))


def ms(v):
    return "%.0f ms" % v if v is not None else "-"


add("core work of one key press (erase, move, draw)", "%.1f us" % statistics.median(core["BM_KeyPress"]), target="<= 20 us")
add("the same with every aid on (diagonals, lengths and areas)", "%.1f us" % statistics.median(core["BM_KeyPressAllAids"]),
    target="<= 30 us")
for size, note in (("640/400", "scale 1"), ("1280/800", "scale 2"), ("1920/1200", "scale 3"),
                   ("1366/768", "1366x768, scale 1.92"), ("1920/1080", "1920x1080, scale 2.7")):
    target = {"1280/800": "<= 1000 us", "1920/1080": "<= 4000 us"}.get(size, "")
    add("compose whole frame, " + note, "%.0f us" % statistics.median(core["BM_ComposeWholeFrame/%s" % size]), target=target)
for size, note, target in (("1280/800", "scale 2", "<= 1000 us"), ("1664/1040", "the probe's window, scale 2.6", ""),
                           ("1920/1080", "1920x1080 fullscreen, scale 2.7", "<= 1000 us")):
    add("present one key press (diff, compose changed pixels), " + note,
        "%.0f us" % statistics.median(core["BM_PresentAfterKeyPress/%s" % size]), target=target)
add("present one key press, caches cold (as after sleeping between keys), the probe's window, scale 2.6",
    "%.0f us" % statistics.median(core["BM_PresentAfterKeyPressColdCaches/1664/1040"]))
add("a drag of C by (300, -200): 50 steps, then a present at 1920x1080",
    "%.2f ms" % (statistics.median(core["BM_DragFollowsTheFinger"]) / 1000), target="<= 16 ms (one display frame)")
them = lambda key: [p(app, key) for app in ("kig", "geogebra")]
add("launch to window mapped", ms(p("midpoints", "window_mapped_ms")), ms(p("bare_sdl", "window_mapped_ms")) + " SDL2",
    *[ms(v) for v in them("window_mapped_ms")])
first = p("midpoints", "first_frame_ms")
add("launch to first complete frame (Kig, GeoGebra: mapped)", ms(first), ms(p("bare_sdl", "first_frame_ms")) + " SDL2",
    *["%.0f ms (%.1fx)" % (v, v / first) if v else "-" for v in them("window_mapped_ms")],
    target="no slower than bare SDL2; >= 4x Kig, >= 20x GeoGebra")
bare_key = p("bare_xlib", "key_latency_median_ms")
add("key press to changed pixels, median", "%.2f ms" % p("midpoints", "key_latency_median_ms"),
    "%.2f ms Xlib" % bare_key if bare_key is not None else "-", target="<= bare Xlib + 0.3 ms")
add("key press to changed pixels, p99", "%.2f ms" % p("midpoints", "key_latency_p99_ms"),
    "%.2f ms Xlib" % p("bare_xlib", "key_latency_p99_ms") if bare_key is not None else "-", target="<= 5 ms")
add("keys lost of those pressed", "%.0f" % p("midpoints", "keys_lost"), target="0")
idle = lambda v: "%.3f %%" % v if v is not None else "-"
add("idle CPU, waiting in the move loop", idle(p("midpoints", "idle_cpu_move_loop_percent")), "",
    *[idle(v) for v in them("idle_cpu_move_loop_percent")], target="<= 0.1 % of a core")
add("idle CPU, at the quit prompt", idle(p("midpoints", "idle_cpu_prompt_percent")), target="<= 0.1 % of a core")
ours = p("midpoints", "peak_rss_kib")
add("peak resident memory", "%.0f KiB" % ours, "",
    *["%.0f KiB (%.0fx)" % (v, v / ours) if v else "-" for v in them("peak_rss_kib")], target="<= 16 MB, >= 7x Kig, >= 14x GeoGebra")
head = ("figure", "midpoints", "bare program", "Kig", "GeoGebra", "target")
widths = [max(len(str(r[i])) for r in rows + [head]) for i in range(len(head))]
line = lambda r: "| " + " | ".join(str(c).ljust(w) for c, w in zip(r, widths)) + " |"
print(line(head))
print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
for r in rows:
    print(line(r))
