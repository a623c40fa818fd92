// The round: hit test, faults and the third-fault penalty, the round clock
// and the fouls of a stalled program.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "rounds_fixture.h"
#include "ui/draw.h"

namespace {

class Round : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        GameState& g = game_state;
        g.target_x = 200;
        g.target_y = 200;
        g.message_countdown = 999;
        g.click_armed = 1;
        g.rounds_to_go = 12;
        start_clock();
    }
    static void start_clock() {
        int midnight;
        game_state.last_bios_tick = bios_ticks(&midnight);
        game_state.last_stopped_us = program_stopped_us();
        game_state.round_start_us = clock_us();
    }
    static std::vector<int> seconds_field() {
        std::vector<int> v;
        int y0 = round_box_y0();
        for (int y = y0 + 50; y <= y0 + 58; y++)
            for (int x = 290; x <= 303; x++) v.push_back(vga_get_pixel(x, y));
        return v;
    }
    static std::vector<int> seconds_field_showing(const char* s) {
        int y0 = round_box_y0();
        draw::fill(0, 290, y0 + 50, 303, y0 + 58);
        draw::label(2, 6, 290, y0 + 57, s);
        return seconds_field();
    }
    static void run_until_changes(int n) {
        while (game_state.clock_changes < n && !game_state.timed_out) round_clock_pass();
    }
    // A fresh round.
    void restart() {
        reset_game_state();
        Round::SetUp();
    }
    // A fresh round timed by the runner's clock of that name ("jitter 4").
    void restart_on_clock(const std::string& clock) {
        restart();
        ASSERT_EQ(headless_load_script(("clock " + clock + "\n").c_str()), 0);
        start_clock();
    }
    // The round is over at 10.00 s of 180 ticks, with no foul, and the box
    // reads 10 seconds.
    static void expect_timed_out_at_ten_seconds() {
        EXPECT_EQ(game_state.timed_out, 1);
        EXPECT_EQ(game_state.round_time, 1000);
        EXPECT_EQ(game_state.round_ticks, 180);
        EXPECT_EQ(game_state.foul_state, 0);
        EXPECT_EQ(seconds_field(), seconds_field_showing("10"));
    }
};

TEST_F(Round, HitWithinTwoPixelsElseCloseOrWrong) {
    struct Case {
        int dx, dy;
        int hit;
        const char* word;   // for a miss
        int colour;
    } cases[] = {
        {2, 2, 1, "", 0},          {-2, -2, 1, "", 0},        {0, 0, 1, "", 0},
        {3, 0, 0, " Close! ", 15}, {0, -3, 0, " Close! ", 15}, {6, 6, 0, " Close! ", 15},
        {7, 0, 0, " Wrong. ", 11}, {-6, 7, 0, " Wrong. ", 11}, {40, 40, 0, " Wrong. ", 11},
    };
    for (const Case& c : cases) {
        game_state.message_countdown = 999;
        game_state.round_faults = 0;
        game_state.total_faults = 0;
        vga_set_color(0);
        vga_rectangle(VGA_FILL, 0, 16, 639, 31);
        int ended = click_test(200 + c.dx, 200 + c.dy);
        EXPECT_EQ(ended, c.hit) << c.dx << "," << c.dy;
        EXPECT_EQ(game_state.round_faults, 1 - c.hit) << c.dx << "," << c.dy;
        if (!c.hit) {
            EXPECT_EQ(cells(2, 36, 8), c.word) << c.dx << "," << c.dy;
            EXPECT_EQ(game_state.click_armed, 0);
            // the close line is shorter than the wrong one
            EXPECT_EQ(vga_get_pixel(202, 23), c.colour);
            EXPECT_EQ(vga_get_pixel(150, 23), c.colour == 11 ? 11 : 0);
        }
        game_state.click_armed = 1;
    }
}

TEST_F(Round, ASecondMissWithinTwelveTicksIsIgnored) {
    EXPECT_EQ(click_test(220, 200), 0);
    EXPECT_EQ(game_state.round_faults, 1);
    game_state.click_armed = 1;
    run_until_changes(11);
    EXPECT_EQ(click_test(220, 200), 0);
    EXPECT_EQ(game_state.round_faults, 1);
    EXPECT_EQ(game_state.total_faults, 1);
    // the line and the word go 12 ticks after the miss
    run_until_changes(12);
    EXPECT_EQ(game_state.message_countdown, 0);
}

TEST_F(Round, ThirdMissAddsOneSecondCappedAtTen) {
    struct Case {
        int time, ticks, time_after, ticks_after;
    } cases[] = {{300, 50, 400, 68}, {950, 170, 1000, 180}};
    for (const Case& c : cases) {
        game_state.round_faults = 0;
        game_state.total_faults = 0;
        game_state.penalty_given = 0;
        game_state.round_time = c.time;
        game_state.round_ticks = c.ticks;
        int ended = 0;
        for (int i = 0; i < 3; i++) {
            game_state.message_countdown = 999;
            ended = click_test(100, 300);
        }
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(game_state.penalty_given, 1);
        EXPECT_EQ(game_state.round_faults, 3);
        EXPECT_EQ(game_state.total_faults, 3);
        EXPECT_EQ(game_state.round_time, c.time_after);
        EXPECT_EQ(game_state.round_ticks, c.ticks_after);
    }
}

TEST_F(Round, ClockSnapsToFivePointFiveHundredthsEverySecondTick) {
    int last_time = 0;
    for (int changes = 2; changes <= 40; changes += 2) {
        while (game_state.clock_changes < changes) {
            round_clock_pass();
            EXPECT_GE(game_state.round_time, last_time) << changes;
            last_time = game_state.round_time;
        }
        EXPECT_EQ(game_state.round_time, changes * 11 / 2);
        EXPECT_EQ(game_state.round_ticks, changes);
    }
    EXPECT_EQ(game_state.timed_out, 0);
}

// However long a pass of the loop takes (a slow frame, a busy machine), the
// round ends at 10.00 s of the clock and the digits keep up with it.
TEST_F(Round, SlowPassesStillTimeOutAtTenSeconds) {
    for (const char* clock : {"regular", "jitter 4"}) {
        for (int pass_ms : {0, 30, 60, 90}) {
            SCOPED_TRACE(std::string(clock) + ", passes of " + std::to_string(pass_ms) + " ms");
            ASSERT_NO_FATAL_FAILURE(restart_on_clock(clock));
            long long start = game_state.round_start_us;
            for (long passes = 0; passes < 100000 && !game_state.timed_out; passes++) {
                long long pass_end = clock_us() + pass_ms * 1000LL;
                while (clock_us() < pass_end) {}
                long long elapsed = clock_us() - start;
                round_clock_pass();
                ASSERT_GE(game_state.round_time, std::min<long long>(1000, elapsed / 10000 - 1)) << elapsed;
            }
            double seconds = (clock_us() - start) / 1e6;
            EXPECT_NEAR(seconds, 10.0, 0.1);
            expect_timed_out_at_ten_seconds();
        }
    }
}

TEST_F(Round, TenSecondsTimesOutWithThousandAndOneEightyTicks) {
    run_until_changes(400);
    expect_timed_out_at_ten_seconds();
}

// On an uneven clock the passes per two ticks vary, and the resynchronisation
// can jump from below 10.00 s straight past it: the round still ends there,
// and uneven steps are no foul.
TEST_F(Round, UnevenClockStillTimesOutAtTenSecondsWithoutFoul) {
    for (int seed : {1, 2, 3}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ASSERT_NO_FATAL_FAILURE(restart_on_clock("jitter " + std::to_string(seed)));
        for (long passes = 0; passes < 200000 && !game_state.timed_out; passes++) round_clock_pass();
        // the box reads 10 seconds, not the 09 a skipped whole second leaves
        expect_timed_out_at_ten_seconds();
    }
}

TEST_F(Round, ASlowPassWithoutAStopIsNoFoul) {
    // the ticks jumped, but the program ran all the time (a slow frame)
    game_state.last_bios_tick -= 5;
    update_round_clock();
    EXPECT_EQ(game_state.foul_state, 0);
    EXPECT_EQ(game_state.round_faults, 0);
}

// A stop of less than a second is a hiccup: no foul, and the round's clock
// counts the time it took.
TEST_F(Round, StopsUnderASecondAreNoFoul) {
    for (const char* stall : {"0.1", "0.5", "0.9"}) {
        SCOPED_TRACE(std::string("stall ") + stall);
        restart();
        round_clock_pass();
        ASSERT_EQ(headless_load_script((std::string("stall ") + stall + "\n").c_str()), 0);
        round_clock_pass();
        EXPECT_GT(program_stopped_us(), 0);
        EXPECT_GE(game_state.round_time, (int)(std::atof(stall) * 100) - 1);
        EXPECT_EQ(game_state.foul_state, 0);
        EXPECT_EQ(game_state.round_faults, 0);
    }
}

TEST_F(Round, FirstFoulCostsTheRoundSecondFoulsOut) {
    // the program stands still for a second, as with <Pause>
    headless_load_script(
        "stall 1\n"
        "wait 1.5\n"
        "expect text 1 35 \"--- FOUL ---\"\n"
        "expect text 30 9 \"Warning:  Do not use <Pause> key.  Next foul: \"\n"
        "key Space\n");
    int x, y;
    mouse_state(&x, &y);
    game_state.round_time = 230;
    update_round_clock();
    EXPECT_EQ(game_state.foul_state, 1);
    EXPECT_EQ(game_state.round_time, 1000);
    EXPECT_EQ(game_state.round_ticks, 180);
    EXPECT_EQ(game_state.round_faults, 1);
    EXPECT_EQ(game_state.total_faults, 1);
    EXPECT_EQ(headless_pending(), 0);
    EXPECT_EQ(cells(1, 35, 12), "            ");

    game_state.round_time = 120;
    game_state.timed_out = 0;
    headless_load_script("stall 1\n");
    mouse_state(&x, &y);
    update_round_clock();
    EXPECT_EQ(game_state.foul_state, 2);
    EXPECT_EQ(game_state.bailed_out, 1);
    EXPECT_EQ(game_state.rounds_to_go, 1);
    EXPECT_EQ(game_state.timed_out, 1);
    EXPECT_EQ(game_state.total_faults, 1);
    EXPECT_EQ(cells(1, 35, 12), " FOULED OUT ");
}

}  // namespace
