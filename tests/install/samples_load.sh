#!/bin/sh
# Every sample city file loads at start-up with all its records, and the
# working screen comes up with it.
. "$(dirname "$0")/lib.sh"
n=0
for f in "$SOURCE"/data/cities/*.CTY; do
    name=$(basename "$f")
    run=$WORK/${name%.CTY}
    mkdir -p "$run"
    cp "$f" "$run/"
    load_script "$run/load.sws" "$(city_count_of "$f")"
    (cd "$run" && expect_status 0 env SHORTWAY_SCRIPT=load.sws "$BUILD/shortway" "$name") || exit 1
    [ -f "$run/${name%.CTY}.t10" ] || fail "$name: no Top Ten file written"
    n=$((n + 1))
done
[ $n -ge 2 ] || fail "only $n sample city files"
echo "$n sample city files load"
