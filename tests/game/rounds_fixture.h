// Shared set-up for the game's round and menu tests: the built-in cities,
// a graphics screen, a mouse and a fresh game state.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "state/city_table.h"
#include "state/modes.h"
#include "frame/platform/dos.h"
#include "frame/platform/host_testing.h"
#include "frame/platform/vga.h"
#include "game/game_menu.h"
#include "state/game_state.h"
#include "game/rounds.h"
#include "game/targets.h"
#include "ui/input_waits.h"
#include "ui/save_under.h"
#include "ui/stroke_font.h"
#include "../support/machine_setup.h"
#include "state/overlays.h"
#include "state/selection.h"
#include "../support/text_cells.h"

class GameTest : public MachineTest {
protected:
    void prepare() override {
        allocate_game_buffers();
        install_builtin_cities(0);
        forget_home_end();
        overlays.clock_shown = 0;
        reset_game_state();
    }

    // Lets the rest of the script run (a click's release, say).
    static void finish_script() {
        int x, y;
        while (headless_pending() > 0) mouse_state(&x, &y);
    }

};
