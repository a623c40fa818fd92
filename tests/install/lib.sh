# Helpers of the install tests; sourced. Each test gets its build folder
# and a work folder of its own as its first two arguments.
set -u
BUILD=$(cd "$1" && pwd)
WORK=$2
SOURCE=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf "$WORK"
mkdir -p "$WORK"
WORK=$(cd "$WORK" && pwd)

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A script that checks the title counts COUNT cities read from a file, then
# begins, waits for the working screen and leaves with Q.
load_script() {
    cat > "$1" <<EOS
wait 2
expect mode text
expect text 23 33 "Cities read: $(printf '%3d' "$2")"
key Enter
wait 8
expect mode graphics
key q
wait 4
EOS
}

# A script that begins with the built-in set and leaves with Q.
begin_quit_script() {
    printf 'wait 1.5\nkey Enter\nwait 8\nexpect mode graphics\nkey q\nwait 4\n' > "$1"
}

# Number of records in a city file: one a line.
city_count_of() {
    awk 'END { print NR }' "$1"
}

# Runs a command, expecting exit status $1.
expect_status() {
    want=$1
    shift
    "$@" > "$WORK/out.txt" 2>&1
    got=$?
    [ "$got" -eq "$want" ] || { cat "$WORK/out.txt" >&2; fail "$* ended with status $got, expected $want"; }
}
