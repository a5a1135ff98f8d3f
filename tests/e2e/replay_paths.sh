#!/usr/bin/env bash
# crewdesk-replay started with a path, as crewdesk is: a save file named absolutely or
# relatively, or through a symbolic link, opens after the title in its own directory (the
# title names it, the save leaves its backup beside it); a directory is worked in; what is
# neither, or a second path, is refused with status 2 before anything runs.
source "$(dirname "$0")/lib/common.bash"
: "${DEMO:?DEMO must name crewdesk-demo}"

mkdir b17 elsewhere links
"$DEMO" . >/dev/null
mv DEMO.BSG demo.orig
ln -s ../b17/CAMP1.BSG links/LINKED.BSG

# opens WHAT PATH [KEYS]: CAMP1.BSG in b17/, the replay started in elsewhere/ with PATH.
opens() {
    local what=$1 path=$2 keys=${3:-' {Right}+{F10}'}
    rm -f b17/*.BSG events.txt
    cp demo.orig b17/CAMP1.BSG
    (cd elsewhere && replay "$keys" --events ../events.txt "$path" >/dev/null) ||
        { fail "$what ($path): the replay failed"; return; }
    expect_equal "$what: the title" 'title CREWDESK - CAMP1.BSG' "$(grep -m1 '^title ' events.txt)"
    expect_equal "$what: the directory" 'CAMP1.BSG CAMP}.BSG' "$(ls b17 | LC_ALL=C sort | tr '\n' ' ' | sed 's/ $//')"
    cmp -s demo.orig 'b17/CAMP}.BSG' || fail "$what: the backup is not the campaign"
    cmp -s demo.orig b17/CAMP1.BSG && fail "$what: nothing saved"
    [[ -z $(ls elsewhere) ]] || fail "$what: files left where the replay started: $(ls elsewhere)"
}

opens "relative" ../b17/CAMP1.BSG
opens "absolute" "$scratch/b17/CAMP1.BSG"
opens "through a link" ../links/LINKED.BSG
opens "a directory" ../b17 ' CAMP1{Enter}{Right}+{F10}'
[[ -L links/LINKED.BSG ]] || fail "the link was replaced"

# refused WHAT EXPECTED-ERROR ARGUMENT...: status 2, the reason, nothing run.
refused() {
    local what=$1 expected=$2
    shift 2
    local status=0
    (cd elsewhere && XDG_STATE_HOME=$(fresh_state) "$REPLAY" --keys ' ' "$@") >out.txt 2>err.txt ||
        status=$?
    expect_equal "$what: status" 2 "$status"
    expect_equal "$what: the reason" "$expected" "$(head -1 err.txt)"
    [[ ! -s out.txt ]] || fail "$what: it ran: $(cat out.txt)"
}
touch b17/NOTES.TXT
refused "another kind of file" "crewdesk-replay: ../b17/NOTES.TXT: not a directory or a *.BSG file" \
    ../b17/NOTES.TXT
refused "nothing there" "crewdesk-replay: ../b17/NONE.BSG: no such file or directory" ../b17/NONE.BSG
refused "two paths" "crewdesk-replay: one directory or save file at most" ../b17 ../b17

finish
