/*
 * Holds the one game record: a static initialiser zeroes it and sets its non-zero start values at
 * load time.
 */
#include "state/game_state.h"

#include <cstring>

GameState game_state;

void reset_game_state() {
    std::memset(&game_state, 0, sizeof game_state);
    game_state.target_mode = by_name;
    game_state.meter_demo_pending = 1;
    game_state.message_countdown = 999;
    game_state.click_armed = 1;
    game_state.start_cities_only = 1;
    game_state.start_marked_city = -1;
}

static int game_state_ready = (reset_game_state(), 1);
