// The five-line city window at the lower left, and the current-city marker.
#pragma once

extern int current_city;   // city under the current-city marker, -1 none

void draw_city_window(int c);
void draw_city_window_frame();
// A click in the window; returns a point-selection result or -1.
int city_window_click(int x, int y);
// Moves the 3x3 current-city marker (colour 13) to city c's dot.
void move_current_marker(int c);
