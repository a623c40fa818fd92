// The two information pages of the start-up text screen (80x25).
#pragma once
#include "frame/platform/dos.h"

constexpr int INFO_PAGE_LINES = 22;

// Keys the pages return.
enum {
    INFO_KEY_ENTER = 13,       // also the left mouse button
    INFO_KEY_F1 = SCAN_F1,     // features page only: more features
};

// Page texts, code page 437, without trailing blanks (shown padded to 80).
extern const char* const features_page_lines[INFO_PAGE_LINES];
extern const char* const second_page_lines[INFO_PAGE_LINES];

// Shows the features page and waits. Returns INFO_KEY_ENTER, INFO_KEY_F1,
// 'q' or 'Q' (the right mouse button gives 'Q'). Enter fades the background.
int show_features_page();
// Shows the second page and waits. Returns 'q' to quit (background colour
// restored) or INFO_KEY_ENTER (background faded out).
int show_second_page();
