#!/usr/bin/env bash
# Records what every scenario script produces, and compares two recordings,
# so that a change meant to keep behaviour can be shown to keep it byte for
# byte.
#
#   tools/record-scenarios.sh record PROGRAM DIR   run every script, record into DIR
#   tools/record-scenarios.sh compare DIR_A DIR_B  report every byte difference
#
# record runs each script of tests/scenarios/*.sws and tests/determinism/*.sws
# with PROGRAM (the built shortway) in a fresh working directory, honouring
# the script's "# args:", "# env:" and "# fixture:" header lines as CTest
# does. For script NAME it keeps, under DIR/NAME/:
#   files/   the working directory afterwards: every snapshot (snap X.png)
#            and every file the program wrote, plus the fixtures it was given
#   status   the exit status;  stdout, stderr   what the program printed
# Inherited SHORTWAY_* variables are cleared, and unless the script says
# otherwise the printer is the file PRINTER.OUT in the working directory, so
# that printed bytes are recorded and no real printer is involved. A script
# that runs longer than 120 s is stopped (status 124). DIR must not exist; it
# appears only once every script has been recorded.
#
# compare lists the scripts and files found in one recording only, and for
# every file present in both whose bytes differ, the first differing byte
# (and for status/stdout/stderr the lines). It exits 0 when the two are
# identical, 1 when they differ, 2 on a usage or file error.
#
# Typical use: record with the build before a change, record with the build
# after it, compare the two.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

usage() {
    grep '^#   tools/record-scenarios.sh' "${BASH_SOURCE[0]}" | sed 's/^# *//' >&2
    exit 2
}

# One script: header lines, working directory, run, results.
record_one() {
    local program=$1 script=$2 dest=$3
    local work=$dest/files
    mkdir -p "$work"
    cp "$script" "$dest/script.sws"
    local -a args=() envs=()
    local line
    while IFS= read -r line; do
        case $line in
        "# args: "*) read -r -a args <<<"${line#\# args: }" ;;
        "# env: "*) envs+=("${line#\# env: }") ;;
        "# fixture: "*) cp "$(dirname "$script")/../fixtures/${line#\# fixture: }" "$work/" ;;
        esac
    done < <(head -n 8 "$script")
    local rc=0
    (
        cd "$work"
        for v in $(compgen -e); do
            case $v in SHORTWAY_*) unset "$v" ;; esac
        done
        export SHORTWAY_PRINTER=file:PRINTER.OUT
        for e in ${envs[@]+"${envs[@]}"}; do export "${e?}"; done
        # the script is named by a path relative to the working directory,
        # so messages that name it read the same in every recording
        export SHORTWAY_SCRIPT=../script.sws
        exec timeout 120 "$program" ${args[@]+"${args[@]}"} >../stdout 2>../stderr
    ) || rc=$?
    echo "$rc" >"$dest/status"
}

record() {
    [ $# -eq 2 ] || usage
    local program out
    program=$(realpath -e "$1") || { echo "no program $1" >&2; exit 2; }
    [ -x "$program" ] || { echo "$program is not executable" >&2; exit 2; }
    out=$2
    if [ -e "$out" ]; then echo "$out exists already; give a new folder" >&2; exit 2; fi
    local partial
    partial=$(mktemp -d "${out%/}.partial.XXXXXX") || exit 2
    trap 'rm -rf "$partial"' EXIT
    local n=0 script name
    for script in "$here"/tests/scenarios/*.sws "$here"/tests/determinism/*.sws; do
        name=$(basename "$script" .sws)
        [ "$(dirname "$script")" = "$here/tests/determinism" ] && name=determinism.$name
        if [ -e "$partial/$name" ]; then echo "two scripts named $name" >&2; exit 2; fi
        record_one "$program" "$script" "$partial/$name"
        n=$((n + 1))
    done
    mv -T "$partial" "$out"
    trap - EXIT
    echo "recorded $n scripts in $out"
}

compare() {
    [ $# -eq 2 ] || usage
    local a=${1%/} b=${2%/}
    [ -d "$a" ] || { echo "no recording $a" >&2; exit 2; }
    [ -d "$b" ] || { echo "no recording $b" >&2; exit 2; }
    local differences=0 files=0 path
    while IFS= read -r path; do
        if [ ! -e "$a/$path" ]; then
            echo "only in $b: $path"
            differences=$((differences + 1))
        elif [ ! -e "$b/$path" ]; then
            echo "only in $a: $path"
            differences=$((differences + 1))
        elif [ -d "$a/$path" ] || [ -d "$b/$path" ]; then
            if [ ! -d "$a/$path" ] || [ ! -d "$b/$path" ]; then
                echo "a folder in one recording, a file in the other: $path"
                differences=$((differences + 1))
            fi
        else
            files=$((files + 1))
            local rc=0
            cmp -s "$a/$path" "$b/$path" || rc=$?
            if [ $rc -eq 1 ]; then
                differences=$((differences + 1))
                echo "differs: $path ($(cmp "$a/$path" "$b/$path" 2>&1 | sed 's/^[^ ]* [^ ]* //'))"
                case $path in
                */status | */stdout | */stderr)
                    diff "$a/$path" "$b/$path" | head -n 20 | sed 's/^/    /' || true ;;
                esac
            elif [ $rc -ne 0 ]; then
                echo "cannot compare $path" >&2
                exit 2
            fi
        fi
    done < <({ (cd "$a" && find . -mindepth 1 -printf '%P\n') && (cd "$b" && find . -mindepth 1 -printf '%P\n'); } | sort -u)
    if [ $differences -eq 0 ]; then
        echo "identical: $files files"
        exit 0
    fi
    echo "$differences differences"
    exit 1
}

case ${1-} in
record) shift; record "$@" ;;
compare) shift; compare "$@" ;;
*) usage ;;
esac
