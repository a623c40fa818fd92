// Choosing Home and End on the map or in the city window, and the heading
// and radius of Pt/Heading and EquiDist. Results: i + 500 new Home, i + 1000
// new End, a plain index picked but neither, -1 nothing.
#pragma once

#include "geo/projection.h"

// Where the Home and End were clicked (the tracer's Dateline test).
extern MapPoint home_click, end_click;
// Heading of Pt/Heading (0..359) and radius of EquiDist (current unit),
// kept between uses.
extern int chosen_heading;
extern int chosen_radius;

int select_city_point(int x, int y, int buttons);
int select_surface_point(int x, int y);
// Home (as_end 0) or End (1) from the city in the window.
int take_window_city(int as_end);
// Enter in Pt/Heading or EquiDist mode.
int select_heading_or_radius();
// The window form of the city pick (the city window's click): city c,
// with the mouse at (x, 344).
int select_window_point(int c, int x);

// The Home/End chooser; -1 Neither, 0 Home, 1 End.
int home_end_chooser();
// The heading dial for table entry c at map position (x, y); 1 accepted
// (End is then the heading point), -1 cancelled.
int heading_dial(int c, int x, int y);
// The radius panel for centre c, pressed at (x, y); the radius, or 0 when
// cancelled.
int radius_panel(int c, int x, int y);

// Zone time (hhmm when GMT is 0000) of a longitude on the 15-degree zones.
int zone_time_of_point(double longitude);
// One step of the kept radius: decrease (direction -1) or increase (+1)
// by step, kept between 400 and the unit's maximum on multiples of 25.
int step_radius(int radius, int direction, int step, int maximum);
int radius_maximum();
