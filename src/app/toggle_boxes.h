// The four toggle boxes above the map and the four mode boxes below it.
#pragma once

extern int toggle_key_code;   // 1..8 when the call comes from a key, else 0

enum { TOGGLE_SCROLL = 9 };   // the SCROLL box under the city window

// Code of the box at a click: 1..4 the top boxes (Cities, Grid, Set GMT,
// Antipode), 5..8 the mode boxes, TOGGLE_SCROLL, or 0 for none.
int toggle_box_at(int x, int y);
// The box selected by toggle_key_code, or by the click at (x, y).
void toggle_box(int x, int y);
// Label of one mode box (kind 0..3) or the SCROLL box (4) for flag.
void draw_mode_label(int kind, int flag, int mouse_x);
// Puts back the Home and End markers, forgets both and clears their names
// and read-outs.
void reset_home_end();
// CitiesOnly / AllSurface.
void toggle_surface();
