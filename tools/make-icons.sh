#!/bin/sh
# Renders the program's icon (dist/icons/shortway.svg) at the sizes the
# install puts in the hicolor theme, and the 32-pixel window icon table of
# src/frame/platform/window_icon_data.cpp. Run by hand after changing the
# SVG (needs rsvg-convert from librsvg2-bin, and python3); the results are
# committed.
set -e
cd "$(dirname "$0")/.."
for size in 16 24 32 48 64 128 256; do
    rsvg-convert -w $size -h $size dist/icons/shortway.svg -o dist/icons/shortway-$size.png.tmp
    mv dist/icons/shortway-$size.png.tmp dist/icons/shortway-$size.png
done
rsvg-convert -w 32 -h 32 -b none dist/icons/shortway.svg | python3 tools/png2icon.py > src/frame/platform/window_icon_data.cpp.tmp
mv src/frame/platform/window_icon_data.cpp.tmp src/frame/platform/window_icon_data.cpp
