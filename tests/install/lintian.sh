#!/bin/sh
# The .deb as make package builds it (a Release build with the hardening
# flags) passes lintian without an error or a warning.
. "$(dirname "$0")/lib.sh"
command -v lintian > /dev/null || {
    echo "SKIP: lintian is not installed (tools/install-deps.sh test installs it)"
    exit 77
}
build=$WORK/release
run_logged() {
    log=$1
    shift
    "$@" > "$WORK/$log" 2>&1 || { cat "$WORK/$log"; fail "$* failed"; }
}
run_logged configure.txt cmake -S "$SOURCE" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DSHORTWAY_TESTS=OFF -DSHORTWAY_BENCH=OFF
run_logged build.txt cmake --build "$build" -j 2
run_logged cpack.txt sh -c 'cd "$1" && cpack -G DEB -B "$2"' sh "$build" "$WORK/pkg"
deb=$(ls "$WORK"/pkg/shortway_*.deb 2>/dev/null)
[ -n "$deb" ] && [ "$(echo "$deb" | wc -l)" -eq 1 ] || fail "no single .deb in $WORK/pkg"
lintian --info --display-info --pedantic --fail-on error,warning "$deb" > "$WORK/lintian.txt" 2>&1
status=$?
grep -v '^running with root privileges' "$WORK/lintian.txt"
[ $status -eq 0 ] || fail "lintian found errors or warnings in $(basename "$deb")"
echo "lintian passed $(basename "$deb")"
