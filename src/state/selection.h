// The points chosen on the map and in the city window.
#pragma once

#include "geo/projection.h"

struct Selection {
    int home_index = -1;                 // city table index, -1 none
    int end_index = -1;
    int last_home_shown = -1;
    int last_end_shown = -1;
    int window_city = 0;                 // the city in the middle line of the city window
    MapPoint home_click = {-1, -1};      // where the Home and End were clicked (the tracer's Dateline test)
    MapPoint end_click = {-1, -1};
    int chosen_heading = 0;              // Pt/Heading, 0..359, kept between uses
    int chosen_radius = 1000;            // EquiDist, in the current unit, kept between uses
    int last_press_x = -1;               // last press of a pick
    int last_press_y = -1;
    int search_cursor = -1;              // steps through close dots
    int third_label_place = 1;           // where the label of a city neither Home nor End went last
    int current_city = -1;               // under the current-city marker, -1 none
    int home_time = -1;                  // local hhmm shown at Home, -1 none
    int end_time = -1;                   // local hhmm shown at End, -1 none
};
extern Selection selection_state;

// Back to the state at start.
void reset_selection_state();
// Neither a Home nor an End is chosen.
void forget_home_end();
