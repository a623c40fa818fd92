// The Home and End markers (3x3 squares on the map) and what they cover.
#pragma once

#include "geo/projection.h"

// A 3x3 marker centred on (x, y); under the city window it goes into the
// map kept there.
void fill_marker(int x, int y, int colour);
// Saves the map under a picked point, without the current-city marker, so
// that the marker set there later puts back the bare map.
void save_pick_area(int x, int y);
// The Home (0) and End (1) markers: put back what lies under them.
void put_back_marker(int which);
void put_back_home_end_markers();
// Labels and markers of both ends off the map, in the reverse order of
// their drawing.
void put_back_path_ends();
MapPoint marker_position(int which);
// Marks table entry index as Home (0) or End (1).
void set_marker(int which, int index);
// Both markers off, and Home and End forgotten.
void reset_home_end_markers();
