// The command loop: polls keys and the mouse and dispatches commands.
#pragma once

// 0 when Home and End are both chosen (and differ), 1 to quit.
int command_loop();
// The Erase/SAVE step after a path was drawn; always 0.
int after_path();
// Forgets what the loop kept from its last entry (the window's city, the
// last pick, the magnifier's letters).
void reset_command_memory();
