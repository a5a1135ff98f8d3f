#!/usr/bin/env bash
# The installer under Wine, in a prefix of its own on an X server of its own: cpack makes
# crewdesk-VERSION.msi beside the ZIP; msiexec installs it quietly for the user, putting
# the ZIP's files, byte for byte, in %LOCALAPPDATA%\Programs\CREWDESK; the .BSG file type,
# "Open with" and the entry in installed programs are in the registry; the Start menu entry
# starts the editor in the user's documents; `wine start CAMP1.BSG` opens the editor on
# that campaign; msiexec /x leaves the prefix's files and keys as they were before.
#   WINDOW (the build's crewdesk.exe), REPLAY, BUILD_DIR, CPACK and VERSION come from CTest.
# Skipped (77) without wixl, msiinfo, Wine, Xvfb, xdotool, xwd or python3.
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/../e2e/lib/x_server.bash"
source "$here/../e2e/lib/window_program.bash"
: "${BUILD_DIR:?}" "${CPACK:?}" "${VERSION:?}"
for tool in wine wineserver wixl msiinfo; do
    command -v "$tool" >/dev/null 2>&1 ||
        skip "$tool is not installed (scripts/install-deps.sh --test installs it)"
done
wine_run="$here/../../cmake/wine-run.sh"

# No menu entries or file associations on the host: Wine's bridge to the desktop is off
# (wine-run.sh turns it off too).
export WINEPREFIX="$work/wine-prefix"
export WINEDEBUG=-all LANG=C.UTF-8 LC_ALL=C.UTF-8
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
stop_wine() {
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
}
trap 'stop_wine; cleanup' EXIT

# ------------------------------------------------------------ the packages, the prefix

(cd "$BUILD_DIR" && "$CPACK" -G "ZIP;External" -B "$work/packages") >"$work/cpack.log" 2>&1 ||
    fail_with_log "$work/cpack.log" "cpack failed"
msi=$work/packages/crewdesk-$VERSION.msi
zip=$work/packages/crewdesk-$VERSION-windows.zip
[ -f "$msi" ] && [ -f "$zip" ] || fail_with_log "$work/cpack.log" "cpack made no $msi or $zip"
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' \
    "$zip" "$work/zip" || fail "cannot unpack $zip"
shipped=$work/zip/crewdesk-$VERSION-windows
product=$(msiinfo export "$msi" Property | tr -d '\r' | sed -n 's/^ProductCode\t//p')
[ -n "$product" ] || fail "the installer has no ProductCode"

start_x 1024x768
"$wine_run" --boot >"$work/boot.out" 2>&1 || fail_with_log "$work/boot.out" "Wine did not start"
wineserver -w
users=$(cd "$WINEPREFIX/drive_c/users" && ls | grep -vx Public)
[ "$(echo "$users" | wc -l)" -eq 1 ] || fail "the prefix has the users [$users], not one"
profile=$WINEPREFIX/drive_c/users/$users
installed=$profile/AppData/Local/Programs/CREWDESK
shortcut="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/CREWDESK.lnk"

# snapshot OUT: every file of drive C: and every registry key with its values, once the
# Wine server has ended and written the registry out. Wine's own time stamps left out.
snapshot() {
    wineserver -w
    python3 - "$WINEPREFIX" >"$1" <<'PYTHON' || fail "cannot read the prefix $WINEPREFIX"
import os, re, sys
prefix = sys.argv[1]
for top, dirs, files in os.walk(os.path.join(prefix, "drive_c")):
    for name in sorted(dirs + files):
        print("file", os.path.relpath(os.path.join(top, name), prefix))
for hive in ("system.reg", "user.reg", "userdef.reg"):
    key = None
    for line in open(os.path.join(prefix, hive), encoding="utf-8", errors="replace"):
        line = line.rstrip("\n")
        if line.startswith("["):
            key = re.sub(r"\] \d+$", "]", line)
            print("key", hive, key)
        elif key and line and not line.startswith("#"):
            print("value", hive, key, line)
PYTHON
    sort -o "$1" "$1"
}
snapshot "$work/before.txt"

# ------------------------------------------------------------------------ the install

"$wine_run" msiexec /i "$(winepath -w "$msi" 2>/dev/null)" /qn /l*v 'C:\install.log' \
    >"$work/msiexec.out" 2>&1 || {
    cat "$WINEPREFIX/drive_c/install.log" >>"$work/msiexec.out" 2>/dev/null
    fail_with_log "$work/msiexec.out" "msiexec /i ended with status $?"
}
rm -f "$WINEPREFIX/drive_c/install.log"
snapshot "$work/installed.txt"
comm -13 "$work/before.txt" "$work/installed.txt" >"$work/added.txt"
grep -q "^file .*/Programs/CREWDESK/crewdesk.exe$" "$work/added.txt" &&
    grep -q '^key user\.reg \[Software\\\\Classes\\\\CREWDESK\.Campaign\]$' "$work/added.txt" ||
    fail "the snapshots do not see what the install added"

# The ZIP's files, nothing else, as they are in the ZIP.
[ "$(cd "$installed" 2>/dev/null && ls)" = "$(cd "$shipped" && ls)" ] ||
    fail "installed [$(ls "$installed" 2>&1 | tr '\n' ' ')], the ZIP holds [$(ls "$shipped" | tr '\n' ' ')]"
for file in "$shipped"/*; do
    cmp -s "$file" "$installed/${file##*/}" || fail "the installed ${file##*/} is not the ZIP's"
done
echo "install: the ZIP's $(ls "$shipped" | wc -l) files in $installed"

# reg_value KEY NAME: the type and data of a value ("" names the key's default value).
reg_value() {
    local found
    if [ -n "$2" ]; then
        found=$("$wine_run" reg query "$1" /v "$2" 2>/dev/null) || return 1
    else
        found=$("$wine_run" reg query "$1" /ve 2>/dev/null) || return 1
    fi
    printf '%s\n' "$found" | tr -d '\r' | sed -n 's/^    .*    \(REG_[A-Z_]*\)    \(.*\)$/\1 \2/p' | head -n 1
}
exe=$(winepath -w "$installed/crewdesk.exe" 2>/dev/null)
documents=$(winepath -w "$profile/Documents" 2>/dev/null)
classes='HKCU\Software\Classes'
uninstall='Software\Microsoft\Windows\CurrentVersion\Uninstall\'$product
# Windows lists a user's products in the installer's own store; Wine writes them for the
# machine. Either is the entry in installed programs.
arp='HKCU\'$uninstall
reg_value "$arp" DisplayName >/dev/null || arp='HKLM\'$uninstall
while IFS='|' read -r key name expected; do
    actual=$(reg_value "$key" "$name") || actual="(missing)"
    [ "$actual" = "$expected" ] || fail "$key [${name:-default}] is [$actual], not [$expected]"
done <<TABLE
$classes\\.BSG||REG_SZ CREWDESK.Campaign
$classes\\.BSG\\OpenWithProgids|CREWDESK.Campaign|REG_SZ 
$classes\\CREWDESK.Campaign||REG_SZ B-17 campaign save file
$classes\\CREWDESK.Campaign\\DefaultIcon||REG_SZ "$exe",0
$classes\\CREWDESK.Campaign\\shell\\open\\command||REG_SZ "$exe" "%1"
$classes\\Applications\\crewdesk.exe|FriendlyAppName|REG_SZ CREWDESK
$classes\\Applications\\crewdesk.exe\\SupportedTypes|.BSG|REG_SZ 
$classes\\Applications\\crewdesk.exe\\shell\\open\\command||REG_SZ "$exe" "%1"
$arp|DisplayName|REG_SZ CREWDESK
$arp|DisplayVersion|REG_SZ $VERSION
$arp|Publisher|REG_SZ The CREWDESK developers
$arp|UninstallString|REG_EXPAND_SZ MsiExec.exe /X$product
$arp|NoModify|REG_DWORD 0x1
$arp|NoRepair|REG_DWORD 0x1
TABLE
echo "registry: the .BSG type, Open with, and $arp"

# The Start menu entry: crewdesk.exe, started in the user's documents.
[ -f "$shortcut" ] || fail "no Start menu entry at $shortcut"
python3 - "$shortcut" "$exe" "$documents" <<'PYTHON' || fail "the Start menu entry is wrong"
import sys
data = open(sys.argv[1], "rb").read()
for what, path in (("the target", sys.argv[2]), ("the working directory", sys.argv[3])):
    path = path.rstrip("\\")
    if path.encode("utf-16-le") not in data and path.encode("latin-1") not in data:
        sys.exit(sys.argv[1] + " does not name " + what + ", " + path)
PYTHON

# start_window WHAT DIR ARGUMENT...: `wine start` in DIR, and the editor's window.
start_window() {
    local what=$1 dir=$2
    shift 2
    (cd "$dir" && "$wine_run" start "$@") >"$work/program.log" 2>&1 ||
        fail "wine start $* ($what) ended with status $?"
    window_id=$(timeout 30 xdotool search --sync --name '^CREWDESK' 2>/dev/null | head -n 1)
    [ -n "$window_id" ] || fail "no window named CREWDESK appeared from $what"
    xdotool windowfocus --sync "$window_id" 2>/dev/null || true
}
start_window "the Start menu entry" "$work" "$(winepath -w "$shortcut" 2>/dev/null)"
expect_title "CREWDESK"
stop_wine
echo "Start menu: the entry starts the editor"

# Windows shows the user's classes merged into HKEY_CLASSES_ROOT, where ShellExecute
# looks; Wine shows only the machine's there. Where it does, the keys the installer wrote
# are copied to the machine's classes as they are, for the time of `wine start`.
mirrored=()
if ! "$wine_run" reg query 'HKCR\.BSG' >/dev/null 2>&1; then
    for key in .BSG CREWDESK.Campaign; do
        "$wine_run" reg export "$classes\\$key" 'C:\classes.reg' /y >/dev/null 2>&1 ||
            fail "cannot export $classes\\$key"
        python3 - "$WINEPREFIX/drive_c/classes.reg" <<'PYTHON' || fail "cannot rewrite the export"
import sys
text = open(sys.argv[1], encoding="utf-16").read()
text = text.replace("[HKEY_CURRENT_USER\\Software\\Classes\\", "[HKEY_LOCAL_MACHINE\\Software\\Classes\\")
open(sys.argv[1], "w", encoding="utf-16").write(text)
PYTHON
        "$wine_run" reg import 'C:\classes.reg' >/dev/null 2>&1 || fail "cannot import $key"
        mirrored+=("HKLM\\Software\\Classes\\$key")
    done
    rm -f "$WINEPREFIX/drive_c/classes.reg"
fi

# A double-click on a campaign: the editor, after its title, on that campaign.
mkdir -p "$work/games"
(cd "$work/games" && "$wine_run" "$installed/crewdesk-demo.exe" . && mv DEMO.BSG CAMP1.BSG) \
    >"$work/demo.log" 2>&1 || fail_with_log "$work/demo.log" "the installed crewdesk-demo.exe failed"
start_window "a double-click on CAMP1.BSG" "$work/games" CAMP1.BSG
expect_title "CREWDESK"
type_keys space
expect_title "CREWDESK - CAMP1.BSG"
stop_wine
echo "file type: wine start CAMP1.BSG opens the editor on CAMP1.BSG"
for key in "${mirrored[@]}"; do
    "$wine_run" reg delete "$key" /f >/dev/null 2>&1 || fail "cannot delete the copy $key"
done

# ---------------------------------------------------------------------- the uninstall

"$wine_run" msiexec /x "$(winepath -w "$msi" 2>/dev/null)" /qn >"$work/msiexec.out" 2>&1 ||
    fail_with_log "$work/msiexec.out" "msiexec /x ended with status $?"
snapshot "$work/after.txt"
# Every file and key the install added (or value it changed) is gone again, and no file
# that was there before: Wine's own keys, which it writes again as it likes (the display's
# devices for each X server, the network cards), are not the installer's to keep as they
# were. What the Windows Installer keeps for itself whatever it installed stays, empty:
# its folders and the keys of its store (a file or a value in them is a line of its own,
# which this does not match). A fresh Windows has them before any installation.
own='^key user\.reg \[Software\\\\Microsoft\\\\Installer\\\\(Features|Products|UpgradeCodes)\]$'
own+='|^key system\.reg \[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Installer\\\\(UpgradeCodes|UserData\\\\S-[-0-9]*\\\\(Components|Products))\]$'
own+='|^file drive_c/(windows/Installer|users/[^/]*/AppData/Roaming/Microsoft/Installer)$'
# Wine's: the keys where it records the host's menu entries and associations (its bridge
# to them is off, they stay empty), and the display's devices.
own+='|^key user\.reg \[Software\\\\Wine\\\\(FileOpenAssociations|MenuFiles)\]$'
own+='|^(key|value) system\.reg \[System\\\\CurrentControlSet\\\\Control\\\\(Class|Video)\\\\'
# The user's own: what the editor keeps of the campaign it opened (its history of
# versions, in %LOCALAPPDATA%\CREWDESK\), which stays as the campaigns do.
users_own='^file drive_c/users/[^/]*/AppData/Local/CREWDESK(/.*)?$'
left=$(comm -12 "$work/added.txt" "$work/after.txt" | grep -Ev "$own")
new=$(comm -13 "$work/before.txt" "$work/after.txt" | grep '^file ' | grep -Ev "$own" |
    grep -Ev "$users_own")
gone=$(comm -23 "$work/before.txt" "$work/after.txt" | grep '^file ')
[ -z "$left$new$gone" ] || fail "the uninstall left [$left$new] and took [$gone]"
[ ! -e "$installed" ] || fail "the uninstall left $installed"
echo "uninstall: no file and no key left behind"
