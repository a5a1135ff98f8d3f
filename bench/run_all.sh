#!/usr/bin/env bash
# Every benchmark, then one table of the figures beside their goals (Markdown, on
# standard output; progress on standard error).
#
#   bench/run_all.sh [BUILD_DIR]      BUILD_DIR defaults to build-bench (the bench preset);
#                                     WEB_BUILD (default build-web), where built, adds the
#                                     web build's figures (bench/wasm_keys.sh, bench/web/)
#
# bench/run_all.sh > bench/RESULTS.md keeps the run.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build-bench}" && pwd)
bench=$build/bench/crewdesk_core_bench
[ -x "$bench" ] || { echo "run_all: no $bench; configure with the bench preset" >&2; exit 1; }

work=$(mktemp -d)
# The runs keep their recoveries of unsaved edits in the work folder, not the user's.
export XDG_STATE_HOME=$work/state
export XDG_DATA_HOME=$work/data  # the history of versions, never the user's either
trap 'rm -rf "$work"' EXIT

echo "run_all: core benchmarks" >&2
"$bench" --benchmark_format=json --benchmark_out="$work/core.json" \
    --benchmark_out_format=json >/dev/null
echo "run_all: callgrind" >&2
"$here/callgrind_keys.sh" "$build" >"$work/callgrind.txt" || echo "run_all: callgrind skipped" >&2
echo "run_all: window (about a minute)" >&2
"$here/window_bench.sh" "$build" >"$work/window.txt" || echo "run_all: window skipped" >&2

# The web build's, where there is one (WEB_BUILD, default build-web): the WebAssembly
# core's time per key beside the native one's, and the page's first frame in Chromium.
web_build=${WEB_BUILD:-$here/../build-web}
if [[ -f $web_build/crewdesk-replay.js ]]; then
    echo "run_all: WebAssembly core beside native" >&2
    "$here/wasm_keys.sh" "$build" "$web_build" >"$work/wasm.txt" ||
        echo "run_all: WebAssembly keys skipped" >&2
    if [[ -f $web_build/web/index.html ]]; then
        echo "run_all: the page's first frame in Chromium" >&2
        node "$here/web/first_frame.js" "$web_build/web" 10 >"$work/first_frame.txt" ||
            echo "run_all: the page's first frame skipped" >&2
        echo "run_all: the idle page's wake-ups in Chromium and Firefox (about three minutes)" >&2
        if "$build/crewdesk-demo" "$work" >/dev/null; then
            node "$here/web/wakeups.js" "$web_build/web" "$work/DEMO.BSG" 30 >"$work/wakeups.txt" ||
                echo "run_all: the page's wake-ups skipped" >&2
        else
            echo "run_all: no $build/crewdesk-demo: the page's wake-ups skipped" >&2
        fi
    fi
else
    echo "run_all: no $web_build/crewdesk-replay.js: the web figures are left out" >&2
fi

python3 - "$work" <<'PY'
import datetime, json, os, subprocess, sys

work = sys.argv[1]
core = {b["name"]: b for b in json.load(open(os.path.join(work, "core.json")))["benchmarks"]}

def figures(name):
    values = {}
    path = os.path.join(work, name)
    if os.path.exists(path):
        for line in open(path):
            parts = line.split(maxsplit=1)
            if len(parts) == 2:
                values[parts[0]] = parts[1].strip()
    return values

grind = figures("callgrind.txt")
window = figures("window.txt")

def micros(name):
    b = core.get(name)
    if b is None:
        return None
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3}[b["time_unit"]]
    return b["cpu_time"] * scale

def mark(ok):
    return "" if ok is None else (" ✓" if ok else " ✗")

def under(value, limit):
    return None if value is None else value < limit

def number(text):
    try:
        return float(text)
    except (TypeError, ValueError):
        return None

rows = []

idle = number(window.get("idle_cpu_percent"))
wakeups = number(window.get("idle_wakeups"))
rows.append(("idle: roster screen after loading, no key, %s s" % window.get("idle_seconds", "?"),
             "0 wake-ups (voluntary context switches, all threads)",
             "n/a" if wakeups is None else
             "%d wake-ups (%s thread(s)), %.2f %% of one core%s" % (
                 wakeups, window.get("idle_threads", "?"), idle, mark(wakeups == 0))))

keys = [("arrow", "BM_KeyArrow", "arrow"), ("`+` on Health", "BM_KeyPlusOnHealth", "plus_health"),
        ("P", "BM_KeyP", "p"), ("M", "BM_KeyM", "m"),
        ("Tab on Decorations", "BM_KeyTabOnDecorations", "tab_decorations"),
        ("F1 then Esc", "BM_KeyF1ThenEscape", "f1_esc")]
for label, bench, grind_name in keys:
    t = micros(bench)
    instructions = grind.get("callgrind_" + grind_name)
    text = "n/a" if t is None else "%.1f µs" % t
    if instructions:
        text += ", %s instructions" % format(int(instructions), ",")
    rows.append(("one key through the core: " + label, "< 100 µs", text + mark(under(t, 100))))

# The history of versions at its limit (1000): each load and save keeps a version in it,
# and F2 reads it whole; neither may make a key or a save felt.
for label, bench, goal in [
        ("keeping one more version in a full history (1000 versions, read and written whole)",
         "BM_KeepInFullHistory", 10),
        ("F2 then Esc on a full history (read, the page drawn, the roster again)",
         "BM_KeyF2ThenEscapeOnAFullHistory", 16)]:
    t = micros(bench)
    rows.append((label, "< %d ms" % goal,
                 "n/a" if t is None else "%.2f ms%s" % (t / 1000, mark(under(t, goal * 1000)))))

# The window draws at scale 2 on the benchmark's desktop; scale 1 is the page itself.
for label, bench in [("whole page", "BM_ConvertWholePage"),
                     ("palette change", "BM_ConvertPaletteChange"),
                     ("small rectangle", "BM_ConvertSmallRectangle")]:
    at1, at2 = micros(bench + "/1"), micros(bench + "/2")
    rows.append(("page to screen: " + label, "< 1 ms",
                 "n/a" if at2 is None else "%.1f µs at scale 2, %.1f µs at scale 1%s" % (
                     at2, at1, mark(under(at2, 1000)))))

p99 = number(window.get("latency_p99_ms"))
rows.append(("key to present in the window (Xvfb)", "p99 < 2 ms + refresh wait",
             "n/a" if p99 is None else "p50 %s ms, p99 %s ms, max %s ms over %s keys%s" % (
                 window.get("latency_p50_ms"), window.get("latency_p99_ms"),
                 window.get("latency_max_ms"), window.get("latency_keys"), mark(p99 < 2))))

startup = number(window.get("startup_ms"))
rows.append(("start-up to first presented title frame (Xvfb)", "< 150 ms",
             "n/a" if startup is None else "%.1f ms (median of 7)%s" % (startup, mark(startup < 150))))
floor_startup = number(window.get("floor_startup_ms"))
rows.append(("start-up to the first frame, beside a minimal SDL2 program (the floor)",
             "≤ 1.15 × the floor",
             "n/a" if None in (startup, floor_startup) else
             "%.1f ms vs %.1f ms: %.2f ×%s" % (startup, floor_startup, startup / floor_startup,
                                                mark(startup <= 1.15 * floor_startup))))
peak = number(window.get("startup_peak_rss_mb"))
floor_peak = number(window.get("floor_peak_rss_mb"))
rows.append(("peak resident size at the first frame, beside the floor", "≤ 1.2 × the floor",
             "n/a" if None in (peak, floor_peak) else
             "%.1f MB vs %.1f MB: %.2f ×%s" % (peak, floor_peak, peak / floor_peak,
                                               mark(peak <= 1.2 * floor_peak))))
title = micros("BM_TitleScreen")
to_title = grind.get("callgrind_startup_to_title")
rows.append(("the title's drawing", "< 10 ms",
             "n/a" if title is None else "%.2f ms%s%s" % (
                 title / 1000,
                 "" if not to_title else
                 " (%s instructions from exec to the title waiting)" % format(int(to_title), ","),
                 mark(under(title, 10000)))))

replay_mb = number(window.get("replay_peak_rss_mb"))
rows.append(("peak resident size: crewdesk-replay", "< 10 MB",
             "n/a" if replay_mb is None else "%.1f MB%s" % (replay_mb, mark(replay_mb < 10))))
window_mb = number(window.get("window_peak_rss_mb"))
rows.append(("peak resident size: the window (Xvfb)", "< 80 MB",
             "n/a" if window_mb is None else "%.1f MB%s" % (window_mb, mark(window_mb < 80))))

def lscpu(field):
    try:
        out = subprocess.run(["lscpu"], capture_output=True, text=True).stdout
    except OSError:
        return "?"
    for line in out.splitlines():
        if line.startswith(field + ":"):
            return line.split(":", 1)[1].strip()
    return "?"

print("# Benchmark results")
print()
def cores():
    try:
        return str(int(lscpu("Core(s) per socket")) * int(lscpu("Socket(s)")))
    except ValueError:
        return "?"

print("Run %s on %s, %s CPUs (%s cores), by `bench/run_all.sh`." % (
    datetime.date.today().isoformat(), lscpu("Model name"), lscpu("CPU(s)"), cores()))
print()
print("The window ran on Xvfb (1920x1080): %s. Core figures are CPU time per key from "
      "Google Benchmark, instructions from callgrind." % window.get("display", "n/a"))
print()
print("| what | goal | measured |")
print("|---|---|---|")
for row in rows:
    print("| %s | %s | %s |" % row)
# The web build's rows, as bench/wasm_keys.sh writes them, and the first frames.
wasm = os.path.join(work, "wasm.txt")
if os.path.exists(wasm):
    for line in open(wasm):
        print(line.rstrip("\n"))
frames = os.path.join(work, "first_frame.txt")
if os.path.exists(frames):
    lines = [line.strip() for line in open(frames) if line.strip()]
    browser = lines[0] if lines else "chromium"
    for line in lines[1:]:
        what, _, figure = line.partition(": ")
        print("| page load to the first title frame (%s), %s | — | %s |" %
              (what.strip().rstrip(":"), browser, figure.strip()))
# The idle page's wake-ups: context switches of all the browser's threads per second.
wake = os.path.join(work, "wakeups.txt")
if os.path.exists(wake):
    lines = [line.strip() for line in open(wake) if line.strip()]
    seconds = lines[0].split()[1] if lines and lines[0].startswith("seconds ") else "?"
    for line in lines[1:]:
        browser, _, figures = line.partition(": ")
        values = dict(part.strip().rsplit(" ", 1) for part in figures.split(","))
        title_rate, tones_rate = number(values.get("title")), number(values.get("after tones"))
        print("| the idle page's wake-ups, %s s at the title and %s s after tones, %s | "
              "after tones ≤ at the title | %s a second at the title, %s after tones%s |" % (
                  seconds, seconds, browser, values.get("title"), values.get("after tones"),
                  mark(None if None in (title_rate, tones_rate) else tones_rate <= title_rate)))
PY
