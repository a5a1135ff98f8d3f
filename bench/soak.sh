#!/usr/bin/env bash
# Soak: a million random keys typed into one run of the program on the demo campaign, and
# a run of ten thousand for comparison. Prints keys per second and the memory of the
# process early in the run, late in it and at its peak; the late figure must not exceed
# the early one (the key script itself is held from the start, so the peaks of the two
# runs differ by its size). Not a test: it takes about a minute.
#
#   bench/soak.sh [BUILD_DIR] [KEYS]   BUILD_DIR defaults to build-soak (built here,
#                                      Release, if it has no crewdesk-replay), KEYS to 1000000
#
# The keys stay on the roster: no Escape (it ends the program) and no F1 (the help is left
# only with Escape). Names typed after "+" on the two name lines end with the Enter that
# comes in the stream; F10 saves now and then.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/.." && pwd)
build=${1:-$source_dir/build-soak}
keys=${2:-1000000}

if [[ ! -x "$build/crewdesk-replay" ]]; then
    echo "soak: building crewdesk-replay in $build" >&2
    mkdir -p "$build"
    if ! { cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Release \
        -DCREWDESK_BUILD_TESTS=OFF -DCREWDESK_BUILD_WINDOW=OFF &&
        cmake --build "$build" -j "$(nproc)" --target crewdesk-replay crewdesk-demo; } \
        >"$build/soak-build.log" 2>&1; then
        tail -20 "$build/soak-build.log" >&2
        exit 1
    fi
fi
# As a full path: each run starts in a directory of its own.
build=$(cd "$build" && pwd)
work=$(mktemp -d)
# The runs keep their recoveries of unsaved edits in the work folder, not the user's.
export XDG_STATE_HOME=$work/state
export XDG_DATA_HOME=$work/data  # the history of versions, never the user's either
trap 'rm -rf "$work"' EXIT

python3 - "$build" "$work" "$keys" <<'PY'
import os, random, subprocess, sys, time

build, work, total = sys.argv[1], sys.argv[2], int(sys.argv[3])
replay = os.path.join(build, "crewdesk-replay")

# (key, weight): arrows, the change keys, Tab, the selectors, letters and Enter for the name
# entries, keys nothing acts on, and a rare save.
alphabet = [("{Up}", 6), ("{Down}", 6), ("{Left}", 4), ("{Right}", 4), ("+", 8), ("-", 6),
            ("{Tab}", 3), ("P", 2), ("p", 1), ("M", 2), ("m", 1), ("{Enter}", 4),
            ("{Bksp}", 1), ("{F5}", 1), ("{Char:200}", 1), ("7", 1)]
alphabet += [(letter, 0.3) for letter in "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz "]
names = [key for key, _ in alphabet]
weights = [weight for _, weight in alphabet]

def key_file(count, path):
    chooser = random.Random(1944)
    chosen = chooser.choices(names, weights, k=count)
    for i in range(0, count, 10000):
        chosen[i] = "{F10}"  # a save every ten thousand keys
    with open(path, "w") as f:
        f.write(" DEMO{Enter}" + "".join(chosen))

def status_kb(pid, field):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
    except FileNotFoundError:
        return None
    return None

def soak(count):
    directory = os.path.join(work, str(count))
    os.makedirs(directory)
    subprocess.run([os.path.join(build, "crewdesk-demo"), directory], check=True)
    script = os.path.join(directory, "keys.txt")
    key_file(count, script)
    start = time.monotonic()
    process = subprocess.Popen([replay, "--keys-file", script], cwd=directory,
                               stdout=subprocess.PIPE)
    samples = []  # (seconds, VmRSS kB)
    while process.poll() is None:
        rss = status_kb(process.pid, "VmRSS")
        if rss is not None:
            samples.append((time.monotonic() - start, rss))
        time.sleep(0.01)
    elapsed = time.monotonic() - start
    output = process.stdout.read().decode().strip()
    if output != "waiting":
        sys.exit(f"soak: the run with {count} keys ended with '{output}', not in the key loop")
    # Early: after the script is read and the title passed; late: the last samples.
    tenth = max(1, len(samples) // 10)
    early = max(rss for _, rss in samples[tenth:2 * tenth] or samples[:1])
    late = max(rss for _, rss in samples[-tenth:])
    peak = max(rss for _, rss in samples)
    return count, elapsed, early, late, peak

rows = [soak(10000), soak(total)]
print(f"{'keys':>9} {'seconds':>8} {'keys/s':>9} {'RSS early kB':>13} {'RSS late kB':>12} "
      f"{'peak kB':>8}")
for count, elapsed, early, late, peak in rows:
    print(f"{count:>9} {elapsed:>8.2f} {count / elapsed:>9.0f} {early:>13} {late:>12} "
          f"{peak:>8}")
count, _, early, late, _ = rows[-1]
if late > early + 256:
    sys.exit(f"soak: memory grew over {count} keys: {early} kB early, {late} kB late")
print(f"memory over {count} keys: {late - early:+d} kB from early to late")
PY
