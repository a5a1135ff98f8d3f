#!/usr/bin/env bash
# A call that fails on the save's private file just after it is created (the fcntl that
# readies it) takes that file away again and says the real cause: no 0-byte leftover, and
# not "Not saved: backup blocked". The failure is injected with strace into the very call,
# found by its place in a clean trace of the same run. Skipped when strace is missing or
# the system does not support tracing.
source "$(dirname "$0")/lib/common.bash"
: "${DEMO:?DEMO must name crewdesk-demo}"

require_strace

"$DEMO" . >/dev/null
mv DEMO.BSG demo.orig
keys=' DEMO{Enter}{Down}+{F10}'

# traced TRACE STRACE-OPTION...: the keys run under strace on a fresh copy of the campaign
# in run/, with a state folder of its own, so that every run makes the same calls
traced() {
    local trace=$1
    shift
    rm -rf run state && mkdir run state && cp demo.orig run/DEMO.BSG
    (cd run && XDG_STATE_HOME=$scratch/state strace -f -o "../$trace" "$@" \
        "$REPLAY" --keys "$keys" --text ../run.txt)
}

traced clean.trace -e trace=openat,fcntl >/dev/null
# The numbers of the fcntl calls on the private file right after its creation.
readarray -t numbers < <(python3 - clean.trace <<'PY'
import re, sys
count, private = 0, None
for line in open(sys.argv[1]):
    m = re.match(r"\d+\s+(\w+)\((.*)\)\s+=\s+(-?\d+)", line)
    if not m:
        continue
    name, args, result = m.groups()
    if name == "openat" and "O_EXCL" in args and '"crewdesk-' in args:
        private = result
    elif name == "fcntl":
        count += 1
        if private is not None and args.split(",")[0] == private:
            print(count)
        elif private is not None:
            break
PY
)
expect_equal "fcntl calls readying the private file" 2 "${#numbers[@]}"

# failing NUMBER ERRNO MESSAGE: that call fails with ERRNO, the save says MESSAGE
failing() {
    local number=$1 error=$2 message=$3 what="fcntl $1 failing with $2"
    local output
    output=$(traced fault.trace -e trace=openat,fcntl,unlinkat \
        -e inject=fcntl:error="$error":when="$number") || fail "$what: the run failed"
    expect_equal "$what: run" waiting "$output"
    expect_equal "$what: message" "$message" "$(cells run.txt 7 30 25)"
    expect_equal "$what: editing goes on" "*" "$(cells run.txt 4 26 1)"
    expect_equal "$what: files" "DEMO.BSG" "$(ls -A run | tr '\n' ' ' | sed 's/ $//')"
    cmp -s run/DEMO.BSG demo.orig || fail "$what: the campaign changed"
    grep -q "fcntl.*= -1 $error (.*(INJECTED)" fault.trace || fail "$what: nothing was injected"
    grep -qE 'unlinkat\([0-9]+, "crewdesk-[0-9]+-[0-9]+\.tmp", 0\) = 0' fault.trace ||
        fail "$what: the private file was not removed by name"
}

if [[ ${#numbers[@]} -eq 2 ]]; then
    failing "${numbers[0]}" EIO "Not saved: write error   "
    failing "${numbers[1]}" EACCES "Not saved: read-only     "
fi
finish
