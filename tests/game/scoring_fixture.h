// Shared set-up for the end-of-game tests: the built-in cities, a graphics
// screen, a working directory of the test's own, and a finished Game.
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "state/city_table.h"
#include "state/modes.h"
#include "frame/platform/dos.h"
#include "frame/platform/host_testing.h"
#include "frame/platform/vga.h"
#include "frame/platform/vga_render.h"
#include "app/startup.h"
#include "state/city_set.h"
#include "state/game_state.h"
#include "game/results_report.h"
#include "game/scoring.h"
#include "game/topten.h"
#include "map/palette_scheme.h"
#include "ui/delays.h"
#include "ui/input_waits.h"
#include "ui/stroke_font.h"
#include "../support/files.h"
#include "../support/machine_setup.h"
#include "../support/scripts.h"
#include "../support/text_pixels.h"

// End-of-game fixture: a fixed time in the environment, the built-in cities placed on the map, a
// private work folder holding the top-ten file, and a finished Game of twelve 1.50 s rounds with
// no fault.
class GameEndTest : public MachineTest {
public:
    void SetUp() override {
        // Set before the base SetUp runs and removed again in finish, so the fixed time holds for
        // the whole test.
        setenv("SHORTWAY_TIME", "1994-12-16 10:00:30", 1);
        MachineTest::SetUp();
    }
    void prepare() override {
        install_builtin_cities(0);
        // Each city's pixel on the map is worked out from its latitude and longitude, for the
        // drawing done at the end of a game.
        for (int i = 0; i < city_table.count; i++)
            city_entry(i).map_point = position_to_pixel(city_entry(i).latitude, city_entry(i).longitude);

        folder_.enter();
        // If entering the work folder failed fatally, the top-ten file is not created or loaded
        // anywhere else.
        if (HasFatalFailure()) return;

        std::snprintf(city_set.topten_file_name, sizeof city_set.topten_file_name, "%s", "game.t10");
        topten_load();

        results_file.name[0] = 0;
        results_file.chosen = results_file.created = results_file.count = 0;
        game_score = GameScore{0, 0, 0.0f, 0, NO_RECORD_TIME, 0, 1, NO_RECORD_TIME, 0};
        finished_game(150, 0);
    }

    void finish() override {
        folder_.leave();
        unsetenv("SHORTWAY_TIME");
    }

    // A Game of 12 rounds by name on cities 0..11 (Addis Ababa, Alexandria, ...),
    // every round of the same time, faults given per round.
    static void finished_game(int round_time, int faults_in_first_round) {
        game_state = GameState{};
        game_state.target_mode = by_name;
        game_state.medal_eligible = 1;
        game_state.target_count = city_table.count;
        std::strcpy(game_state.player_name, "Ted");
        game_state.rounds_completed = GAME_ROUNDS;
        game_state.target_spread = 2000;
        for (int k = 0; k < GAME_ROUNDS; k++) {
            game_state.target_list[k] = k;
            game_state.picked_this_game[k] = 1;
            set_round(k, round_time, 0);
        }
        set_round(0, round_time, faults_in_first_round);
    }

    // Sets one round and recomputes the totals.
    static void set_round(int k, int time, int faults) {
        game_state.round_time_table[k] = time;
        // Ticks at 18 per second: 150 hundredths give 27 ticks, and a timed-out 1000 gives 180.
        game_state.round_ticks_table[k] = time * 18 / 100;
        game_state.round_fault_table[k] = faults;
        // The totals are summed afresh over all rounds rather than adjusted, so setting the same
        // round twice never counts it twice.
        game_state.total_time = game_state.tick_sum = game_state.total_faults = 0;
        for (int i = 0; i < GAME_ROUNDS; i++) {
            game_state.total_time += game_state.round_time_table[i];
            game_state.tick_sum += game_state.round_ticks_table[i];
            game_state.total_faults += game_state.round_fault_table[i];
        }
        game_score.award = award_of(game_state.total_time, game_state.total_faults);
        game_score.fault_class = fault_class_of(game_state.total_faults);
        // The graph position is the total in ticks, rounded: 2600 hundredths give 468.5, stored as
        // 468; 1920 give 346.
        game_score.graph_x = (int)(game_state.total_time * 0.18 + 0.5);
    }

    static int find_city(const char* name) {
        for (int i = 0; i < city_table.count; i++)
            if (std::strncmp(city_entry(i).name, name, std::strlen(name)) == 0) return i;
        return -1;
    }

    static int count_in_colour(const Pixels& p, int colour) {
        int n = 0;
        for (auto [x, y] : p) n += vga_get_pixel(x, y) == colour;
        return n;
    }

    // Writes the screen to $SHORTWAY_SNAP_DIR/name.png when that is set.
    static void snapshot(const char* name) {
        const char* d = std::getenv("SHORTWAY_SNAP_DIR");
        // Without the variable nothing is written, so a normal run leaves no files.
        if (!d) return;
        std::string path = std::string(d) + "/" + name + ".png";
        vga_write_png(path.c_str(), vga_pixels(), VGA_WIDTH, VGA_HEIGHT, vga_palette());
    }

    WorkFolder folder_{"/tmp/sw_game_XXXXXX"};
};
