#!/bin/sh
# make -C CHECKOUT start (the end of make run) from another folder finds a
# city file of ARGS relative to that folder.
. "$(dirname "$0")/lib.sh"
command -v make > /dev/null || { echo "SKIP: make is not installed"; exit 77; }
elsewhere=$WORK/elsewhere
mkdir -p "$elsewhere"
cp "$SOURCE/tests/fixtures/SEAPORT.CTY" "$elsewhere/MYSET.CTY"
load_script "$WORK/load.sws" 12
(cd "$elsewhere" && expect_status 0 env XDG_DATA_HOME="$WORK/xdg" SHORTWAY_SCRIPT="$WORK/load.sws" \
    make -s -C "$SOURCE" start RELEASE_DIR="$BUILD" ARGS=MYSET.CTY) || exit 1
[ "$(readlink "$WORK/xdg/shortway/MYSET.CTY")" = "$elsewhere/MYSET.CTY" ] ||
    fail "MYSET.CTY of the folder make was started from is not linked into the data folder"
[ -f "$WORK/xdg/shortway/MYSET.t10" ] || fail "the program did not play MYSET.CTY"
echo "make -C start found the city file"
