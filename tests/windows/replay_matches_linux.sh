#!/usr/bin/env bash
# crewdesk-replay.exe under Wine against the Linux build's crewdesk-replay: every scenario
# runs in two directories set up alike (each by its own system's crewdesk-demo), and the
# page (PNG, text, colours), the events, what the runner prints, its exit status and every
# file left in the directory must be the same bytes.
#   LINUX_REPLAY LINUX_DEMO WINDOWS_REPLAY WINDOWS_DEMO WINE_RUN come from CTest.
set -euo pipefail
: "${LINUX_REPLAY:?}" "${LINUX_DEMO:?}" "${WINDOWS_REPLAY:?}" "${WINDOWS_DEMO:?}" "${WINE_RUN:?}"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

"$WINE_RUN" --boot || { echo "Wine did not start" >&2; exit 1; }

win() { "$WINE_RUN" "$@"; }

# setup KIND DIR SYSTEM: the directory's files before the run.
setup() {
    local kind=$1 dir=$2 system=$3
    mkdir -p "$dir"
    [[ $kind == none ]] && return
    if [[ $system == linux ]]; then
        (cd "$dir" && "$LINUX_DEMO" . >/dev/null)
    else
        (cd "$dir" && win "$WINDOWS_DEMO" . >/dev/null)
    fi
    case $kind in
        demo) ;;
        lower) mv "$dir/DEMO.BSG" "$dir/demo.bsg" ;;
        rbrace) mv "$dir/DEMO.BSG" "$dir/CAMP}.BSG" ;;
        empty) : >"$dir/EMPTY.BSG" ;;
        *) echo "unknown set-up $kind" >&2; exit 2 ;;
    esac
}

# run SYSTEM DIR OUT MODE KEYS: the runner in DIR, its outputs in OUT.
run() {
    local system=$1 dir=$2 out=$3 mode=$4 keys=$5
    local program=("$LINUX_REPLAY")
    [[ $system == windows ]] && program=("$WINE_RUN" "$WINDOWS_REPLAY")
    mkdir -p "$out"
    local outputs=(--png ../"$out"/page.png --text ../"$out"/page.txt
                   --colours ../"$out"/page.colours --events ../"$out"/events.txt)
    local status=0
    case $mode in
        keys) (cd "$dir" && "${program[@]}" --keys "$keys" "${outputs[@]}") \
                  >"$out/stdout" 2>"$out/stderr" || status=$? ;;
        file) printf '%s\n' "$keys" >"$out.keys"
              (cd "$dir" && "${program[@]}" --keys-file ../"$out".keys "${outputs[@]}") \
                  >"$out/stdout" 2>"$out/stderr" || status=$? ;;
        stdin) (cd "$dir" && printf '%s' "$keys" | "${program[@]}" --keys-file - "${outputs[@]}") \
                   >"$out/stdout" 2>"$out/stderr" || status=$? ;;
    esac
    echo "$status" >"$out/status"
}

# The demo campaigns the two systems write are the same bytes.
setup demo demo.linux linux
setup demo demo.windows windows
cmp -s demo.linux/DEMO.BSG demo.windows/DEMO.BSG ||
    fail "crewdesk-demo.exe writes another DEMO.BSG than crewdesk-demo"

# set-up | how the keys come | keys
scenarios=(
    "none|keys|"
    "none|keys| "
    "demo|keys| DEMO{Enter}"
    "lower|keys| demo{Enter}{Down}+{F10}"
    "demo|keys| DEMO{Enter}{Right}+-+{F10}"
    "demo|keys| DEMO{Enter}{Down}+{F10}{Esc}n"
    "demo|keys| DEMO{Enter}{Down}+{F10}{Down}{Down}++{Tab}+{F10}{Esc}"
    "demo|keys| DEMO{Enter}PPPM{Down}{Down}{Down}+++{Tab}{Tab}-{F10}"
    "demo|keys| DEMO{Enter}{Up}{Up}+B17 \u00c9T\u00c9 \u00e7a{Enter}{F10}"
    "demo|keys| DEMO{Enter}{F1}{Down}{Down}{Down}{Esc}{Left}{Left}-{F10}{Esc}y"
    "demo|keys| NOSUCH{Enter}DEMO{Enter}"
    "demo|keys| ../x{Enter}"
    "empty|keys| EMPTY{Enter}"
    "rbrace|keys| CAMP{RBrace}{Enter}{Down}+{F10}"
    "demo|keys| DE{Bksp}{Bksp}demo{Enter}{Esc}"
    "demo|file| DEMO{Enter}{Down}{Right}+{F10}"
    "demo|stdin| DEMO{Enter}{Down}++{F10}"
)

index=0
for scenario in "${scenarios[@]}"; do
    IFS='|' read -r kind mode keys <<<"$scenario"
    keys=$(printf '%b' "$keys")  # the \u escapes as UTF-8
    index=$((index + 1))
    for system in linux windows; do
        rm -rf "dir.$system" "out.$system"
        setup "$kind" "dir.$system" "$system"
        run "$system" "dir.$system" "out.$system" "$mode" "$keys"
    done
    what="scenario $index ($kind, $mode: '$keys')"
    # A comparison of nothing proves nothing: the Linux run must have written its page.
    if [[ ! -s out.linux/page.png || ! -s out.linux/page.txt ]]; then
        fail "$what: the Linux runner wrote no page: $(cat out.linux/stderr)"
        continue
    fi
    # Messages on standard error name the system's errors in its own words: not compared.
    rm -f out.linux/stderr out.windows/stderr
    if ! diff -r out.linux out.windows >diff.txt 2>&1; then
        fail "$what: the outputs differ: $(cat diff.txt)"
    fi
    if ! diff -r dir.linux dir.windows >diff.txt 2>&1; then
        fail "$what: the directories differ: $(cat diff.txt)"
    fi
done

echo "$index scenarios compared"
if [[ $failures -ne 0 ]]; then
    echo "$failures failure(s)" >&2
    exit 1
fi
