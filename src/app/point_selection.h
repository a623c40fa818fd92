// Choosing Home and End on the map or in the city window, and the heading
// and radius of Pt/Heading and EquiDist. The picks return a selection code.
#pragma once

#include "geo/projection.h"

// A selection code: SELECTION_NONE (or any negative) nothing chosen, a table
// index picked but made neither end, or the index plus SELECTION_HOME or
// SELECTION_END for a new Home or End.
constexpr int SELECTION_NONE = -1;
constexpr int SELECTION_HOME = 500;
constexpr int SELECTION_END = 1000;

constexpr int selection_home(int index) { return index + SELECTION_HOME; }
constexpr int selection_end(int index) { return index + SELECTION_END; }
// The code of the Home/End chooser's answer for index: -1 Neither, 0 Home,
// 1 End.
constexpr int selection_of_choice(int index, int choice) {
    return choice < 0 ? index : choice == 0 ? selection_home(index) : selection_end(index);
}
constexpr bool selection_chosen(int code) { return code >= 0; }
constexpr bool selects_end(int code) { return code >= SELECTION_END; }
constexpr bool selects_home(int code) { return code >= SELECTION_HOME && code < SELECTION_END; }
// The table index of a chosen code.
constexpr int selection_index(int code) {
    return selects_end(code) ? code - SELECTION_END : selects_home(code) ? code - SELECTION_HOME : code;
}


int select_city_point(int x, int y, int buttons);
int select_surface_point(int x, int y);
// Home (as_end 0) or End (1) from the city in the window.
int take_window_city(int as_end);
// Enter in Pt/Heading or EquiDist mode.
int select_heading_or_radius();
// The window form of the city pick (the city window's click): city c,
// with the mouse at (x, 344).
int select_window_point(int c, int x);

// The Home/End chooser for table entry index (-1 a picked point) pressed
// at (x, y); -1 Neither, 0 Home, 1 End.
int home_end_chooser(int index, int x, int y);
// The heading dial for table entry c at map position (x, y); 1 accepted
// (End is then the heading point), -1 cancelled.
int heading_dial(int c, int x, int y);
// The radius panel for centre c, pressed at (x, y); the radius, or 0 when
// cancelled.
int radius_panel(int c, int x, int y);

// One step of the kept radius: decrease (direction -1) or increase (+1)
// by step, kept between 400 and the unit's maximum on multiples of 25.
int step_radius(int radius, int direction, int step, int maximum);
int radius_maximum();

// The command loop's commit of a result: a new Home or End is marked on the
// map (3x3, colour 10 or 11) with its label, name and coordinates; in
// EquiDist a plain index runs the radius panel and draws the circle.
void commit_point(int code);

// Last press of a pick, and the search cursor stepping through close dots.
// Placement of the label of the city last picked (the third label).
// Redraws the picked city's label in the third slot in another colour.
void recolour_third_label(int index, int colour);
// Writes the picked city's name in colour 6 for good (names on).
void write_third_label(int index);
