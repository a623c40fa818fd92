// The game's state: one record for the whole run. The menu, rounds,
// scoring, Top Ten and results all read it.
#pragma once
#include "state/city_table.h"

enum TargetMode { by_name = 0, by_description = 1 };

constexpr int GAME_ROUNDS = 12;
constexpr int PRACTICE_ROUNDS = 3;

struct GameState {
    // Set-up
    int practice;             // 1 Practice (3 rounds), 0 Games (12)
    TargetMode target_mode;
    int medal_eligible;       // the chosen mode has 60+ candidates
    char player_name[22];     // at most 21 characters; empty = no name
    int total_faults;         // misses and fouls in the game
    int meter_box_drawn;      // the print routine leaves the city window alone
    int target_count;         // candidates for the chosen mode
    int sound_on;
    int last_sound_choice;
    int target_reuse[CITY_TABLE_SIZE];      // 0 free, >0 countdown, -1 used last game
    int picked_this_game[CITY_TABLE_SIZE];
    int target_list[GAME_ROUNDS];           // city of each round slot
    int game_active;
    int bailout_rounds_left;  // rounds left when a game was last abandoned
    int meter_demo_pending;
    int arrows_shown;
    int start_cities_only;    // the main screen as the game found it: CitiesOnly
    int start_marked_city;    // and the marked city (-1 none)

    // Rounds
    int rounds_to_go;
    int rounds_played;        // index of the next round_fault_table entry
    int rounds_completed;     // 12 when a Game ran to its end
    int round_time;           // hundredths, 0..1000
    int round_ticks;          // 0..180
    int clock_changes;        // ticks since the clock began
    int round_faults;         // 0..3
    int total_time;           // hundredths
    int tick_sum;
    int timed_out;
    int penalty_given;
    int click_armed;
    int message_countdown;    // 999 when no Close/Wrong line is shown
    int foul_state;           // 0 none, 1 one foul, 2 fouled out
    int bailed_out;
    long last_bios_tick;
    long long last_stopped_us;  // the host's stopped time at that update
    long long round_start_us; // clock_us() when the round's clock began
    int target_x, target_y;   // the round's target pixel
    int previous_target_x, previous_target_y;
    int target_spread;        // sum of |dx|+|dy| between successive targets
    int press_x, press_y;     // last prep press of the run; (0,0) none yet
    int round_time_table[GAME_ROUNDS];
    int round_ticks_table[GAME_ROUNDS];
    int round_fault_table[GAME_ROUNDS];
    int last_mouse_x, last_mouse_y;   // pointer at the last read of the round
};

extern GameState game_state;

// Puts the record back to its start-of-run values.
void reset_game_state();
