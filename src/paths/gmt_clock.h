// The user-set Greenwich time and the local times derived from it.
#pragma once


// Local time (hhmm) of a zone time at the current GMT.
int local_time(int zone_time);
// Zone time of a map point: zones 15 degrees wide centred on multiples of
// 15, each boundary belonging to the zone on its west.
int zone_time_of_longitude(double longitude);
// One hour forward (+1) or back (-1), with every display that shows it.
void step_gmt(int direction);
// The GMT setter under the box at (x, y).
void set_gmt_dialog(int x, int y);
// Row 1 read-out for the city under the cursor: name, coordinates, time.
void show_city_time(int index);
