#!/usr/bin/env bash
# The game writes the campaign while the editor has it loaded: written into the same file,
# or replaced by a new one. F10 then asks "Changed on disk! Save?Y/N" instead of writing
# over it: N (or Escape) saves nothing and editing goes on, even on the way out through
# Escape and Y; Y saves, and the newer file becomes the backup. A campaign removed from
# disk is asked about the same way.
source "$(dirname "$0")/lib/common.bash"
: "${DEMO:?DEMO must name crewdesk-demo}"

"$DEMO" . >/dev/null
mv DEMO.BSG demo.orig
python3 - demo.orig <<'PY'
import sys
image = bytearray(open(sys.argv[1], "rb").read())
image[23:41] = b"Newer Game Save".ljust(18, b"\0")
open("newer.bsg", "wb").write(image)
PY
mkdir edited && cp demo.orig edited/DEMO.BSG
(cd edited && replay ' DEMO{Enter}{Down}+{F10}' >/dev/null)
edit=' DEMO{Enter}{Down}+'

# by_game DIR HOW: the game writes its newer campaign, into the file or as a new one
by_game() {
    if [[ $2 == into ]]; then
        cat newer.bsg >"$1/DEMO.BSG"
    else
        cp newer.bsg "$1/new.tmp" && mv "$1/new.tmp" "$1/DEMO.BSG"
    fi
}

for how in into replacing; do
    # The question, and nothing written while it waits.
    rm -rf run && mkdir run && cp demo.orig run/DEMO.BSG
    piped_start run --text "$scratch/asked.txt"
    piped_keys "$edit"
    by_game run "$how"
    piped_keys '{F10}'
    piped_end
    expect_equal "$how: the run" waiting "$piped_result"
    expect_equal "$how: the question" "Changed on disk! Save?Y/N" "$(cells asked.txt 7 30 25)"
    expect_equal "$how: the files while it asks" "DEMO.BSG" "$(ls -A run)"
    cmp -s run/DEMO.BSG newer.bsg || fail "$how: the newer file changed while asked about"

    # No, and Escape, save nothing; yes saves, keeping the newer file as the backup.
    rm -rf run && mkdir run && cp demo.orig run/DEMO.BSG
    piped_start run --text "$scratch/answered.txt"
    piped_keys "$edit"
    by_game run "$how"
    piped_keys '{F10}n{F10}{Esc}{Esc}y'
    expect_equal "$how: no, escape, no on the way out: files" "DEMO.BSG" "$(ls -A run)"
    cmp -s run/DEMO.BSG newer.bsg || fail "$how: a no wrote over the newer file"
    piped_keys 'n{F10}y'
    cmp -s run/DEMO.BSG edited/DEMO.BSG || fail "$how: yes did not save the edits"
    cmp -s run/'DEM}.BSG' newer.bsg || fail "$how: the newer file is not the backup"
    piped_keys '{F10}'
    cmp -s run/'DEM}.BSG' edited/DEMO.BSG || fail "$how: the next F10 asked again"
    piped_end
    expect_equal "$how: the run" waiting "$piped_result"
    expect_equal "$how: the message line" "                         " \
        "$(cells answered.txt 7 30 25)"
done

# Gone from disk: asked about, and written again on yes.
rm -rf run && mkdir run && cp demo.orig run/DEMO.BSG
piped_start run
piped_keys "$edit"
rm run/DEMO.BSG
piped_keys '{Esc}yn'
[[ ! -e run/DEMO.BSG ]] || fail "gone: a no wrote the campaign"
piped_keys '{Esc}yy'
piped_end
    expect_equal "gone: the run" ended "$piped_result"
cmp -s run/DEMO.BSG edited/DEMO.BSG || fail "gone: yes did not write the campaign again"
finish
