#!/bin/sh
# Installs the Debian packages the build needs, when any is missing.
set -e
PACKAGES="build-essential cmake pkg-config libsdl2-dev libpng-dev zlib1g-dev \
libgtest-dev libgmock-dev libbenchmark-dev libgeographiclib-dev console-data \
clang libclang-rt-14-dev"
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
