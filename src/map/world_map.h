// The world map: ocean, grid, tropics, polar caps and continents.
#pragma once
#include "ui/save_under.h"

// What lies under the 3x3 Home and End markers; allocated by the first drawing.
extern SaveBuffer home_marker_image;
extern SaveBuffer end_marker_image;
// Draws the city window over the new map while CitiesOnly is on; set by the
// city window's owner.
extern void (*map_city_window_drawer)();

// Paints the whole map rectangle and the read-out captions above it. The
// caller has drawn the map frame and set up the stroke font.
void draw_world_map();
// Puts the city dots right in a rectangle of the map just put back from an
// overlay's saved image, and with_marker the current-city marker as well;
// set by the cities.
extern void (*map_marks_settler)(int x1, int y1, int x2, int y2, bool with_marker);
// Calls it when set.
void settle_marks_after_restore(int x1, int y1, int x2, int y2, bool with_marker);
