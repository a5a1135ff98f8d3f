#!/usr/bin/env bash
# cpack makes the .deb and the .tar.gz of the build: the .deb holds what an installation
# needs (the programs stripped, the manual pages, the desktop entry with its file type
# and icons, the software centres' entry, the licences) and nothing else, depends on
# the libraries its programs link as dpkg-shlibdeps finds them, and lintian finds no
# error in it; the .tar.gz holds the same files. The desktop entry, the software
# centres' entry and the file type pass their own validators. Installing it on a fresh
# system is scripts/package-check.sh, which scripts/fresh-check.sh runs.
source "$(dirname "$0")/lib/common.bash"
: "${BUILD_DIR:?BUILD_DIR must name the build directory}"
cmake_command=${CMAKE:-cmake}
cpack_command=$(dirname "$cmake_command")/cpack
[[ -x $cpack_command ]] || cpack_command=cpack

for tool in dpkg-deb dpkg-shlibdeps file lintian desktop-file-validate appstreamcli \
    update-mime-database; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "skipped: $tool is not installed (scripts/install-deps.sh --test installs it)"
        exit 77
    fi
done

"$cpack_command" --config "$BUILD_DIR/CPackConfig.cmake" -G "DEB;TGZ" -B "$scratch/packages" \
    >cpack.log 2>&1 || { cat cpack.log; fail "cpack failed"; finish; }
debs=("$scratch"/packages/crewdesk_*.deb)
tgzs=("$scratch"/packages/crewdesk-*.tar.gz)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || { fail "cpack made no .deb"; finish; }
[[ ${#tgzs[@]} -eq 1 && -f ${tgzs[0]} ]] || { fail "cpack made no .tar.gz"; finish; }
deb=${debs[0]}

# What an installation needs, and nothing else.
expected_files=(
    usr/bin/crewdesk usr/bin/crewdesk-demo usr/bin/crewdesk-replay
    usr/share/applications/crewdesk.desktop
    usr/share/doc/crewdesk/LICENSE usr/share/doc/crewdesk/changelog.gz
    usr/share/doc/crewdesk/copyright usr/share/doc/crewdesk/font_glyphs.LICENSE
    usr/share/man/man6/crewdesk.6.gz usr/share/man/man6/crewdesk-demo.6.gz
    usr/share/man/man6/crewdesk-replay.6.gz
    usr/share/mime/packages/crewdesk.xml
)
for size in 16 32 48 64 128 256; do
    expected_files+=("usr/share/icons/hicolor/${size}x${size}/apps/crewdesk.png")
done
dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./||' | sort >deb.files
mapfile -t metainfo < <(grep '^usr/share/metainfo/.*\.metainfo\.xml$' deb.files)
[[ ${#metainfo[@]} -eq 1 ]] || fail "not one software centres' entry: ${metainfo[*]}"
printf '%s\n' "${expected_files[@]}" "${metainfo[@]}" | sort >expected.files
diff -u expected.files deb.files || fail "the .deb does not hold exactly the installation's files"
tar -tzf "${tgzs[0]}" | grep -v '/$' | sed 's|^[^/]*/||' | sort >tgz.files
sed 's|^usr/||' deb.files | diff -u - tgz.files || fail "the .tar.gz holds other files"

mkdir tree
dpkg-deb -x "$deb" tree
for program in crewdesk crewdesk-demo crewdesk-replay; do
    description=$(file -b "tree/usr/bin/$program")
    [[ $description == *ELF* && $description == *", stripped"* ]] ||
        fail "$program is not a stripped program: $description"
done

# The dependencies, computed from the programs: the C and C++ runtimes and SDL, each
# with a version.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libstdc++6 libsdl2-2.0-0; do
    [[ ", $depends" == *", $library (>= "* ]] || fail "Depends has no versioned $library: [$depends]"
done
expect_equal "the package's name" crewdesk "$(dpkg-deb -f "$deb" Package)"
expect_equal "the package's version" \
    "$(sed -n 's/^project(crewdesk VERSION \([0-9.]*\).*/\1/p' "$TEST_DATA/../../CMakeLists.txt")" \
    "$(dpkg-deb -f "$deb" Version)"

# lintian: no error (what else it says is shown, not counted). It ends with 1 when it
# finds errors and with 2 when it cannot check the package at all.
status=0
lintian --tag-display-limit 0 "$deb" >lintian.txt 2>&1 || status=$?
grep -v 'running with root privileges' lintian.txt || true
[[ $status -ne 2 ]] || fail "lintian could not check the package"
[[ $status -eq 0 ]] && ! grep -q '^E: ' lintian.txt || fail "lintian reports errors"

desktop-file-validate tree/usr/share/applications/crewdesk.desktop >validate.txt 2>&1 ||
    fail "the desktop entry is invalid: $(cat validate.txt)"
[[ ! -s validate.txt ]] || fail "desktop-file-validate says: $(cat validate.txt)"
appstreamcli validate --no-net "tree/${metainfo[0]}" >appstream.txt 2>&1 ||
    fail "the software centres' entry is invalid: $(cat appstream.txt)"
! grep -q '^[EW]: ' appstream.txt || fail "appstreamcli warns: $(cat appstream.txt)"

# The file type: a database made of the package's file knows *.BSG in any case.
update-mime-database tree/usr/share/mime >mime.txt 2>&1 || fail "update-mime-database: $(cat mime.txt)"
grep -qx '50:application/x-b17-campaign:\*\.bsg' tree/usr/share/mime/globs2 ||
    fail "the file type's glob is not *.bsg: $(cat tree/usr/share/mime/globs2)"
grep -q 'case-sensitive' tree/usr/share/mime/packages/crewdesk.xml &&
    fail "the glob must match in any case"
grep -qx 'application/x-b17-campaign:crewdesk' tree/usr/share/mime/generic-icons tree/usr/share/mime/icons 2>/dev/null ||
    fail "the file type does not show the program's icon"
grep -q '^MimeType=application/x-b17-campaign;$' tree/usr/share/applications/crewdesk.desktop ||
    fail "the desktop entry does not open the file type"

finish
