// Overlays on the map: latitude/longitude lines, the time-zone strip, city
// name labels, the scale, distance units and the NumLock mark.
#pragma once

extern int zones_shown;
extern int zones_24h;
extern int latlong_shown;
extern int distance_unit;   // 1 miles, 2 kilometres

void show_latlong_lines(int x, int y);
void show_zone_strip(int kind);   // 0 hidden, 1 labels, 2 blank strip
void place_scale(int x, int y);
void set_distance_unit(int unit);
void draw_names_overlay(int on);
void show_numlock_indicator();
