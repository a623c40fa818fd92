// The game's state: one record for the whole run. The rounds, scoring,
// Top Ten and results all read it.
#pragma once

enum TargetMode { by_name = 0, by_description = 1 };

struct GameState {
    int practice;             // 1 Practice (3 rounds), 0 Games (12)
    TargetMode target_mode;
    int medal_eligible;
    char player_name[22];     // at most 21 characters; empty = no name
    int total_faults;         // misses and fouls in the game
    int meter_box_drawn;      // the print routine leaves the city window alone
};

extern GameState game_state;
