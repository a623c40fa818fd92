// One pixel per city on the map.
#pragma once
#include "ui/colours.h"

constexpr int CITY_DOT_COLOUR = colours::CITY_DOT;

// CITY_DOT_COLOUR draws the dots; any other colour puts back what lay under them.
// When the set is new, the positions and the colours under them are taken
// first.
void plot_city_dots(int colour);

// After the map in (x1, y1)-(x2, y2) was put back from an image saved
// under an overlay: the current-city marker and the dots there become what
// they are now (a dot where the bare map shows and dots are on, none where
// they are off), whatever they were when the image was saved.
void settle_map_marks(int x1, int y1, int x2, int y2, bool with_marker = true);
// The dots alone.
void settle_city_dots(int x1, int y1, int x2, int y2);

