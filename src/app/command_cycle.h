// The working screen and the cycle of commands that runs on it.
#pragma once

// Draws the working screen; warning (when given) runs while the right-hand
// column is drawn.
void draw_working_screen(void (*warning)());
// Start-up drawing, in order: the panel behind the screen's boxes (warning,
// when given, runs while it is drawn), then the caller's map, then the rest.
void draw_right_column(void (*warning)());
void draw_working_screen_after_map();
// Runs commands until the user quits.
void run_command_cycle();
