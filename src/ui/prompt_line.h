// The prompt line: numbered messages on the bottom text row (row 30,
// pixel rows 463-479) of the graphics screen.
#pragma once

// The messages, by number.
enum {
    PROMPT_CLEAR = 0,              // the line stays clear
    PROMPT_RESTING = 1,            // the key strip: <F1> OneLine Notes, <F2>CTY ...
    PROMPT_PATH_CHOOSER = 2,       // <S> «Path?» <Enter>
    PROMPT_CLUE_KEYS = 3,          // [L]|[R]|<AnyKey>, added without clearing
    PROMPT_MATH_ERROR = 4,         // MathError  <AnyKey> resumes...
    PROMPT_RADIUS_CHOOSER = 5,     // <S> «Radius?» <Enter>
    PROMPT_STRIP = 6,              // same as 1
    PROMPT_SAVE_OR_ERASE = 7,      // <S>ave path / <Enter> erase
    PROMPT_HEADING_DIAL = 8,       // [L]|<arrows>  <Enter>Draw  [Exit]|<Esc>
    PROMPT_RADIUS_PANEL = 9,       // [L] Select  [CANCEL]|<Esc>
    PROMPT_CREATING_FILE = 10,
    PROMPT_QUIT_KEYS = 11,         // <Q> or [STOP] to exit program
    PROMPT_GRAPH_NEXT = 12,        // <AnyKey> for time/fault graph.
    PROMPT_ROUTE_START = 13,       // First, position mouse.  Start: [L] or <Enter>
    PROMPT_ROUTE_MOVE = 14,        // Move: mouse, keys ... [L] or <Esc> to end.
    PROMPT_PREP = 15,              // Press mouse [L] to prep... Release [L] to begin. Esc
    PROMPT_RELEASE_TO_BEGIN = 16,
    PROMPT_CONTINUE_GAME = 17,     // Continue this game?  <Y>es  <N>o
    PROMPT_TIMED_OUT = 18,
    PROMPT_THREE_FAULTS = 19,
    PROMPT_MEDAL_CAVEAT = 20,      // To receive medals: target-ID mode needs 60+ entries.
    PROMPT_FILE_PROBLEM = 21,      // beeps
    PROMPT_BEST_TIMES = 22,        // the Top Ten's key
    PROMPT_METER_DEMO = 23,        // the accuracy meter's demonstration
    PROMPT_RESULTS = 24,           // results may be printed or saved
    PROMPT_DATELINE_KEYS = 25,     // keys that cross the Dateline
    PROMPT_UNDER_CLUE = 99,        // the key strip in dimmed colours
    PROMPT_PREP_NO_ESC = 115,      // 15 without Esc, added without clearing
};

// While set, PROMPT_METER_DEMO writes "Accuracy Meter" in colour 2 instead of 15.
// The game sets it while a practice is played.
void set_prompt_meter_dimmed(int dimmed);

// Clears the line (except for PROMPT_CLUE_KEYS and PROMPT_PREP_NO_ESC) and
// writes message n.
// Unknown numbers leave the line clear.
void show_prompt_line(int n);

// Beeps and shows "*** WHAT: NAME ***" on the line (the name in colour 2),
// or "*** WHAT: NAME (WHY) ***", waits for a key, then puts the resting line
// back.
void show_file_failure(const char* what, const char* name, const char* why = nullptr);
