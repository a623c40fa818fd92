// One pixel per city on the map.
#pragma once
#include "ui/colours.h"

constexpr int CITY_DOT_COLOUR = colours::CITY_DOT;

// CITY_DOT_COLOUR draws the dots; any other colour puts back what lay under them.
// When the set is new, the positions and the colours under them are taken
// first.
void plot_city_dots(int colour);
