// Interaction state of the command loop: selection, toggles, mouse speed.
#pragma once

#include "geo/projection.h"

extern int home_index, end_index;   // -1 none
extern int last_home_shown, last_end_shown;
extern int window_city;
extern int multipath_mode;
extern int clock_shown;
extern int names_shown;
extern int antipode_shown;
extern int mouse_speed;             // 1..5 (0 only inside choosers)
extern int magnifier_enabled;
extern int first_entry;

// Applies the mickey ratio of a speed level 0..5.
void apply_mouse_speed(int level);

extern int mouse_left_limit;        // 6, or 44 while the mode panel is out

// Where the Home and End were clicked (the tracer's Dateline test).
extern MapPoint home_click, end_click;
// Heading of Pt/Heading (0..359) and radius of EquiDist (current unit),
// kept between uses.
extern int chosen_heading;
extern int chosen_radius;
// Last press of a pick, and the search cursor stepping through close dots.
extern int last_press_x, last_press_y;
extern int search_cursor;
// Where the third (neither Home nor End) label was last placed.
extern int third_label_place;
// Something is drawn on the map that Clear map would remove.
extern int map_debris;
// A path is on the map.
extern int path_drawn;
// GMT, hours x 100, 0..2300.
extern int gmt_time;
// The OneLine note shown last (0-based).
extern int oneline_note;
