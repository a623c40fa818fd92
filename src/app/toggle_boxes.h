// The four toggle boxes above the map and the four mode boxes below it.
#pragma once

// The boxes above the map, the mode boxes below it and the SCROLL box.
enum ToggleBox {
    TOGGLE_NONE,           // a click beside the boxes
    TOGGLE_CITIES,         // the four boxes above the map
    TOGGLE_GRID,
    TOGGLE_SET_GMT,
    TOGGLE_ANTIPODE,
    TOGGLE_HEADING,        // the four mode boxes below it
    TOGGLE_EQUIDIST,
    TOGGLE_SURFACE,
    TOGGLE_GREAT_CIRCLE,
    TOGGLE_SCROLL,         // the SCROLL box under the city window
};

// Runs box (a ToggleBox), then waits for the key (from_key) and the mouse
// button to be released.
void toggle_box(int box, bool from_key);
// Label of one mode box (kind 0..3) or the SCROLL box (4) for flag. One
// label alone then shows the cursor and waits for the mouse button's
// release; one_of_several leaves that to the caller.
void draw_mode_label(int kind, int flag, int mouse_x, bool one_of_several);
// Puts back the Home and End markers, forgets both and clears their names
// and read-outs.
void reset_home_end();
// CitiesOnly / AllSurface.
void toggle_surface();
