// The all-time Top Ten of the current city set: ten best no-fault totals
// and the best one-fault total, kept in a 473-byte file beside the set.
#pragma once
#include "state/city_set.h"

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

// What topten_load found under city_set.topten_file_name.
enum TopTenFileState {
    TOPTEN_FILE_MISSING,    // no such file yet: the first save creates it
    TOPTEN_FILE_READ,       // a plain file, read
    TOPTEN_FILE_UNUSABLE,   // unreadable, not a plain file, or no name: kept in memory only
};

struct TopTenTable {
    TopTenRecord records[TOPTEN_ENTRIES];
    float topten_time[TOPTEN_ENTRIES];   // seconds; 9999.0 empty
    TopTenFileState file_state;
    int topten_newest;                   // the slot of the last entry, or one of the codes above
};

extern TopTenTable topten_table;

// Reads city_set.topten_file_name, a plain file only. A missing file is created with
// empty slots; a short or damaged one leaves the remaining slots empty.
void topten_load();
// Writes the 11 records: a temporary file beside the old one, renamed over
// it, so a failure leaves the old file whole; a file that already holds
// them is left alone. On failure the user is told once per set (prompt
// line and standard output) and the table lives on in memory. Returns
// true when the file holds the table.
bool topten_save();
// Before a new city set's file is read: writes back the current table
// unless no table was touched since start-up.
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
