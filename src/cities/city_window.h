// The five-line city window at the lower left, and the current-city marker.
#pragma once

extern int current_city;   // city under the current-city marker, -1 none
// 0 normal; 1 while another tool works (dimmed); 2 during the game (dimmed);
// 3 and 4 leave the mouse cursor hidden after drawing.
extern int window_busy;
// Set whenever the window is drawn: the map under it needs putting back when
// CitiesOnly goes off.
extern int window_dirty;

// The five lines with city c in the middle.
void draw_city_window(int c);
// Frame, background and lines; saves the map under the window first unless
// the game runs.
void draw_city_window_frame();
// A click in the window; returns a point-selection result or -1.
int city_window_click(int x, int y);
// Moves the marker to c and, with CitiesOnly on, redraws the window around it.
void select_window_city(int c);
// Moves the 3x3 current-city marker to city c's dot (c above 499 is folded).
void move_current_marker(int c);
// The same for a point picked anywhere on the map.
void move_current_marker_to_point(int x, int y);
