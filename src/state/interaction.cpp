/*
 * Defines the command loop's interaction globals with their start values, such as -1 for no Home
 * or End and a 1000 radius.
 */
#include "state/interaction.h"

#include "frame/platform/dos.h"

int home_index = -1, end_index = -1;
int last_home_shown = -1, last_end_shown = -1;
int window_city = 0;
int multipath_mode = 0;
int clock_shown = 1;
int names_shown = 1;
int antipode_shown = 0;
int mouse_speed = 3;
int magnifier_enabled = 0;
int first_entry = 1;
int mouse_left_limit = 6;
MapPoint home_click = {-1, -1}, end_click = {-1, -1};
int chosen_heading = 0;
int chosen_radius = 1000;
int search_cursor = -1;
int last_press_x = -1, last_press_y = -1;
int third_label_place = 1;
int map_debris = 0;
int path_drawn = 0;
int gmt_time = 0;
int oneline_note = 0;

// The level is clamped to 0..5, and each level halves the previous mickey pair, from 160/256 down
// to 5/8.
void apply_mouse_speed(int level) {
    static const int ratios[6][2] = {{160, 256}, {80, 128}, {40, 64}, {20, 32}, {10, 16}, {5, 8}};
    if (level < 0) level = 0;
    if (level > 5) level = 5;
    mouse_set_mickeys(ratios[level][0], ratios[level][1]);
}
