/*
 * Holds the single game record, starting as Games by name with no player name.
 */
#include "game/game_state.h"

GameState game_state = {0, by_name, 0, "", 0, 0};
