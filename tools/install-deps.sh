#!/bin/sh
# Installs the Debian packages a make target needs, when any is missing.
#   tools/install-deps.sh          building and running the program (make run)
#   tools/install-deps.sh package  ... and building its .deb (make package)
#   tools/install-deps.sh test     ... and the tests, benchmarks and fuzzing (make test)
#   tools/install-deps.sh web      the web build and its test (make web)
set -e

# Building and running.
RUN_PACKAGES="build-essential cmake pkg-config libsdl2-dev libpng-dev zlib1g-dev console-data"

# Building the .deb: dpkg-shlibdeps and the file type check of cpack.
PACKAGE_PACKAGES="dpkg-dev file"

# The tests: GoogleTest, the benchmarks and the geodesy reference, the
# package's validators (desktop entry, AppStream, lintian, the manual),
# clang for the fuzz targets, and an X server with a window manager,
# Xlib and XTest for the window's tests and measurements.
TEST_PACKAGES="libgtest-dev libgmock-dev libbenchmark-dev libgeographiclib-dev \
desktop-file-utils appstream lintian mandoc \
clang libclang-rt-14-dev \
xvfb openbox libx11-dev libxtst-dev"

WEB_PACKAGES="emscripten binaryen node-acorn nodejs chromium cmake g++ zlib1g-dev console-data"

case ${1:-run} in
run) PACKAGES="$RUN_PACKAGES" ;;
package) PACKAGES="$RUN_PACKAGES $PACKAGE_PACKAGES" ;;
test) PACKAGES="$RUN_PACKAGES $PACKAGE_PACKAGES $TEST_PACKAGES" ;;
web) PACKAGES="$WEB_PACKAGES" ;;
*)
    echo "usage: $0 [run|package|test|web]" >&2
    exit 2
    ;;
esac
missing=""
for p in $PACKAGES; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
$SUDO apt-get update -q
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
