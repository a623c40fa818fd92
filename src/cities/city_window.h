// The five-line city window at the lower left, and the current-city marker.
#pragma once
#include <cstdint>

// How the city window stands.
struct CityWindowState {
    // 0 normal; 1 while another tool works (dimmed); 2 during the game (dimmed);
    // 3 and 4 leave the mouse cursor hidden after drawing.
    int busy = 0;
    // Set whenever the window is drawn: the map under it needs putting back when
    // CitiesOnly goes off.
    int dirty = 0;
    // Set while the map under the window is already saved (the game, or a caller
    // redrawing the window over a saved map): the frame does not save it again.
    int map_held = 0;
    // Set while Backspace's row-1 read-out of the window city is up; moving the
    // marker clears it.
    int time_shown = 0;
};
extern CityWindowState city_window;
// Back to the state at start.
void reset_city_window();

// The five lines with city c in the middle.
void draw_city_window(int c);
// The same, drawn as for busy (a window_busy value) whatever window_busy is.
void draw_city_window(int c, int busy);
// Frame, background and lines; saves the map under the window first unless
// the game runs.
void draw_city_window_frame();
// A click in the window moves it to the clicked line; returns the city then
// in its middle, or -1 when the set is empty.
int city_window_click(int x, int y);
// Moves the marker to c and, with CitiesOnly on, redraws the window around it.
void select_window_city(int c);
// Moves the 3x3 current-city marker to city c's dot (c above 499 is folded).
void move_current_marker(int c);
// The same for a point picked anywhere on the map.
void move_current_marker_to_point(int x, int y);
// The marker without moving it: put back what lies under it, fill it again
// (colour 13, 10 at Home, 11 at End), or put it back and forget it.
void put_back_current_marker();
void fill_current_marker();
void forget_current_marker();
// When the marker lies at (x, y), the screen there becomes the image under
// it and the marker is filled again.
void retake_current_marker_at(int x, int y);
// After the map in (x1, y1)-(x2, y2) was put back: the marker there is
// filled again, or, when it was put back before, its image goes back.
void settle_current_marker(int x1, int y1, int x2, int y2);
// A pixel of the map: under the shown city window it is the one kept in the
// image saved under the window (map_kept_under_window(), ui/map_covers.h).
int map_pixel(int x, int y);
void set_map_pixel(int x, int y, int colour);
// The map itself, under the scale bar and the Lat/Long lines where they lie
// (ui/map_covers.h); what is put there shows as the covers let it.
int bare_map_pixel(int x, int y);
void set_bare_map_pixel(int x, int y, int colour);
// A 3x3 marker centred on (x, y), through the pixels above, so that a marker
// under the window never paints the window: filled over everything; its
// image taken from the bare map and put back there.
void fill_map_3x3(int x, int y, int colour);
void take_map_3x3(int x, int y, uint8_t* out);        // 9 pixels, row by row
void put_map_3x3(int x, int y, const uint8_t* in);
// The window line (0..4) of a click at row y.
int window_line_at(int y);
