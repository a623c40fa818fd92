// The distance scale bar drawn on the map at a chosen latitude.
#pragma once

enum { SCALE_STEPS = 8 };
extern const int scale_steps[SCALE_STEPS];
extern const char* const scale_labels[SCALE_STEPS];

// Column of the bar's left end (0 = no bar).
int scale_bar_column();

// The step shown on a bar at a map row in a unit (1 miles, 2 km): returns
// its index, or -1 when 60 pixels there measure no more than the smallest
// step; *pixels gets the bar's length.
int scale_step(int row, int unit, int* pixels);
// Draws the bar again at the remembered place (after a unit change).
void redraw_scale_bar();
// The bar lies above the Lat/Long lines whichever came first: lines drawn
// while it is up go between lift_scale_bar(), which takes it off and keeps
// its place, and lay_scale_bar(), which draws it there again on top.
void lift_scale_bar();
void lay_scale_bar();
// The map was drawn anew: no bar on it, nothing to put back.
void forget_scale_bar();
