#include "frame/point_selection.h"

int select_city_point(int, int, int) { return -1; }
int select_surface_point(int, int) { return -1; }
int take_window_city(int) { return -1; }
int select_heading_or_radius() { return -1; }
