// Shared set-up for the Top Ten tests: a fresh table and game state, a file
// of the test's own in the working directory, and a graphics screen for the
// panel.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "state/modes.h"
#include "frame/platform/dos.h"
#include "frame/platform/host_testing.h"
#include "frame/platform/vga.h"
#include "app/startup.h"
#include "state/city_set.h"
#include "state/game_state.h"
#include "game/topten.h"
#include "ui/input_waits.h"
#include "ui/save_under.h"
#include "ui/stroke_font.h"
#include "../support/files.h"
#include "../support/scripts.h"

class TopTenTest : public ::testing::Test {
protected:
    void SetUp() override {
        alarm(60);
        setenv("SHORTWAY_TIME", "1994-12-16 10:00:00", 1);
        platform_reset();
        topten_table.topten_newest = TOPTEN_UNTOUCHED;
        game_state = GameState{};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        file = std::string("tt_") + std::to_string(std::hash<std::string>{}(info->name()) % 100000) + ".t10";
        std::remove(file.c_str());
        std::snprintf(city_set.topten_file_name, sizeof city_set.topten_file_name, "%s", file.c_str());
    }
    void TearDown() override {
        std::remove(file.c_str());
        unsetenv("SHORTWAY_TIME");
        alarm(0);
    }

    std::string file;

    // A 43-byte record: text, NUL, filler.
    static std::string record(const std::string& text, char filler = ' ') {
        std::string r = text;
        r.resize(42, filler);
        if (text.size() < 42) r[text.size()] = 0;
        r.push_back(0);
        return r;
    }
    static std::string empty_record() { return record(std::string("999.9") + std::string(37, ' ')); }

    static void graphics_screen() {
        ASSERT_NE(vga_set_mode(VGA_MODE_VGA640), 0);
        define_all_font_sizes();
    }

    // A Game's total (hundredths) with its faults.
    static void game(int total, int faults, const char* name = "Ted") {
        game_state.total_faults = faults;
        std::memset(game_state.player_name, 0, sizeof game_state.player_name);
        std::strncpy(game_state.player_name, name, sizeof game_state.player_name - 1);
        topten_enter(total);
    }
};
