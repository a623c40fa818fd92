// The MultiPath journey log, distance.log, and its numbered copies.
#pragma once

// The MultiPath log file.
struct JourneyLog {
    int unsaved = 0;                     // distance.log holds a journey not saved under another name
    char file_name[16] = "distance.log"; // distance.log, or the numbered copy after a save
    int save_counter = 0;                // next number tried for a copy, 0..999
    int logged_legs = 0;                 // legs written since the log was opened
};
extern JourneyLog journey_log;
// Back to the state at start.
void reset_journey_log();

enum { LOG_OPEN = 1, LOG_LABELS = 2, LOG_DISTANCES = 3, LOG_FINISH = 4, LOG_END_CHOICE = 5 };

// LOG_OPEN: 1, or -1 when distance.log cannot be created (after saying why
// on the prompt line, until a key).
// LOG_FINISH: 1 when the log is whole on disk; 0 when there was none, or it
// could not be written (then it is removed and the user told).
// LOG_DISTANCES takes the leg's distance in miles; without one (a negative
// value) the leg is the last path drawn. Other operations give 0.
int multipath_log(int operation, double miles = -1);

// Renames the log to the next free distance.NNN and says so on the prompt
// line. Returns 1, or 0 when no name could be used (the log keeps its name).
int save_log_copy();
