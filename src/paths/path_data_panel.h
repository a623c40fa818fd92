// The DATA read-out of the last path and the earth-constants panels.
#pragma once

struct LastPath;

// The <D> line on the bottom row with the path's pole marked on the map
// until the key or button is released.
void show_last_data(int from_mouse);
void show_earth_constants(int kind);   // 1 circumferences, else radii

// The text after "Last Data Pts:" from column 24, in unit 1 miles, 2 km.
int last_data_text(const LastPath& p, int unit, char* out, int size);
// Centre of the pole's plus on the map.
void pole_marker_centre(const LastPath& p, int* c, int* r);
