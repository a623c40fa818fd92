// The prompt line: numbered messages on the bottom text row (row 30,
// pixel rows 463-479) of the graphics screen.
#pragma once

// Message numbers with a fixed meaning for the callers.
enum {
    PROMPT_CLEAR = 0,          // the line stays clear
    PROMPT_RESTING = 1,        // the key strip: <F1> OneLine Notes, <F2>CTY ...
    PROMPT_PATH_CHOOSER = 2,   // <S> «Path?» <Enter>
    PROMPT_CLUE_KEYS = 3,      // [L]|[R]|<AnyKey>, added without clearing
    PROMPT_STRIP = 6,          // same as 1
    PROMPT_FILE_PROBLEM = 21,  // beeps
    PROMPT_UNDER_CLUE = 99,    // the key strip in dimmed colours
    PROMPT_PREP_NO_ESC = 115,  // added without clearing
};

// While set, message 23 writes "Accuracy Meter" in colour 2 instead of 15.
// The game sets it while a practice is played.
extern int prompt_meter_dimmed;

// Clears the line (except for messages 3 and 115) and writes message n.
// Unknown numbers leave the line clear.
void show_prompt_line(int n);

// Beeps and shows "*** WHAT: NAME ***" on the line (the name in colour 2),
// waits for a key, then puts the resting line back.
void show_file_failure(const char* what, const char* name);
