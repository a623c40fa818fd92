// The coordinate read-outs above the map: the live position of the mouse
// and the degrees and minutes of a chosen point; the LON/LAT labels.
#pragma once

// Kinds of show_point_coordinates.
enum {
    COORDS_CLEAR = -1,       // clear the read-out rows
    COORDS_CAPTION = 0,      // "Coordinates" and the LON/LAT labels
    COORDS_UNDER_CURSOR = 2, // row 1, colour 13
    COORDS_HOME = 3,         // row 3, colour 10
    COORDS_END = 4,          // row 4, colour 11
    COORDS_HOME_HIGHLIGHT = 5,
};

// Coordinates text of the last point shown with a kind above 2, as the
// reports write it (16 characters, 8 at a pole), and the copies kept for
// Home and End.
struct CoordinateTexts {
    char report[24];
    char home[24];
    char end[24];
};

const CoordinateTexts& coordinate_texts();
void reset_coordinate_texts();

void draw_lonlat_labels();
void show_point_coordinates(int index, int kind);
// The screen text (report 0) or the report text (report 1) of a position.
void point_coordinates_text(float latitude, float longitude, int report, char* out, int size);

// Text of the mouse read-out for a pixel; returns the text column (23 when
// off the map, else 24).
int mouse_readout_text(int x, int y, char* out, int size);
// Rewrites the mouse read-out when the pixel differs from the last one
// shown; returns 1 when it wrote.
int update_mouse_readout(int x, int y);
// The next update writes whatever the pixel.
void forget_mouse_readout();
