// Pictures left over the map that keep the pixels they cover (the scale bar,
// the Lat/Long lines), so that they come off right in any order: a pixel
// put back under one goes into the image kept by a later one drawn over it,
// and reaches the screen only where no later one hides it.
#pragma once
#include <cstdint>

enum MapCoverId { COVER_SCALE_BAR, COVER_LATLONG_LINES, COVER_COUNT };

// Where a cover keeps the pixel it covers at (x, y); null when it does not
// cover (x, y).
using KeptPixel = uint8_t* (*)(int x, int y);
// The colour a cover shows at (x, y) when the colour under it there is
// `under`: its own pixel, or `under` where it leaves the pixel as it finds it.
using ShownOver = int (*)(int x, int y, int under);

// The cover is on the map now, above every cover drawn before it.
void cover_drawn(int id, KeptPixel kept, ShownOver shown);
void cover_removed(int id);
// Puts colour back at (x, y) as the pixel under cover id.
void put_back_under_cover(int id, int x, int y, int colour);
// The map itself at (x, y), under every cover there; -1 where none covers it.
int map_under_covers(int x, int y);
// Makes colour the map itself at (x, y), under every cover there; returns
// the colour the covers then show there (colour itself where none covers it).
int put_under_covers(int x, int y, int colour);
// Forgets every cover (a new map).
void forget_map_covers();

// Under the shown city window the map is the image saved under it: where
// the map's pixel (x, y) is kept there; null when the window does not cover
// (x, y).
uint8_t* map_kept_under_window(int x, int y);
// The map seen through the city window: within (x1, y1)-(x2, y2), the screen
// and the map kept under the window trade places. Done once before drawing
// on the map there and once after, it writes the drawing into the kept map
// and leaves the window as it was.
void swap_map_under_window(int x1, int y1, int x2, int y2);
