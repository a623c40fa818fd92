// Scoring: awards, fault classes, the records of the run, the Missed-Scroll
// sentence, and the graph and chart on the screen.
#include "scoring_fixture.h"

#include "app/map_commands.h"
#include "game/awards.h"
#include "game/olympics.h"
#include "paths/path_tracer.h"
#include "map/overlays.h"
#include "ui/save_under.h"
#include "state/modes.h"
#include "state/overlays.h"
#include "state/selection.h"

namespace {

class ScoringTest : public GameEndTest {
protected:
    static int count_colour_in(const std::vector<uint8_t>& s, int colour) {
        int n = 0;
        for (uint8_t c : s) n += c == colour;
        return n;
    }
};

TEST(ScoringRules, AwardsByTimeAndFaults) {
    struct Case {
        int total, faults, award;
    } cases[] = {
        {2200, 0, AWARD_GOLD},   {2201, 0, AWARD_SILVER}, {2200, 1, AWARD_SILVER},
        {2400, 1, AWARD_SILVER}, {2401, 0, AWARD_BRONZE}, {1900, 2, AWARD_BRONZE},
        {2800, 2, AWARD_BRONZE}, {2801, 0, AWARD_IRON},   {1500, 3, AWARD_IRON},
        {3200, 4, AWARD_IRON},   {3201, 0, AWARD_SCROLL}, {3600, 6, AWARD_SCROLL},
        {1000, 5, AWARD_SCROLL}, {3601, 0, AWARD_NONE},   {3602, 6, AWARD_NONE},
        {3000, 7, AWARD_NONE},   {12000, 36, AWARD_NONE},
    };
    for (const Case& c : cases) EXPECT_EQ(award_of(c.total, c.faults), c.award) << c.total << " " << c.faults;
}

TEST(ScoringRules, FaultClasses) {
    const int want[10] = {0, 1, 2, 3, 3, 4, 4, 5, 5, 5};
    for (int f = 0; f < 10; f++) EXPECT_EQ(fault_class_of(f), want[f]) << f;
}

TEST(ScoringRules, DifficultyRemarkUpTo141Pixels) {
    EXPECT_LT(difficulty_of(141), 1.6f);
    EXPECT_GE(difficulty_of(142), 1.6f);
    for (int spread : {-5, 0, 1, 2}) EXPECT_LT(difficulty_of(spread), 1.6f) << spread;   // never NaN
}

TEST(ScoringRules, RecordFlagsOfTheRun) {
    game_score.best_round_time = NO_RECORD_TIME;
    scoring_game_start();
    record_round_time(300);
    EXPECT_EQ(game_score.record_flag, 2);
    EXPECT_EQ(game_score.best_round_time, 300);
    scoring_game_start();
    record_round_time(400);
    EXPECT_EQ(game_score.record_flag, 0);
    record_round_time(300);
    EXPECT_EQ(game_score.record_flag, 1);   // a tie
    record_round_time(299);
    EXPECT_EQ(game_score.record_flag, 2);
    record_round_time(299);
    EXPECT_EQ(game_score.record_flag, 2);   // a tie after a new best keeps it new
    EXPECT_EQ(game_score.best_round_time, 299);
}

TEST(ScoringRules, MissedScrollSentence) {
    struct Case {
        int total, faults;
        const char* text;
    } cases[] = {
        {3000, 7, "    Missed Scroll by: 1 fault."},
        {3700, 8, "    Missed Scroll by: 1.00 sec. and 2 faults."},
        {3603, 2, "    Missed Scroll by: 0.03 sec. "},
        {12000, 6, "    Missed Scroll by: 84.00 sec. "},
    };
    for (const Case& c : cases) {
        game_state.total_time = c.total;
        game_state.total_faults = c.faults;
        char out[80];
        missed_scroll_text(out);
        EXPECT_STREQ(out, c.text);
    }
}

TEST_F(ScoringTest, GraphMarksThePlayersZone) {
    // bronze: two faults, 26.00 s
    for (int k = 0; k < GAME_ROUNDS; k++) set_round(k, k < 2 ? 220 : 216, k < 2 ? 1 : 0);
    ASSERT_EQ(game_state.total_time, 2600);
    ASSERT_EQ(game_score.award, AWARD_BRONZE);
    run_script("wait 0.5\nkey Esc\nwait 0.5\n");
    time_fault_graph();
    snapshot("graph_bronze");
    // zone of the bronze: rows of q = 2, between the iron and silver limits
    int top = 9 * 2 + 11;
    EXPECT_EQ(vga_get_pixel(118, top + 2), 12);
    EXPECT_EQ(vga_get_pixel(350, top + 2), 12);
    EXPECT_EQ(vga_get_pixel(116, 20), 1);    // gold's limit line
    EXPECT_EQ(vga_get_pixel(620, 40), 1);
    // the time line at 18 x 26 - 100 = 368, every second pixel
    EXPECT_EQ(game_score.graph_x, 468);
    EXPECT_EQ(vga_get_pixel(368, 14), 6);
    EXPECT_NE(vga_get_pixel(368, 15), 6);
    // the result bar on the row of fault class 2, ending in its mark
    int y = 9 * 2 + 14;
    EXPECT_EQ(vga_get_pixel(150, y + 2), 7);
    EXPECT_EQ(vga_get_pixel(468 - 216 + 113, y - 2), 11);
    round_chart_close();
}

TEST_F(ScoringTest, AllRoundsTimedOutEndInTheArrowhead) {
    for (int k = 0; k < GAME_ROUNDS; k++) set_round(k, 1000, 0);
    game_state.round_ticks_table[0] = 180;
    ASSERT_EQ(game_state.total_time, 12000);
    run_script("wait 0.5\nkey Esc\nwait 0.5\n");
    time_fault_graph();
    int y = 14;
    EXPECT_EQ(vga_get_pixel(639, y + 2), 7);
    EXPECT_EQ(vga_get_pixel(636, y - 1), 7);
    EXPECT_EQ(vga_get_pixel(636, y + 5), 7);
    EXPECT_EQ(vga_get_pixel(638, y + 1), 7);
    // no average written under the chart: the dotted line only
    EXPECT_EQ(game_score.graph_x, 2160);
    round_chart_close();
}

TEST_F(ScoringTest, RecordTextsOfTheChart) {
    // first record of the run: "**Best so far"; the next one "**NEW RECORD!"
    int q = 5, p = 338;
    int x_m = 230;
    set_round(0, 150, 1);   // 18.00 s, one fault: silver, chart anchor q = 5
    auto best = glyph_pixels(2, q + x_m - 14, p + 117, "**Best so far");
    auto news = glyph_pixels(2, q + x_m - 14, p + 117, "**NEW RECORD!");
    auto tie = glyph_pixels(2, q + x_m - 14, p + 117, " *Ties Record");
    game_score.record_flag = 2;
    round_chart();
    EXPECT_EQ(count_in_colour(best, 12), (int)best.size());
    EXPECT_EQ(game_score.first_record_pending, 0);
    round_chart_close();
    round_chart();
    EXPECT_EQ(count_in_colour(news, 13), (int)news.size());
    round_chart_close();
    game_score.record_flag = 1;
    round_chart();
    EXPECT_EQ(count_in_colour(tie, 13), (int)tie.size());
    round_chart_close();
}

TEST_F(ScoringTest, ChartIsPutBack) {
    paint_test_pattern();
    auto before = screen_copy();
    round_chart();
    EXPECT_NE(screen_copy(), before);
    round_chart_close();
    EXPECT_EQ(screen_copy(), before);
}

TEST_F(ScoringTest, GoldGameEndsWithTheBadgeAndPutsEverythingBack) {
    // 12 x 1.60 s = 19.20 s, no fault: gold and WORLD CLASS
    for (int k = 0; k < GAME_ROUNDS; k++) set_round(k, 160, 0);
    paint_test_pattern();
    auto before = screen_copy();
    run_script("wait 0.5\nkey Esc\nwait 6\nkey Esc\nwait 0.5\n");
    score_game(GAME_ROUNDS);
    EXPECT_EQ(game_score.award, AWARD_GOLD);
    EXPECT_EQ(game_score.fault_class, 0);
    EXPECT_EQ(game_score.graph_x, 346);
    EXPECT_EQ(topten_table.topten_newest, 0);
    EXPECT_EQ(game_score.topten_entered, 1);
    EXPECT_EQ(game_score.best_tick_sum, game_state.tick_sum);
    // the award screen and the chart are put back; the graph strip stays
    auto after = screen_copy();
    for (int y = 100; y < 430; y++)   // above the PC clock and the prompt line
        for (int x = 0; x < VGA_WIDTH; x++) {
            if (x >= 596 && x <= 634 && y >= 196 && y <= 218) continue;   // icon mark
            if (game_state.picked_this_game[0] && y >= 105 && y <= 375 && x >= 50 && x <= 590) continue;   // names and dots on the map
            ASSERT_EQ(after[y * VGA_WIDTH + x], before[y * VGA_WIDTH + x]) << x << "," << y;
        }
    EXPECT_EQ(vga_cell_char(30, 62), ' ');
    EXPECT_EQ(vga_cell_char(30, 63), '<');
    EXPECT_EQ(vga_cell_char(30, 30), 'H');   // the gold hint line starts at column 30
}

TEST_F(ScoringTest, TargetNamesOfAMedalGameStayUntilTheMapIsCleared) {
    ASSERT_EQ(allocate_save_buffers(), 0);
    for (int k = 0; k < GAME_ROUNDS; k++) set_round(k, 160, 0);
    forget_home_end();
    reset_path_state();
    overlays.path_drawn = 0;
    overlays.map_debris = 0;   // an earlier game's names
    modes.cities_only = 0;
    vga_set_color(4);
    vga_rectangle(VGA_FILL, 50, 105, 590, 375);
    EXPECT_EQ(map_in_use(), 0);
    show_game_targets();
    auto written = screen_copy();
    EXPECT_NE(count_colour_in(written, 6), 0);
    // the next game's erase prompt is offered, and a pick's label does not
    // take one of the names back alone
    EXPECT_EQ(map_in_use(), 1);
    remove_city_label(LABEL_THIRD);
    EXPECT_EQ(screen_copy(), written);
    clear_map(0, 300, 300);
    EXPECT_EQ(map_in_use(), 0);
}

TEST_F(ScoringTest, WorldClassBadgeOfGoldAndSilver) {
    struct Case {
        int gold, inner, stripe, outer;
    } cases[] = {{1, 2, 11, 12}, {0, 1, 4, 9}};
    for (const Case& c : cases) {
        vga_set_color(9);
        vga_rectangle(VGA_FILL, 280, 20, 460, 75);
        world_class_badge(c.gold);
        EXPECT_EQ(vga_get_pixel(288, 28), 1);
        EXPECT_EQ(vga_get_pixel(289, 40), c.inner);
        EXPECT_EQ(vga_get_pixel(287, 27), c.outer);
        EXPECT_EQ(vga_get_pixel(296, 51), c.stripe);
        EXPECT_EQ(vga_get_pixel(291, 31), 10);
    }
}

TEST_F(ScoringTest, MissedScrollLineAndNoAward) {
    for (int k = 0; k < GAME_ROUNDS; k++) set_round(k, 310, k < 8 ? 1 : 0);   // 37.20 s, 8 faults
    run_script("wait 0.5\nkey Esc\nwait 0.5\nkey Esc\nwait 0.5\n");
    score_game(GAME_ROUNDS);
    EXPECT_EQ(game_score.award, AWARD_NONE);
    EXPECT_EQ(game_score.fault_class, 5);
    EXPECT_EQ(vga_cell_char(30, 16), ' ');
    EXPECT_EQ(vga_cell_char(30, 20), 'M');
    EXPECT_EQ(topten_table.topten_newest, TOPTEN_NEWEST_NONE);
}

TEST_F(ScoringTest, NotEligibleGetsNoAwardAndNoTopTen) {
    for (int k = 0; k < GAME_ROUNDS; k++) set_round(k, 160, 0);
    game_state.medal_eligible = 0;
    int newest = topten_table.topten_newest;
    run_script("wait 0.5\nkey Esc\nwait 0.5\nkey Esc\nwait 0.5\n");
    score_game(GAME_ROUNDS);
    EXPECT_EQ(game_score.award, AWARD_NONE);
    EXPECT_EQ(topten_table.topten_newest, newest);
    EXPECT_EQ(vga_cell_char(30, 16), 'H');
}

TEST_F(ScoringTest, AbandonedGameShowsNothing) {
    game_state.bailed_out = 1;
    game_state.rounds_completed = 5;
    paint_test_pattern();
    auto before = screen_copy();
    score_game(5);
    EXPECT_EQ(screen_copy(), before);
}

}  // namespace

namespace {

// Plays the end of an iron Game (30.00 s) with the given keys at the final
// wait; returns the virtual time score_game took.
long long end_iron_game(const char* keys) {
    for (int k = 0; k < GAME_ROUNDS; k++) GameEndTest::set_round(k, 250, 0);
    EXPECT_EQ(headless_load_script((std::string("wait 0.5\nkey Esc\nwait 6\n") + keys + "wait 0.5\n").c_str()), 0);
    long long t0 = host_monotonic_us();
    score_game(GAME_ROUNDS);
    EXPECT_EQ(game_score.award, AWARD_IRON);
    return host_monotonic_us() - t0;
}

TEST_F(ScoringTest, FinalWaitIgnoresOtherKeysUntilEsc) {
    EXPECT_GE(end_iron_game("key x\nwait 0.3\nkey Esc\n"), 6800000);
    EXPECT_EQ(vga_get_pixel(620, 40), 1);   // the graph stays
}

TEST_F(ScoringTest, FinalWaitOffersTheTopTen) {
    // the panel clears the graph strip when it closes
    EXPECT_GE(end_iron_game("key b\nwait 1\nkey Space\n"), 7500000);
    EXPECT_EQ(vga_get_pixel(620, 40), 0);
}

TEST_F(ScoringTest, GoArrowsRunSlowerTheFirstTime) {
    delay_ticks(2);   // calibrates the fractions
    game_state.arrows_shown = 0;
    game_state.bailout_rounds_left = 0;
    long long t0 = host_monotonic_us();
    go_arrows();
    long long first = host_monotonic_us() - t0;
    EXPECT_EQ(game_state.arrows_shown, 1);
    EXPECT_EQ(vga_cell_char(30, 24), 'P');   // the prep message
    for (int y = 463; y < 480; y++)
        for (int x = 0; x < 184; x++) ASSERT_EQ(vga_get_pixel(x, y), 0) << x << "," << y;   // arrows erased
    t0 = host_monotonic_us();
    go_arrows();
    long long later = host_monotonic_us() - t0;
    EXPECT_GT(first, later);
    // skipped after a bail-out
    game_state.bailout_rounds_left = 4;
    vga_set_text_position(30, 1);
    vga_out_text("Z");
    go_arrows();
    EXPECT_EQ(vga_cell_char(30, 1), 'Z');
}

}  // namespace
