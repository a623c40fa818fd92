#!/bin/sh
# The launcher creates the data folder and copies in every sample it lacks,
# never over a user's file, runs the program there, finds a city file named relative
# to where it was started, and fails cleanly when it cannot set up.
. "$(dirname "$0")/lib.sh"
launcher=$BUILD/shortway-launcher
start=$WORK/start
mkdir -p "$start"
begin_quit_script "$WORK/begin.sws"
export SHORTWAY_SCRIPT="$WORK/begin.sws"

# First run: the folder is made under XDG_DATA_HOME with every sample.
export XDG_DATA_HOME="$WORK/xdg"
data=$XDG_DATA_HOME/shortway
(cd "$start" && expect_status 0 "$launcher") || exit 1
for f in "$SOURCE"/data/cities/*.CTY; do
    cmp "$f" "$data/$(basename "$f")" || fail "$(basename "$f") not copied to $data"
done
[ -f "$data/default.t10" ] || fail "the program did not run in $data"
[ ! -e "$start/default.t10" ] || fail "the program wrote into the folder it was started from"

# Later runs copy each sample the folder lacks (one added by an update, or
# removed) and never touch the user's own files of a sample's name.
rm "$data/EUROPE.CTY"
printf 'mine\n' > "$data/AFRICA.CTY"
rm "$data/BIGCITY.CTY"
ln -s "$SOURCE/tests/fixtures/FEW.CTY" "$data/BIGCITY.CTY"
(cd "$start" && expect_status 0 "$launcher") || exit 1
cmp "$SOURCE/data/cities/EUROPE.CTY" "$data/EUROPE.CTY" || fail "a missing sample was not copied on a later run"
[ "$(cat "$data/AFRICA.CTY")" = mine ] || fail "the user's AFRICA.CTY was replaced"
[ "$(readlink "$data/BIGCITY.CTY")" = "$SOURCE/tests/fixtures/FEW.CTY" ] || fail "the user's link BIGCITY.CTY was replaced"
[ -z "$(ls -A "$data" | grep '\.part')" ] || fail "a partial copy was left behind"
rm "$data/BIGCITY.CTY"
cp "$SOURCE/data/cities/AFRICA.CTY" "$data/AFRICA.CTY"

# A city file named relative to the start folder, with or without .CTY.
cp "$SOURCE/tests/fixtures/SEAPORT.CTY" "$start/PORTS.CTY"
load_script "$WORK/ports.sws" 12
for arg in PORTS.CTY PORTS ./PORTS.CTY; do
    (cd "$start" && expect_status 0 env SHORTWAY_SCRIPT="$WORK/ports.sws" "$launcher" "$arg") || exit 1
done
[ -f "$data/PORTS.t10" ] || fail "the Top Ten of PORTS.CTY is not in $data"
[ ! -e "$start/PORTS.t10" ] || fail "the Top Ten of PORTS.CTY was written beside it"
# ... but never over a different file of the same name in the data folder.
cp "$SOURCE/tests/fixtures/FEW.CTY" "$start/AFRICA.CTY"
(cd "$start" && expect_status 2 "$launcher" AFRICA.CTY) || exit 1
grep -q "already holds a different AFRICA.CTY" "$WORK/out.txt" || fail "no message for a clashing city file"
cmp -s "$SOURCE/data/cities/AFRICA.CTY" "$data/AFRICA.CTY" || fail "the data folder's AFRICA.CTY was replaced"

# Without XDG_DATA_HOME (or with a relative one) the folder is under HOME.
unset XDG_DATA_HOME
(cd "$start" && expect_status 0 env HOME="$WORK/home" "$launcher") || exit 1
[ -f "$WORK/home/.local/share/shortway/BIGCITY.CTY" ] || fail "no data folder under HOME"
(cd "$start" && expect_status 0 env HOME="$WORK/home2" XDG_DATA_HOME=relative "$launcher") || exit 1
[ -d "$WORK/home2/.local/share/shortway" ] || fail "a relative XDG_DATA_HOME was used"

# A data folder that cannot be made: status 2, a message, nothing left.
touch "$WORK/file"
(cd "$start" && expect_status 2 env XDG_DATA_HOME="$WORK/file/sub" "$launcher") || exit 1
grep -q "shortway-launcher: cannot create" "$WORK/out.txt" || fail "no message when the folder cannot be made"
echo "launcher checks passed"
