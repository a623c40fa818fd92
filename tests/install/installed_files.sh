# Sourced by the install and package tests: the files of an installation
# found under $1 for the prefix $2, and a headless run of its program with a
# sample.
check_installed_files() {
    usr=$1
    prefix=$2
    for f in games/shortway games/shortway-launcher \
        share/applications/io.github.shortway.ShortWay.desktop \
        share/metainfo/io.github.shortway.ShortWay.metainfo.xml \
        share/icons/hicolor/scalable/apps/shortway.svg \
        share/man/man6/shortway.6.gz share/man/man6/shortway-launcher.6.gz \
        share/doc/shortway/README.md share/doc/shortway/SOURCES.md \
        share/doc/shortway/copyright share/doc/shortway/changelog.gz; do
        [ -f "$usr/$f" ] || fail "$f is not installed"
    done
    for size in 16 24 32 48 64 128 256; do
        [ -f "$usr/share/icons/hicolor/${size}x$size/apps/shortway.png" ] || fail "no $size-pixel icon"
    done
    [ -x "$usr/games/shortway" ] && [ -x "$usr/games/shortway-launcher" ] || fail "the programs are not executable"
    for f in "$SOURCE"/data/cities/*.CTY; do
        cmp "$f" "$usr/share/shortway/$(basename "$f")" || fail "$(basename "$f") is not installed"
    done
    desktop=$usr/share/applications/io.github.shortway.ShortWay.desktop
    grep -qx "Exec=$prefix/games/shortway-launcher" "$desktop" ||
        fail "the desktop entry does not start the launcher by its installed path: $(grep ^Exec= "$desktop")"
    # The window's class is the application ID, as the entry says.
    id=$(sed -n 's|.*<id>\(.*\)</id>.*|\1|p' "$usr/share/metainfo/io.github.shortway.ShortWay.metainfo.xml")
    grep -qx "StartupWMClass=$id" "$desktop" || fail "the desktop entry's StartupWMClass is not $id"
    grep -q "SDL_VIDEO_X11_WMCLASS" "$usr/games/shortway" && grep -q "$id" "$usr/games/shortway" ||
        fail "the program does not name its window's class $id"

    run=$WORK/run
    mkdir -p "$run"
    cp "$usr/share/shortway/BIGCITY.CTY" "$run/"
    load_script "$run/load.sws" "$(city_count_of "$run/BIGCITY.CTY")"
    (cd "$run" && expect_status 0 env SHORTWAY_SCRIPT=load.sws "$usr/games/shortway" BIGCITY) || exit 1
}
