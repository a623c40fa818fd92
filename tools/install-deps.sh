#!/bin/sh
# Installs the Debian packages the build needs, when any is missing.
# With "web": those of the web build and its test instead.
set -e
PACKAGES="build-essential cmake pkg-config libsdl2-dev libpng-dev zlib1g-dev \
libgtest-dev libgmock-dev libbenchmark-dev libgeographiclib-dev console-data \
dpkg-dev desktop-file-utils appstream \
clang libclang-rt-14-dev \
xvfb openbox libx11-dev libxtst-dev"
WEB_PACKAGES="emscripten binaryen node-acorn nodejs chromium cmake g++ zlib1g-dev console-data"
[ "$1" = "web" ] && PACKAGES="$WEB_PACKAGES"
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
