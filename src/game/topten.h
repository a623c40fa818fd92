// The all-time Top Ten of the current city set: ten best no-fault totals
// and the best one-fault total, kept in a 473-byte file beside the set.
#pragma once
#include <cstdio>

enum {
    TOPTEN_ENTRIES = 11,        // 0..9 no faults (ascending), 10 one fault
    TOPTEN_ONE_FAULT = 10,
    TOPTEN_RECORD_SIZE = 43,    // up to 42 characters, byte 42 always NUL
    TOPTEN_NEWEST_NONE = -1,    // the last entry attempt made no entry
    TOPTEN_UNTOUCHED = -9999,   // no table touched since start-up
};
constexpr float TOPTEN_EMPTY_TIME = 9999.0f;

struct TopTenRecord {
    char text[TOPTEN_RECORD_SIZE];
};

struct TopTenTable {
    TopTenRecord records[TOPTEN_ENTRIES];
    float topten_time[TOPTEN_ENTRIES];   // seconds; 9999.0 empty
    std::FILE* topten_handle;            // open while the set is in use; null: memory only
    int topten_newest;                   // the slot of the last entry, or one of the codes above
};

extern TopTenTable topten_table;

// Opens topten_file_name (creating it when missing) and reads it; the file
// stays open. A short or damaged file leaves the remaining slots empty.
void topten_load();
// Writes the 11 records from the start of the file; close 1 closes it,
// close 0 rewinds it.
void topten_save(int close);
// Before a new city set's file is opened: writes back and closes the
// current file, or only closes it when no table was touched since start-up.
void topten_close_set();
// Enters a medal-eligible Game's total (hundredths), using total_faults,
// player_name and target_mode of the game state.
void topten_enter(int total);
// The All-Time TOP TEN panel from the main screen; the pointer goes back to
// (x, y) afterwards.
void topten_view(int x, int y);
// The panel itself, until a key or a mouse button.
void topten_display();
// The TOP 10 box of the right-hand column, highlighted or not.
void topten_icon(int on);
