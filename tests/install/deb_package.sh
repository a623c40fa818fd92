#!/bin/sh
# cpack builds a .deb that depends on SDL2 and libpng; unpacked into a
# temporary root its program runs headless, and its desktop entry and
# AppStream metadata pass their validators.
. "$(dirname "$0")/lib.sh"
(cd "$WORK" && cpack -G DEB --config "$BUILD/CPackConfig.cmake" -B "$WORK/pkg") > "$WORK/cpack.txt" 2>&1 ||
    { cat "$WORK/cpack.txt"; fail "cpack failed"; }
deb=$(ls "$WORK"/pkg/shortway_*.deb 2>/dev/null)
[ -n "$deb" ] && [ "$(echo "$deb" | wc -l)" -eq 1 ] || fail "no single .deb in $WORK/pkg"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
echo "$depends" | grep -q 'libsdl2-2\.0-0' || fail "the package does not depend on SDL2"
echo "$depends" | grep -q 'libpng16-16' || fail "the package does not depend on libpng"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in section games"
root=$WORK/root
dpkg -x "$deb" "$root" || fail "dpkg -x failed"
. "$(dirname "$0")/installed_files.sh"
check_installed_files "$root/usr" /usr
desktop-file-validate "$root/usr/share/applications/io.github.shortway.ShortWay.desktop" ||
    fail "desktop-file-validate rejected the desktop entry"
appstreamcli validate --no-net "$root/usr/share/metainfo/io.github.shortway.ShortWay.metainfo.xml" ||
    fail "appstreamcli rejected the metainfo"
echo "package checks passed"
