#!/usr/bin/env bash
# Mutation check: does the fast suite notice a plausible slip? Each tests/mutations/NAME.patch
# is one small change of src/ (its first line says what the player would see); each is
# applied in turn to a scratch copy of the checkout, built, run against the fast suite and
# taken back. A mutant is caught when a test fails (the first failing test is named) or
# runs past the per-test timeout, which is how a mutant that loops for ever ends; it
# survives when the whole suite passes. A patch that no longer applies, or a mutant that
# does not build, is stale: mend or remake the patch. Not part of scripts/test.sh nor CI.
#
#   scripts/mutate.sh [NAME...]     every mutation, or the named ones
#   scripts/mutate.sh --list        the mutations, each with what it changes
#
# Exit status: 0 when every mutation was caught, 1 when any survived or went stale (or the
# unmutated suite failed, so that nothing could be judged), 2 on a usage error.
#
# The checkout is never touched: its tracked and untracked (not ignored) files, as they
# are now, are copied into build-mutate/tree/ (only those that changed since the last
# run, so the build there stays incremental), which build-mutate/build/ builds with the
# default preset's settings and the tests, without the web build. The unmutated suite runs
# first and must pass. The patch applied is always taken back, Ctrl-C included.
#
# The fast suite is the default build's ctest without the tests that need an X server or
# the packages (e2e.window_*, e2e.package, e2e.install), nor e2e.save_race, which spends a
# minute holding back system calls on three file systems (the in-memory race table,
# SaveRace.*, checks the same interleavings in a second). One run of it took 6 s here with
# -j15 (fifteen cores) and 8 to 10 s under `taskset -c 0,1` (-j2); e2e.save_kill alone takes
# 6 s of that. The whole check of 35 mutations took 8 minutes with -j15 (of 27, 7.5 minutes
# under `taskset -c 0,1`): a caught mutant costs an incremental build and the tests already
# running when the first one failed.
#
# Environment: MUTATE_JOBS (default: the number of processors) for the build and ctest,
# MUTATE_TIMEOUT (default 60) seconds per test.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
patches=$root/tests/mutations
work=$root/build-mutate
tree=$work/tree
build=$work/build
logs=$work/logs
jobs=${MUTATE_JOBS:-$(nproc)}
timeout=${MUTATE_TIMEOUT:-60}
fast_suite_excludes='^e2e[.](window_.*|package|install|save_race)$'

usage() {
    echo "usage: scripts/mutate.sh [--list | NAME...]" >&2
    exit 2
}

# What a patch changes, from its first line.
describe() {
    sed -n '1s/^# *//p' "$patches/$1.patch"
}

mapfile -t all < <(find "$patches" -maxdepth 1 -name '*.patch' -printf '%f\n' |
    sed 's/[.]patch$//' | sort)
[[ ${#all[@]} -gt 0 ]] || { echo "mutate: no patches in $patches" >&2; exit 1; }

chosen=()
for argument in "$@"; do
    case $argument in
        --list)
            [[ $# -eq 1 ]] || usage
            for name in "${all[@]}"; do
                printf '%-32s %s\n' "$name" "$(describe "$name")"
            done
            exit 0
            ;;
        -h | --help)
            sed -n '2,/^set -euo/{/^set -euo/d;s/^# \{0,1\}//;p}' "$0"
            exit 0
            ;;
        -*) usage ;;
        *)
            if [[ ! -f $patches/$argument.patch ]]; then
                echo "mutate: no mutation named $argument (scripts/mutate.sh --list)" >&2
                exit 2
            fi
            chosen+=("$argument")
            ;;
    esac
done
[[ ${#chosen[@]} -gt 0 ]] || chosen=("${all[@]}")

# git apply in the scratch tree as on plain files: the checkout's repository, above it,
# is not looked for.
patch_tree() {
    (cd "$tree" && GIT_CEILING_DIRECTORIES=$work git apply "$@")
}

applied=""
take_back() {
    if [[ -n $applied ]]; then
        if ! patch_tree -R "$patches/$applied.patch"; then
            echo "mutate: could not take $applied back; the next run copies the tree again" >&2
        fi
        applied=""
    fi
}

# The builds and the suite run in a session of their own, waited for: Ctrl-C reaches this
# shell alone, whose trap ends them and takes the patch back. In the foreground, make and
# ctest would catch it themselves and return as though the build had broken or a test had
# failed, and the shell, seeing them exit normally, would run no trap.
# run_child LOG COMMAND...: the command's output goes to LOG.
child=""
run_child() {
    local log=$1
    shift
    setsid "$@" </dev/null >"$log" 2>&1 &
    child=$!
    local status=0
    wait "$child" || status=$?
    child=""
    return "$status"
}
interrupted() {
    if [[ -n $child ]]; then
        kill -TERM -- "-$child" 2>/dev/null || true
        wait "$child" 2>/dev/null || true
        child=""
    fi
    take_back
    echo "mutate: interrupted; the tree is as it was" >&2
    exit "$1"
}
trap take_back EXIT
trap 'interrupted 130' INT
trap 'interrupted 143' TERM

# The checkout's files into the scratch tree: a file is written only when its contents
# differ, so that the build sees only what changed (a mutant taken back counts as changed
# and is built again); files gone from the checkout go from the tree.
copy_checkout() {
    mkdir -p "$tree" "$logs"
    local listed=$work/files.list present=$work/tree.list
    (cd "$root" && git ls-files -co --exclude-standard) | LC_ALL=C sort -u |
        while IFS= read -r file; do
            [[ -f $root/$file ]] && printf '%s\n' "$file"
        done >"$listed"
    while IFS= read -r file; do
        if ! cmp -s "$root/$file" "$tree/$file"; then
            mkdir -p "$(dirname "$tree/$file")"
            rm -f "$tree/$file"
            cp --preserve=mode "$root/$file" "$tree/$file"
        fi
    done <"$listed"
    (cd "$tree" && find . -type f -printf '%P\n') | LC_ALL=C sort >"$present"
    LC_ALL=C comm -13 "$listed" "$present" | while IFS= read -r file; do
        rm -f "$tree/$file"
    done
}

# The programs the fast suite runs, and nothing else: the icons are drawn at build time by
# the program's own pictures, which a mutant may break, and that is for the tests to find.
suite_targets() {
    local programs='crewdesk|crewdesk-replay|crewdesk-demo|[A-Za-z0-9_]+_tests'
    cmake --build "$build" --target help |
        sed -nE "s/^([.]{3} )?($programs)(: .*)?\$/\2/p" | sort -u
}

build_tree() {
    run_child "$1" cmake --build "$build" -j "$jobs" --target "${targets[@]}"
}

# The fast suite; stops at the first failure. The log is $1.
run_suite() {
    run_child "$1" ctest --test-dir "$build" -j "$jobs" --timeout "$timeout" --stop-on-failure \
        --no-tests=error -E "$fast_suite_excludes"
}

# "NAME STATUS" of the first test that failed, in the order they ended.
first_failure() {
    local verdicts='Failed|Timeout|Exception|Not Run'
    sed -nE "s/^ *[0-9]+\/[0-9]+ +Test +#[0-9]+: +([^ ]+) .*[*]{3}($verdicts).*/\1 \2/p" "$1" |
        head -n 1
}

seconds_since() {
    echo $((SECONDS - $1))
}

# One line of the report: the verdict, the mutation, what follows.
verdict_line() {
    printf '  %-16s %-28s %s\n' "$1" "$2" "$3"
}

started=$SECONDS
echo "mutate: copying the checkout into $tree"
copy_checkout
run_child "$logs/configure.log" \
    cmake -S "$tree" --preset default -B "$build" -DCREWDESK_BUILD_TESTS=ON \
    -DCREWDESK_WEB_BUILD= || {
    tail -20 "$logs/configure.log"
    echo "mutate: the scratch tree does not configure ($logs/configure.log)"
    exit 1
}
mapfile -t targets < <(suite_targets)
[[ ${#targets[@]} -gt 0 ]] || { echo "mutate: no test programs among the build's targets"; exit 1; }
if ! build_tree "$logs/unmutated.build.log"; then
    tail -20 "$logs/unmutated.build.log"
    echo "mutate: the unmutated tree does not build ($logs/unmutated.build.log); nothing checked"
    exit 1
fi
suite_start=$SECONDS
if ! run_suite "$logs/unmutated.test.log"; then
    grep -E '\*\*\*|FAILED|Errors while' "$logs/unmutated.test.log" | head -20
    echo "mutate: the unmutated suite fails ($logs/unmutated.test.log); nothing checked"
    exit 1
fi
tests=$(sed -nE 's/.*0 tests failed out of ([0-9]+).*/\1/p' "$logs/unmutated.test.log")
echo "mutate: unmutated: $tests tests pass in $(seconds_since "$suite_start") s;" \
    "${#chosen[@]} mutations, -j$jobs, ${timeout} s per test"

caught=0
survivors=()
stale=0
for name in "${chosen[@]}"; do
    mutant_start=$SECONDS
    patch=$patches/$name.patch
    if ! patch_tree --check "$patch" >"$logs/$name.apply.log" 2>&1; then
        verdict_line stale "$name" "the patch no longer applies ($logs/$name.apply.log)"
        stale=$((stale + 1))
        continue
    fi
    patch_tree "$patch"
    applied=$name
    if ! build_tree "$logs/$name.build.log"; then
        take_back
        verdict_line stale "$name" "does not build ($logs/$name.build.log)"
        stale=$((stale + 1))
        continue
    fi
    if run_suite "$logs/$name.test.log"; then
        take_back
        verdict_line SURVIVED "$name" "$(describe "$name")"
        survivors+=("$name")
        continue
    fi
    take_back
    read -r failed how < <(first_failure "$logs/$name.test.log") || true
    if [[ -z ${failed:-} ]]; then
        # ctest itself failed, with no test to blame: that judges nothing.
        verdict_line stale "$name" "the suite did not run ($logs/$name.test.log)"
        stale=$((stale + 1))
        continue
    fi
    verdict=caught
    [[ $how == Timeout ]] && verdict="caught (timeout)"
    verdict_line "$verdict" "$name" "by $failed ($(seconds_since "$mutant_start") s)"
    caught=$((caught + 1))
    failed=""
done

total=$SECONDS
if [[ ${#survivors[@]} -gt 0 ]]; then
    echo "Survivors (no test failed):"
    for name in "${survivors[@]}"; do
        echo "  $name: $(describe "$name")"
    done
fi
echo "mutate: ${#chosen[@]} mutations: $caught caught, ${#survivors[@]} survived, $stale stale;" \
    "$(((total - started) / 60)) min $(((total - started) % 60)) s"
[[ ${#survivors[@]} -eq 0 && $stale -eq 0 ]]
