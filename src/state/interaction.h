// Interaction state of the command loop: selection, toggles, mouse speed.
#pragma once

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
