// The working screen and the cycle of commands that runs on it.
#pragma once

// Draws the working screen; warning (when given) runs while the right-hand
// column is drawn.
void draw_working_screen(void (*warning)());
// Runs commands until the user quits.
void run_command_cycle();
