#include "map/overlays.h"

int zones_shown = 0;
int zones_24h = 0;
int latlong_shown = 0;
int distance_unit = 1;

void toggle_grid() {}
int place_city_label(int, int preferred, int) { return preferred; }
int place_city_label_in(int, int, int preferred, int) { return preferred; }
void remove_city_label(int) {}
void show_latlong_lines(int, int) {}
void show_zone_strip(int) {}
void place_scale(int, int) {}
void set_distance_unit(int) {}
void show_unit_arrow() {}
void draw_names_overlay(int) {}
void show_numlock_indicator() {}
