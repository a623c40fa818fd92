/*
 * Holds the Home and End click points, which start at (-1, -1), and the kept heading 0 and radius
 * 1000. Each selection routine here returns a fixed result, -1 meaning nothing picked.
 */
#include "frame/point_selection.h"

MapPoint home_click = {-1, -1}, end_click = {-1, -1};
int chosen_heading = 0;
int chosen_radius = 1000;

int select_city_point(int, int, int) { return -1; }
int select_surface_point(int, int) { return -1; }
int take_window_city(int) { return -1; }
int select_heading_or_radius() { return -1; }
int select_window_point(int, int) { return -1; }
int home_end_chooser() { return -1; }
int heading_dial(int, int, int) { return -1; }
int radius_panel(int, int, int) { return 0; }
int zone_time_of_point(double) { return 0; }
int step_radius(int radius, int, int, int) { return radius; }
int radius_maximum() { return 6000; }
