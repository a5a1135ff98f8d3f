#!/usr/bin/env bash
# Writes the seed corpora under fuzz/corpus/ from the demo campaign:
#   fuzz/make_corpus.sh [PATH-TO-crewdesk-demo]   (default: build/crewdesk-demo)
# The seeds are committed; run this only when the input layout of a fuzzer changes.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
demo_tool=${1:-$here/../build/crewdesk-demo}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$demo_tool" "$scratch"

python3 - "$scratch/DEMO.BSG" "$here/corpus" <<'PY'
import os, struct, sys

demo = open(sys.argv[1], "rb").read()
assert len(demo) == 822
out = sys.argv[2]

def put(target, name, data):
    os.makedirs(os.path.join(out, target), exist_ok=True)
    with open(os.path.join(out, target, name), "wb") as f:
        f.write(data)

def with_word(image, offset, value):
    image = bytearray(image)
    image[offset:offset + 2] = struct.pack("<h", value)
    return bytes(image)

# The 16-bit fields: plane, then each mission entry and crew member.
plane_words = [0, 2, 4, 42, 44, 46, 48]
mission_words = [52 + 10 * i + k for i in range(25) for k in (0, 2, 4, 6)]
crew_words = [302 + 26 * i for i in range(20)]
words = plane_words + mission_words + crew_words

def extremes(word, byte):
    image = bytearray([byte]) * 822
    for offset in words:
        image[offset:offset + 2] = struct.pack("<h", word)
    return bytes(image)

# codec_fuzzer: any bytes; the loader pads or cuts them to 822.
put("codec_fuzzer", "demo", demo)
put("codec_fuzzer", "one_byte", b"\x01")
put("codec_fuzzer", "short_100", demo[:100])
put("codec_fuzzer", "cut_in_mission_log", demo[:157])
put("codec_fuzzer", "zeros", bytes(822))
put("codec_fuzzer", "highest", extremes(32767, 255))
put("codec_fuzzer", "lowest", extremes(-32768, 0))
put("codec_fuzzer", "missions_26", with_word(demo, 46, 26))
put("codec_fuzzer", "missions_negative", with_word(demo, 46, -1))
put("codec_fuzzer", "long_1000", demo + bytes(range(178)))

# program_fuzzer: flags, fault number, file length, the file, then one key per byte.
K = {name: i for i, name in enumerate([
    "up", "down", "left", "right", "+", "-", "tab", "P", "p", "M", "m", "f1", "esc",
    "f10", "enter", "bksp", "F", "y", "Y", "n", "N", " ", "A", "}", "/", ".", "c200",
    "c1", "f2", "none", "f", "Z"])}

def keys(*names):
    return bytes(K[n] for n in names)

def case(flags, fault, file, key_bytes):
    return bytes([flags, fault]) + struct.pack("<H", len(file)) + file + key_bytes

NO_EXCHANGE, NO_LINKS, FAULT, SWAP_LEFT, BACKUP_DIR, TYPED = 1, 2, 4, 8, 16, 32
NO_SPACE, IO_ERROR, READ_ONLY = 0 << 6, 1 << 6, 2 << 6
# File operations of a load: resolveName 1, open 2, length 3, read 4; of the save after it:
# read 5, resolveName 6, open 7, write 8, flush 9, exchange 10, flushDirectory 11, open 12.
# Without exchange: link 11, renameReplacing 12, ...; without links either: link 11,
# renameNoReplace 12 (loaded to swap), 13 (backup to loaded), 14 (swap to backup).
edit = keys("down", "+", "+", "right", "-", "f10", "P", "M", "tab", "down", "+", "f10")
put("program_fuzzer", "edit_save_quit", case(0, 0, demo, edit + keys("esc", "n")))
put("program_fuzzer", "quit_saving", case(0, 0, demo, keys("+", "esc", "y")))
put("program_fuzzer", "every_line", case(0, 0, demo,
    keys(*(["down", "+", "tab", "-"] * 31)) + keys("f1", "esc", "f10")))
put("program_fuzzer", "selectors", case(0, 0, demo, keys(*(["P", "M"] * 21), "m", "p")))
put("program_fuzzer", "write_fails", case(FAULT | NO_SPACE, 7, demo,
    keys("+", "f10", "f10", "F", "enter", "f10")))
put("program_fuzzer", "flush_fails", case(FAULT | IO_ERROR, 8, demo, keys("f10", "+")))
put("program_fuzzer", "exchange_fails", case(FAULT | READ_ONLY, 9, demo, keys("f10", "+")))
put("program_fuzzer", "reopen_fails", case(FAULT | IO_ERROR, 11, demo, keys("f10", "F",
    "enter", "f10")))
put("program_fuzzer", "read_fails", case(FAULT | IO_ERROR, 3, demo, keys("f10", "F", "enter")))
put("program_fuzzer", "no_exchange", case(NO_EXCHANGE, 0, demo, keys("f10", "+", "f10")))
put("program_fuzzer", "no_exchange_link_fails", case(NO_EXCHANGE | FAULT, 11, demo,
    keys("f10", "f10")))
put("program_fuzzer", "no_links", case(NO_LINKS, 0, demo, keys("f10", "+", "f10")))
put("program_fuzzer", "no_links_rename_fails", case(NO_LINKS | FAULT, 12, demo,
    keys("f10", "f10")))
put("program_fuzzer", "leftover_swap", case(NO_LINKS | SWAP_LEFT, 0, demo, keys("f10", "+")))
put("program_fuzzer", "backup_is_directory", case(BACKUP_DIR, 0, demo, keys("f10", "F",
    "enter")))
put("program_fuzzer", "short_file", case(0, 0, demo[:10], keys("M", "P", "f10", "esc", "y")))
put("program_fuzzer", "missions_26", case(0, 0, with_word(demo, 46, 26), keys(*["M"] * 27)))
put("program_fuzzer", "highest", case(0, 0, extremes(32767, 255), keys("M", "m", "f10")))
put("program_fuzzer", "lowest", case(0, 0, extremes(-32768, 0), keys("M", "P", "f10")))
put("program_fuzzer", "name_entries", case(0, 0, demo, keys(
    "+", "A", "Z", " ", "f", "enter", "down", "down", "down", "down", "-", "A", "bksp", "F",
    "enter", "+", "f1", "esc", "f10")))
put("program_fuzzer", "help_pages", case(0, 0, demo, keys(
    "f1", *["down"] * 12, *["up"] * 3, "esc", "+", "f1", "esc", "esc", "n")))
put("program_fuzzer", "empty_file", case(0, 0, b"", keys("F", "enter", "A", "enter")))
put("program_fuzzer", "typed_names", case(TYPED, 0, demo, keys(
    " ", "/", "F", "enter", ".", ".", "enter", "c200", "c1", "enter", "}", "enter",
    "f1", "esc", "f", "enter", "f10", "}", "enter")))
PY
echo "corpora written under $here/corpus"
