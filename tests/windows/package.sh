#!/usr/bin/env bash
# The release a player unpacks: cpack's crewdesk-VERSION-windows.zip holds the three
# programs, the read-me and the licences, and nothing else; each program imports only
# DLLs every Windows has, carries the icon and the version block, and starts under Wine.
#   BUILD_DIR CPACK OBJDUMP VERSION WINE_RUN come from CTest.
set -euo pipefail
: "${BUILD_DIR:?}" "${CPACK:?}" "${OBJDUMP:?}" "${VERSION:?}" "${WINE_RUN:?}"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

(cd "$BUILD_DIR" && "$CPACK" -G ZIP -B "$scratch/packages" >"$scratch/cpack.log" 2>&1) || {
    cat "$scratch/cpack.log" >&2
    exit 1
}
zip=$scratch/packages/crewdesk-$VERSION-windows.zip
[[ -f $zip ]] || { echo "no $zip:" >&2; cat "$scratch/cpack.log" >&2; exit 1; }

top=crewdesk-$VERSION-windows
python3 - "$zip" "$scratch/unpacked" <<'PYTHON' >"$scratch/names.txt"
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as archive:
    for name in sorted(archive.namelist()):
        print(name)
    archive.extractall(sys.argv[2])
PYTHON
expected="$top/FONT-LICENSE.txt
$top/LICENSE.txt
$top/README.txt
$top/crewdesk-demo.exe
$top/crewdesk-replay.exe
$top/crewdesk.exe"
[[ "$(cat "$scratch/names.txt")" == "$expected" ]] ||
    fail "the ZIP holds [$(cat "$scratch/names.txt")], not [$expected]"
dir=$scratch/unpacked/$top

# Text for Notepad: every line ended by CR LF, the version named, the backups explained.
for text in README.txt LICENSE.txt FONT-LICENSE.txt; do
    [[ -s $dir/$text ]] || { fail "$text is missing or empty"; continue; }
    if grep -q $'[^\r]$' "$dir/$text" || grep -q '^$' "$dir/$text"; then
        fail "$text has a line not ended by CR LF"
    fi
done
grep -q "CREWDESK $VERSION for Windows" "$dir/README.txt" || fail "the read-me names no version"
grep -q 'CAMP}.BSG' "$dir/README.txt" || fail "the read-me does not name the backup"

# The DLLs of Windows itself, which every installation has; anything else (the compiler's
# runtime, the C++ library, winpthread, SDL) would have to be shipped beside the program.
system_dlls=" advapi32.dll comctl32.dll comdlg32.dll gdi32.dll kernel32.dll msvcrt.dll ole32.dll
 shell32.dll user32.dll winmm.dll "
for program in crewdesk crewdesk-replay crewdesk-demo; do
    exe=$dir/$program.exe
    [[ -f $exe ]] || continue
    "$OBJDUMP" -p "$exe" >"$scratch/headers.txt" || { fail "objdump cannot read $program.exe"; continue; }
    imports=$(sed -n 's/^\tDLL Name: //p' "$scratch/headers.txt" | tr 'A-Z' 'a-z' | sort -u)
    [[ -n $imports ]] || fail "$program.exe: no imports found (is it a PE file?)"
    for dll in $imports; do
        [[ $system_dlls == *" $dll "* ]] || fail "$program.exe imports $dll, which is no system DLL"
    done
    python3 - "$exe" "$VERSION" "$program" <<'PYTHON' || fail "$program.exe: resources"
import re, sys
data = open(sys.argv[1], "rb").read()
wide = lambda text: re.escape(text.encode("utf-16-le"))
# A value follows its key after the key's end and padding to a multiple of four bytes.
missing = [what for what, pattern in [
    ("the version block", wide("FileVersion") + b"(?:\0\0)+" + wide(sys.argv[2] + "\0")),
    ("its name", wide("OriginalFilename") + b"(?:\0\0)+" + wide(sys.argv[3] + ".exe\0")),
    ("the icon (PNG images)", re.escape(b"\x89PNG\r\n\x1a\n")),
] if not re.search(pattern, data)]
if missing:
    print(sys.argv[1] + " lacks " + ", ".join(missing), file=sys.stderr)
    sys.exit(1)
PYTHON
done

# The programs as shipped start and answer, with no DLL from the build beside them.
cd "$scratch"
version=$("$WINE_RUN" "$dir/crewdesk-replay.exe" --version) || fail "crewdesk-replay.exe --version failed"
[[ $version == "crewdesk-replay $VERSION" ]] || fail "crewdesk-replay.exe --version said [$version]"
version=$("$WINE_RUN" "$dir/crewdesk-demo.exe" --version) || fail "crewdesk-demo.exe --version failed"
[[ $version == "crewdesk-demo $VERSION" ]] || fail "crewdesk-demo.exe --version said [$version]"
# Their help points at the read-me beside them, the manual pages being Linux's.
for program in crewdesk-replay crewdesk-demo; do
    help=$("$WINE_RUN" "$dir/$program.exe" --help) || fail "$program.exe --help failed"
    [[ $help == *"See README.txt beside $program.exe."* && $help != *"($program)"* &&
        $help != *"(6)"* ]] || fail "$program.exe --help does not point at README.txt: [$help]"
done

if [[ $failures -ne 0 ]]; then
    echo "$failures failure(s)" >&2
    exit 1
fi
