// The command loop's own settings: the mouse, the pointer and the OneLine notes.
#pragma once

struct Controls {
    int no_mouse_driver = 0;             // set at start when no driver answered
    int mouse_enabled = 0;
    int mouse_speed = 3;                 // 1..5 (0 only inside choosers)
    int mouse_left_limit = 6;            // 6, or 44 while the mode panel is out
    int magnifier_enabled = 0;           // the hidden magnifier was unlocked
    int first_entry = 1;                 // the command loop has not run yet
    int oneline_note = 0;                // the OneLine note shown last (0-based)
    int chooser_saved = 0;               // SAVE has been chosen in the Erase/SAVE chooser
};
extern Controls controls;

// Back to the state at start.
void reset_controls();

// The pointer's ranges on the working screen.
void working_mouse_ranges();

// Applies the mickey ratio of a speed level 0..5.
void apply_mouse_speed(int level);
