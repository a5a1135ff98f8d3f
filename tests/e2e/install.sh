#!/usr/bin/env bash
# cmake --install into a scratch prefix: the installed programs run and answer their
# command lines, the manual pages render, the desktop entry is valid and names an
# installed program, icon and file type, the icons have their sizes and the licences are
# there.
source "$(dirname "$0")/lib/common.bash"
: "${BUILD_DIR:?BUILD_DIR must name the build directory}"
: "${DEMO:?DEMO must name crewdesk-demo}"
cmake_command=${CMAKE:-cmake}
source_dir=$(cd "$TEST_DATA/../.." && pwd)
prefix="$scratch/prefix"

"$cmake_command" --install "$BUILD_DIR" --prefix "$prefix" >install.log 2>&1 ||
    { cat install.log; fail "cmake --install failed"; finish; }

bin="$prefix/bin"
share="$prefix/share"
for program in crewdesk-replay crewdesk-demo; do
    [[ -x "$bin/$program" ]] || fail "$program is not installed in bin/"
done

# The editor answers --help and --version without a display, and refuses the rest.
if [[ -n "${WINDOW:-}" ]]; then
    [[ -x "$bin/crewdesk" ]] || fail "crewdesk is not installed in bin/"
    version=$(env -u DISPLAY -u WAYLAND_DISPLAY "$bin/crewdesk" --version) ||
        fail "crewdesk --version failed"
    [[ "$version" =~ ^crewdesk\ [0-9]+\.[0-9]+\.[0-9]+$ ]] ||
        fail "crewdesk --version printed [$version]"
    env -u DISPLAY -u WAYLAND_DISPLAY "$bin/crewdesk" --help >help.txt ||
        fail "crewdesk --help failed"
    expect_equal "first line of --help" \
        "usage: crewdesk [-h | --help | -V | --version] [DIRECTORY | FILE.BSG]" "$(head -1 help.txt)"
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY "$bin/crewdesk" DEMO >usage.out 2>usage.err || status=$?
    expect_equal "exit status for a missing path" 2 "$status"
    [[ ! -s usage.out ]] || fail "a usage error printed to standard output"
    expect_equal "the message for a missing path" "crewdesk: DEMO: no such file or directory" \
        "$(cat usage.err)"
else
    version="crewdesk $(sed -n 's/^project(crewdesk VERSION \([0-9.]*\).*/\1/p' \
        "$source_dir/CMakeLists.txt")"
fi

# The installed tools make and show the demo campaign.
mkdir demo
"$bin/crewdesk-demo" demo || fail "the installed crewdesk-demo failed"
(cd demo && "$bin/crewdesk-replay" --keys ' demo{Enter}' --text ../header.txt >/dev/null) ||
    fail "the installed crewdesk-replay failed"
diff -u "$TEST_DATA/demo_header.txt" <(head -8 header.txt) ||
    fail "the installed programs show another header"

# The manual pages render without warnings and carry the program's version.
for name in crewdesk crewdesk-replay crewdesk-demo; do
    page="$share/man/man6/$name.6.gz"
    if [[ ! -f "$page" ]]; then
        fail "no manual page $name.6.gz in share/man/man6"
    elif command -v groff >/dev/null 2>&1; then
        gzip -dc "$page" | groff -man -Tutf8 -P-cbou -ww >page.txt 2>page.warnings ||
            fail "groff cannot render $name.6"
        [[ ! -s page.warnings ]] || fail "groff warns about $name.6: $(cat page.warnings)"
        for heading in NAME SYNOPSIS DESCRIPTION "EXIT STATUS"; do
            grep -q "^$heading" page.txt || fail "$name.6 has no $heading section"
        done
        grep -qF "$version" page.txt || fail "$name.6 is not for $version"
        [[ $name != crewdesk ]] || grep -q "^KEYS" page.txt || fail "crewdesk.6 has no KEYS"
    else
        echo "groff is not installed: the manual pages are only checked to be there"
    fi
done

# The desktop entry: valid, started without a terminal, naming what is installed.
entry="$share/applications/crewdesk.desktop"
if [[ ! -f "$entry" ]]; then
    fail "no desktop entry in share/applications"
else
    if command -v desktop-file-validate >/dev/null 2>&1; then
        desktop-file-validate "$entry" >validate.txt 2>&1 || fail "invalid entry: $(cat validate.txt)"
    else
        echo "desktop-file-validate is not installed: the desktop entry is not validated"
    fi
    python3 - "$entry" "$bin" "$share" <<'PY' || fail "the desktop entry is not right"
import os
import re
import sys

entry, bin_dir, share = sys.argv[1:4]
lines = open(entry, encoding="utf-8").read().splitlines()
if lines[0] != "[Desktop Entry]":
    sys.exit("the entry does not start with [Desktop Entry]")
keys = {}
for number, line in enumerate(lines[1:], 2):
    if not line or line.startswith("#"):
        continue
    match = re.fullmatch(r"([A-Za-z0-9-]+)=(.*)", line)
    if not match:
        sys.exit("line %d is not KEY=VALUE: %s" % (number, line))
    if match.group(1) in keys:
        sys.exit("%s is given twice" % match.group(1))
    keys[match.group(1)] = match.group(2)
expected = {"Type": "Application", "Terminal": "false", "Categories": "Game;",
            "MimeType": "application/x-b17-campaign;"}
for key, value in expected.items():
    if keys.get(key) != value:
        sys.exit("%s is %r, not %r" % (key, keys.get(key), value))
exec_line = keys.get("Exec", "").split()
if exec_line[1:] != ["%f"]:
    sys.exit("Exec does not take the file opened with it: %r" % keys.get("Exec"))
program = exec_line[0] if exec_line else ""
if not os.access(os.path.join(bin_dir, program), os.X_OK):
    sys.exit("Exec names %r, which is not installed" % program)
icon = os.path.join(share, "icons/hicolor/64x64/apps", keys.get("Icon", "") + ".png")
if not os.path.isfile(icon):
    sys.exit("Icon names %r, which is not installed" % keys.get("Icon"))
mime = os.path.join(share, "mime/packages/crewdesk.xml")
if 'type="%s"' % keys["MimeType"].rstrip(";") not in open(mime, encoding="utf-8").read():
    sys.exit("the entry's file type is not the installed one")
PY
fi

# The icon the program's pictures drew, at every size of the icon theme.
for size in 16 32 48 64 128 256; do
    icon="$share/icons/hicolor/${size}x${size}/apps/crewdesk.png"
    if [[ ! -f "$icon" ]]; then
        fail "no icon in share/icons/hicolor/${size}x${size}/apps"
        continue
    fi
    python3 - "$icon" "$size" <<'PY' || fail "the icon is not a ${size}x${size} PNG"
import struct
import sys

data = open(sys.argv[1], "rb").read()
if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
    sys.exit("not a PNG")
width, height = struct.unpack(">II", data[16:24])
if (width, height) != (int(sys.argv[2]),) * 2:
    sys.exit("%dx%d" % (width, height))
PY
done

# The software centres' entry and the file type.
ls "$share"/metainfo/*.metainfo.xml >/dev/null 2>&1 || fail "no software centres' entry"
[[ -f "$share/mime/packages/crewdesk.xml" ]] || fail "no file type in share/mime/packages"

# The licences, as they stand in the source.
for licence in LICENSE src/core/font_glyphs.LICENSE; do
    installed="$share/doc/crewdesk/${licence##*/}"
    cmp -s "$source_dir/$licence" "$installed" || fail "$licence is not installed as $installed"
done

finish
