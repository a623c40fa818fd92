// The application's side of the features' hooks: each feature declares what
// it needs from the program around it, and this file wires it up.
#include "app/map_commands.h"
#include "app/startup.h"
#include "app/toggle_boxes.h"
#include "cities/city_dots.h"
#include "cities/city_set_hooks.h"
#include "cities/city_window.h"
#include "game/game_hooks.h"
#include "game/topten.h"
#include "map/map_hooks.h"
#include "paths/path_hooks.h"
#include "reports/multipath_log.h"

namespace {

void clear_map_for_new_set() { clear_map(0, 0, 0); }

void forget_newest_topten_entry() { topten_table.topten_newest = TOPTEN_NEWEST_NONE; }

void clear_map_for_game(int x, int y) { clear_map(0, x, y); }

void log_journey_leg(double miles) {
    multipath_log(LOG_LABELS);
    multipath_log(LOG_DISTANCES, miles);
}

}  // namespace

CitySetHooks city_set_hooks = {clear_map_for_new_set, forget_newest_topten_entry, topten_close_set, topten_load, put_back_start_screen};
GameHooks game_hooks = {clear_map_for_game, toggle_surface};
PathHooks path_hooks = {log_journey_leg};
MapHooks map_hooks = {draw_city_window_frame, settle_map_marks};
