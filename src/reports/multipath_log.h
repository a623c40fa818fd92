// The MultiPath journey log, distance.log, and its numbered copies.
#pragma once

enum { LOG_OPEN = 1, LOG_LABELS = 2, LOG_DISTANCES = 3, LOG_FINISH = 4, LOG_END_CHOICE = 5 };

extern int log_unsaved;          // distance.log holds a journey not saved under another name
extern char log_file_name[16];   // distance.log, or the numbered copy after a save
extern int save_counter;         // next number tried for a copy, 0..999
extern int logged_legs;          // legs written since the log was opened

// LOG_OPEN: 1, or -1 (after a beep) when distance.log cannot be created.
// LOG_FINISH: 1 when the log is whole on disk; 0 when there was none, or it
// could not be written (then it is removed and the user told).
// LOG_DISTANCES takes the leg's distance in miles; without one (a negative
// value) the leg is the last path drawn. Other operations give 0.
int multipath_log(int operation, double miles = -1);

// Renames the log to the next free distance.NNN and says so on the prompt
// line. Returns 1, or 0 when no name could be used (the log keeps its name).
int save_log_copy();
