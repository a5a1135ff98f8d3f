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

# program_fuzzer: flags, fault number, fault kind and rewrite key, file length, the file,
# then one key per byte.
K = {name: i for i, name in enumerate([
    "up", "down", "left", "right", "+", "-", "tab", "P", "p", "M", "m", "f1", "esc",
    "f10", "enter", "bksp", "F", "y", "Y", "n", "N", " ", "A", "}", "/", ".", "c200",
    "c1", "f2", "none", "f", "Z"])}

def keys(*names):
    return bytes(K[n] for n in names)

def case(flags, fault, file, key_bytes, kind=0, rewrite_at=0):
    return bytes([flags, fault, kind | rewrite_at << 2]) + struct.pack("<H", len(file)) + \
        file + key_bytes

NO_EXCHANGE, NO_LINKS, FAULT, LEFTOVERS, BACKUP_DIR, TYPED, NO_LOCKS, REWRITE = \
    1, 2, 4, 8, 16, 32, 64, 128
NO_SPACE, IO_ERROR, READ_ONLY, FORBIDDEN = 0, 1, 2, 3
# File operations (the fault byte holds the number less one) of a load: resolveName 1, openExisting 2, lock 3, names 4, length 5,
# read 6. Of F10 after it: the comparison with the disk, openExisting 7, length 8, read 9;
# the save, resolveName 10, entry 11 and 12, checkWritable 13, createExclusive 14, write 15,
# copyAttributes 16, flush 17, lock 18, names 19 and 20, exchange 21, renameReplacing 22
# (the old campaign to the backup), flushDirectory 23. Without exchange: linkNoReplace 22,
# renameReplacing 23 (the new image to the campaign) and 24, flushDirectory 25. Without
# links either: createExclusive 23 for the copy, openExisting 24, read 25, write 26, read 27,
# copyAttributes 28, flush 29, lock 30, renameReplacing 31 and 32, flushDirectory 33.
edit = keys("down", "+", "+", "right", "-", "f10", "P", "M", "tab", "down", "+", "f10")
put("program_fuzzer", "edit_save_quit", case(0, 0, demo, edit + keys("esc", "n")))
put("program_fuzzer", "quit_saving", case(0, 0, demo, keys("+", "esc", "y")))
put("program_fuzzer", "every_line", case(0, 0, demo,
    keys(*(["down", "+", "tab", "-"] * 31)) + keys("f1", "esc", "f10")))
put("program_fuzzer", "selectors", case(0, 0, demo, keys(*(["P", "M"] * 21), "m", "p")))
put("program_fuzzer", "write_fails", case(FAULT, 14, demo,
    keys("+", "f10", "f10", "F", "enter", "f10"), NO_SPACE))
put("program_fuzzer", "create_forbidden", case(FAULT, 13, demo, keys("f10", "+", "f10"),
    FORBIDDEN))
put("program_fuzzer", "exchange_fails", case(FAULT, 20, demo, keys("f10", "+"), READ_ONLY))
put("program_fuzzer", "backup_rename_fails", case(FAULT, 21, demo, keys("f10", "f10"),
    IO_ERROR))
put("program_fuzzer", "flush_fails", case(FAULT, 22, demo, keys("f10", "+"), IO_ERROR))
put("program_fuzzer", "read_fails", case(FAULT, 5, demo, keys("f10", "F", "enter"), IO_ERROR))
put("program_fuzzer", "check_fails", case(FAULT, 8, demo, keys("f10", "n", "f10", "y"),
    IO_ERROR))
put("program_fuzzer", "no_exchange", case(NO_EXCHANGE, 0, demo, keys("f10", "+", "f10")))
put("program_fuzzer", "no_exchange_rename_fails", case(NO_EXCHANGE | FAULT, 23, demo,
    keys("f10", "f10"), IO_ERROR))
put("program_fuzzer", "no_links", case(NO_LINKS, 0, demo, keys("f10", "+", "f10")))
put("program_fuzzer", "no_links_copy_fails", case(NO_LINKS | FAULT, 25, demo,
    keys("f10", "f10"), NO_SPACE))
put("program_fuzzer", "no_links_backup_fails", case(NO_LINKS | FAULT, 31, demo,
    keys("f10", "f10"), FORBIDDEN))
put("program_fuzzer", "no_locks", case(NO_LOCKS, 0, demo, keys("f10", "esc", "y")))
put("program_fuzzer", "leftovers", case(NO_LINKS | LEFTOVERS, 0, demo, keys("f10", "+")))
put("program_fuzzer", "backup_is_directory", case(BACKUP_DIR, 0, demo, keys("f10", "F",
    "enter", "esc", "y", "n")))
put("program_fuzzer", "changed_on_disk", case(REWRITE, 0, demo, keys(
    "+", "f10", "n", "f10", "y", "esc", "y"), rewrite_at=4))
put("program_fuzzer", "changed_before_load", case(REWRITE, 0, demo, keys("f10"), rewrite_at=1))
put("program_fuzzer", "short_file", case(0, 0, demo[:10], keys("M", "P", "f10", "esc", "y")))
put("program_fuzzer", "missions_26", case(0, 0, with_word(demo, 46, 26), keys(*["M"] * 27)))
put("program_fuzzer", "highest", case(0, 0, extremes(32767, 255), keys("M", "m", "f10")))
put("program_fuzzer", "lowest", case(0, 0, extremes(-32768, 0), keys("M", "P", "f10")))
put("program_fuzzer", "name_entries", case(0, 0, demo, keys(
    "+", "A", "Z", " ", "f", "enter", "down", "down", "down", "down", "-", "A", "bksp", "F",
    "enter", "+", "f1", "esc", "f10", "up", "up", "up", "up", "+", "A", "esc", "n")))
put("program_fuzzer", "help_pages", case(0, 0, demo, keys(
    "f1", *["down"] * 12, *["up"] * 3, "esc", "+", "f1", "esc", "esc", "n")))
put("program_fuzzer", "empty_file", case(0, 0, b"", keys("F", "enter", "A", "enter")))
put("program_fuzzer", "typed_names", case(TYPED, 0, demo, keys(
    " ", "/", "F", "enter", ".", ".", "enter", "c200", "c1", "enter", "}", "enter",
    "f1", "esc", "f", "enter", "f10", "}", "enter")))
PY
echo "corpora written under $here/corpus"
