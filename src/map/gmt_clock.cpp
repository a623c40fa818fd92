/*
 * Keeps Greenwich time in hhmm and derives local times from it, using whole-hour zones 15 degrees
 * wide.
 */
#include "map/gmt_clock.h"

int gmt_time = 0;
int home_time = -1;
int end_time = -1;

int local_time(int zone_time) {
    int t = gmt_time + zone_time;
    return t > 2399 ? t - 2400 : t;
}

int zone_time_of_longitude(double longitude) {
    int zone = -1200;
    for (double boundary = -172.5; boundary < longitude; boundary += 15.0) zone += 100;
    return zone < 0 ? zone + 2400 : zone;
}

void step_gmt(int) {}
void set_gmt_dialog(int, int) {}
void show_city_time(int) {}
