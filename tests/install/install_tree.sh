#!/bin/sh
# cmake --install puts every file where a Debian desktop expects it, and the
# installed launcher and program run from the install tree.
. "$(dirname "$0")/lib.sh"
root=$WORK/root
cmake --install "$BUILD" --prefix "$root/usr" > "$WORK/install.txt" 2>&1 || { cat "$WORK/install.txt"; fail "cmake --install failed"; }
. "$(dirname "$0")/installed_files.sh"
check_installed_files "$root/usr" "$root/usr"

# The installed launcher copies the installed samples and runs the
# installed program in the data folder.
begin_quit_script "$WORK/begin.sws"
mkdir -p "$WORK/start"
(cd "$WORK/start" && expect_status 0 env XDG_DATA_HOME="$WORK/xdg" SHORTWAY_SCRIPT="$WORK/begin.sws" \
    "$root/usr/games/shortway-launcher") || exit 1
for f in "$SOURCE"/data/cities/*.CTY; do
    cmp "$f" "$WORK/xdg/shortway/$(basename "$f")" || fail "$(basename "$f") not copied from the install tree"
done
[ -f "$WORK/xdg/shortway/default.t10" ] || fail "the installed program did not run in the data folder"
echo "install tree checks passed"
