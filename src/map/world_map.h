// The world map: ocean, grid, tropics, polar caps and continents.
#pragma once
#include "ui/save_under.h"

// Paints the whole map rectangle and the read-out captions above it, then
// the city window over it while CitiesOnly is on (map_hooks). The caller has
// drawn the map frame and set up the stroke font.
void draw_world_map();
// The city dots, and with_marker the current-city marker, made right in a
// rectangle of the map just put back from an overlay's saved image
// (map_hooks.settle_marks, when set).
void settle_marks_after_restore(int x1, int y1, int x2, int y2, bool with_marker);
