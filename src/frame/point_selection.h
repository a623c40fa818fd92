// Choosing Home and End on the map or in the city window, and the heading
// and radius of Pt/Heading and EquiDist. Results: i + 500 new Home, i + 1000
// new End, a plain index picked but neither, -1 nothing.
#pragma once

int select_city_point(int x, int y, int buttons);
int select_surface_point(int x, int y);
// Home (as_end 0) or End (1) from the city in the window.
int take_window_city(int as_end);
// Enter in Pt/Heading or EquiDist mode.
int select_heading_or_radius();
