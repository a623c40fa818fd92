// One pixel per city on the map.
#pragma once

constexpr int CITY_DOT_COLOUR = 7;

// Colour 7 draws the dots; any other colour puts back what lay under them.
// When the set is new, the positions and the colours under them are taken
// first.
void plot_city_dots(int colour);
