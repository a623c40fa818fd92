// Scoring of a Game: the award, the records of the run, the time/fault
// graph, the per-round chart and the end-of-game sequence.
#include "game/scoring.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "state/city_table.h"
#include "frame/platform/dos.h"
#include "frame/platform/vga.h"
#include "game/awards.h"
#include "game/game_menu.h"
#include "state/game_state.h"
#include "game/results_report.h"
#include "game/topten.h"
#include "map/overlays.h"
#include "map/palette_scheme.h"
#include "map/pc_clock.h"
#include "ui/dialog.h"
#include "ui/draw.h"
#include "ui/input_waits.h"
#include "ui/prompt_line.h"
#include "ui/save_under.h"
#include "ui/stroke_font.h"
#include "state/overlays.h"

GameScore game_score = {0, 0, 0.0f, 0, NO_RECORD_TIME, 0, 1, NO_RECORD_TIME, 0};
// Six-character names, padded so each label covers the same width. time_fault_graph writes award
// a's name from entry 6 - a, so award 1 shows SCROLL and award 5 shows GOLD.
const char award_names[6][7] = {"      ", "GOLD  ", "SILVER", "BRONZE", "IRON  ", "SCROLL"};

// Time limits of the awards (x = 18 s - 100), scroll first.
static const int zone_x[5] = {296, 332, 404, 476, 548};

namespace {

// Kept from round_chart until round_chart_close puts the area back.
struct RoundChart {
    SaveBuffer chart_buffer;   // 213x125 under the round chart
    int chart_left;            // x of the saved chart area
};

RoundChart chart;

}  // namespace

// Folds a fault count into the graph's six rows: 0, 1 and 2 stand alone, 3-4 give 3, 5-6 give 4,
// and 7 or more give 5; a negative count gives 0.
int fault_class_of(int faults) {
    if (faults <= 2) return faults < 0 ? 0 : faults;
    if (faults <= 4) return 3;
    if (faults <= 6) return 4;
    return 5;
}

// Counts the limit pairs the game meets. Each pair is tighter in both time and faults than the one
// before, so the count names the tightest pair met. Example: 2500 with 1 fault meets the first
// three pairs and misses 2400, giving 3; over 3600 or over 6 faults gives 0.
int award_of(int total_time, int total_faults) {
    static const struct { int time, faults; } limits[5] = {
        {3600, 6}, {3200, 4}, {2800, 2}, {2400, 1}, {2200, 0}};
    int award = 0;
    for (const auto& l : limits)
        if (total_time <= l.time && total_faults <= l.faults) award++;
    return award;
}

float difficulty_of(int spread) {
    // ln(ln(x)) has no value for a spread of 1 or less: count it as easy.
    if (spread <= 1) return 0.0f;
    // Example: a spread of 1000 gives ln(6.91), about 1.93. graph_news prints its note below 1.6,
    // which means a spread of 141 or less. Spreads of 2 give a negative value.
    return (float)std::log(std::log((double)spread));
}

// Clears only the record flag, so ties and records are reported for this game alone; the best
// round time carries over.
void scoring_game_start() {
    game_score.record_flag = 0;
}

void record_round_time(int round_time) {
    // A tie sets 1 only if nothing has been flagged yet this game. A faster round sets the new
    // best and 2, and a later tie of that best leaves the 2 alone. With a best of 450, a 450 round
    // gives 1, then a 430 round gives 430 and 2.
    if (round_time == game_score.best_round_time && game_score.record_flag == 0)
        game_score.record_flag = 1;
    if (round_time < game_score.best_round_time) {
        game_score.best_round_time = round_time;
        game_score.record_flag = 2;
    }
}

// Writes the prefix, then the seconds over 3600 hundredths (3725 gives 1.25 sec.) and the faults
// over 6, joined by "and" when both apply. The caller's buffer must hold the longest result.
void missed_scroll_text(char* out) {
    const GameState& g = game_state;
    int n = std::sprintf(out, "    Missed Scroll by: ");
    int time_part = g.total_time > 3600;
    if (time_part) n += std::sprintf(out + n, "%.2f sec. ", (g.total_time - 3600) / 100.0);
    if (g.total_faults > 6) {
        int over = g.total_faults - 6;
        n += std::sprintf(out + n, "%s%d fault%s.", time_part ? "and " : "", over,
                          over > 1 ? "s" : "");
    }
}

// gold picks the brighter frame, fill and text colours, and score_game passes award - 4. The title
// is drawn four times a pixel apart to thicken it, and the subtitle drops one pixel when gold is
// 1.
void world_class_badge(int gold) {
    mouse_cursor(0);
    draw::frame(1, 288, 28, 452, 67);
    draw::frame(gold ? 2 : 1, 289, 29, 451, 66);
    if (gold) draw::frame(12, 287, 27, 453, 68);
    draw::fill(10, 290, 30, 450, 65);
    select_font_size(13);
    vga_set_color(gold ? 15 : 6);
    for (int i = 0; i <= 1; i++)
        for (int j = 0; j <= 1; j++) draw::label(307 + i, 45 + j, "WORLD CLASS");
    draw::fill(gold ? 11 : 4, 295, 50, 445, 52);
    select_font_size(2);
    vga_set_color(gold ? 14 : 0);
    draw::label(310, 61 + gold, "Sub-20 Performance");
    mouse_cursor(1);
}

void show_game_targets() {
    mouse_cursor(0);
    for (int r = 0; r < GAME_ROUNDS; r++) {
        // Only targets within the city table are labelled, all of them through the third label
        // slot.
        int c = game_state.target_list[r];
        if (c >= 0 && c < city_table.count) place_city_label_in(LABEL_THIRD, c, 1, 6, true);
    }
    // The names stay until the map is cleared, and the next game's erase
    // prompt offers that; the label slot must not take one of them back
    // alone at the next pick.
    save_unders.name_label_buffer[LABEL_THIRD].saved = 0;
    overlays.map_debris = 1;
    // Then every city is dotted: this game's picks in 14 after silver and in 15 otherwise, the
    // rest in colour 2.
    int target_colour = game_score.award == AWARD_SILVER ? 14 : 15;
    for (int c = 0; c < city_table.count; c++) {
        const MapPoint& p = city_entry(c).map_point;
        vga_set_color(game_state.picked_this_game[c] ? target_colour : 2);
        vga_set_pixel(p.x, p.y);
    }
    mouse_cursor(1);
}

// Where the chart stands (p its top, q its left offset) and the colour of
// its marks, which tells the award.
struct Chart {
    int p, q, c;
};

// Chooses the chart's place and colours, saves what it covers and draws its
// ground.
static Chart open_chart() {
    // The chart always stands at y 338. A total of 2200 or less with no faults moves it to q 119
    // with marks in 15; otherwise it sits at q 5 with colour 0. Silver, and the colour-15 case
    // with medal_eligible, re-colour palette entry 10. Any award below AWARD_IRON overrides the
    // mark colour with 12.
    const GameState& g = game_state;
    const GameScore& s = game_score;
    int p = 338;
    int clean_gold_time = g.total_time <= 2200 && g.total_faults == 0;
    int q = clean_gold_time ? 119 : 5;
    int c = clean_gold_time ? 15 : 0;
    if (s.award == AWARD_SILVER) {
        c = 4;
        show_palette_entry(10, vga_rgb(40, 38, 42));
    }
    if (c == 15 && g.medal_eligible) show_palette_entry(10, vga_rgb(48, 37, 19));
    if (s.award < AWARD_IRON) c = 12;

    // The buffer is allocated once and reused. 213x125 is exactly q+114..q+326 by p-1..p+123, and
    // chart_left lets round_chart_close put the area back.
    if (!chart.chart_buffer.data) allocate_save_buffer(&chart.chart_buffer, 213, 125);
    chart.chart_left = q + 114;
    save_area(&chart.chart_buffer, q + 114, p - 1, q + 326, p + 123);
    // Nested fills in 13 (colour-15 case only), 14, 2 and 1 give the chart its edges and ground.
    if (c == 15) draw::fill(13, q + 114, p - 1, q + 326, p + 123);
    draw::fill(14, q + 115, p, q + 325, p + 122);
    draw::fill(2, q + 116, p + 1, q + 324, p + 121);
    draw::fill(1, q + 117, p + 2, q + 323, p + 120);
    return Chart{p, q, c};
}

// The seconds axis and the average line; returns whether the average is
// written under it.
static bool chart_axis(const Chart& k) {
    const GameState& g = game_state;
    const GameScore& s = game_score;
    int p = k.p, q = k.q;
    // The axis colour becomes 10 for a total under 2400 with one fault, or for silver, and 11 in
    // the colour-15 case; the first case also re-colours entry 10.
    int axis = 2;
    if (g.total_time < 2400 && g.total_faults == 1) {
        show_palette_entry(10, vga_rgb(40, 38, 42));
        axis = 10;
    }
    if (s.award == AWARD_SILVER) axis = 10;
    if (k.c == 15) axis = 11;
    select_font_size(2);
    vga_set_color(axis);
    draw::label(q + 128, p + 15, "0");
    draw::label(q + 305, p + 15, "10");
    draw::label(q + 197, p + 15, "Seconds");

    // graph_x is total_time times 0.18, so graph_x / 12 is the per-round average at 18 pixels a
    // second. 3000 hundredths gives graph_x 540, so x_avg is 175, two and a half ticks past 130.
    int x_avg = s.graph_x / 12 + 130;
    vga_set_color(k.c == 15 ? 0 : 12);
    // The dotted pattern is set for the average line only; solid is restored afterwards so later
    // lines come out solid.
    vga_set_line_style(0x5555);
    draw::line(q + x_avg, p + 24, q + x_avg, p + 110);
    vga_set_line_style(0xFFFF);
    // The average is written only for totals up to 6000, where it stays under 10; index 2 of the
    // formatted " d.dd" is then the point, which is swapped for character 127.
    bool average_shown = g.total_time <= 6000;
    if (average_shown) {
        char avg[16];
        std::snprintf(avg, sizeof avg, " %.2f", g.total_time / 1200.0);
        avg[2] = 127;   // the small dot
        draw::label(q + x_avg - 16, p + 116, avg);
    }

    vga_set_color(k.c == 15 ? 10 : 2);
    draw::line(q + 130, p + 19, q + 310, p + 19);
    // Eleven ticks for 0 to 10 seconds, 18 pixels apart from x 130 to 310.
    for (int t = 0; t <= 10; t++) draw::line(q + 130 + 18 * t, p + 20, q + 130 + 18 * t, p + 23);
    return average_shown;
}

// A row a round: its number, the target's name, a cross at its time (the
// fault colour after a fault) and the record mark on the best round.
static void chart_rows(const Chart& k, int x_m) {
    const GameState& g = game_state;
    const GameScore& s = game_score;
    int p = k.p, q = k.q;
    // The record mark is one star for a tie, two for a new best, and blanks otherwise.
    const char* mark = s.record_flag == 1 ? " *" : s.record_flag == 2 ? "**" : "  ";
    int text_colour = s.award < AWARD_IRON ? 2 : 6;
    for (int slot = 0; slot < GAME_ROUNDS; slot++) {
        // Rows are 7 pixels apart, the first at p + 28.
        int y = p + 7 * slot + 28;
        int time = g.round_time_table[slot];
        char name[CITY_NAME_LENGTH + 1] = "";
        int city = g.target_list[slot];
        // An out-of-range target entry leaves the name empty. Names are fixed-length fields, so
        // they are copied upper-cased and then terminated.
        if (city >= 0 && city < CITY_TABLE_SIZE) {
            for (int i = 0; i < CITY_NAME_LENGTH; i++)
                name[i] = (char)std::toupper((unsigned char)city_entry(city).name[i]);
            name[CITY_NAME_LENGTH] = 0;
        }
        select_font_size(11);
        vga_set_color(text_colour);
        // Rounds under 500 hundredths put the name at offset 230, slower ones at 140.
        draw::label(q + (time < 500 ? 230 : 140), y + 2, name);
        // Every round equal to the best time gets the mark, so a tie can mark more than one row.
        if (time == s.best_round_time) {
            vga_set_color(13);
            draw::label(q + x_m - 14, y + 2, mark);
        }
        select_font_size(6);
        vga_set_color(text_colour);
        char number[8];
        std::snprintf(number, sizeof number, "%2d", slot + 1);
        draw::label(q + 119, y + 2, number);
        // The cross sits round_ticks_table pixels right of x 130. It is colour 11 when that round
        // had a fault, otherwise the chart's mark colour.
        vga_set_color(g.round_fault_table[slot] ? 11 : k.c);
        int x_t = q + 130 + g.round_ticks_table[slot];
        draw::line(x_t - 2, y, x_t + 2, y);
        draw::line(x_t, y - 2, x_t, y + 2);
    }
}

void round_chart() {
    GameScore& s = game_score;
    mouse_cursor(0);
    Chart k = open_chart();
    int p = k.p, q = k.q;
    bool average_shown = chart_axis(k);
    // A graph_x above 1080 (a total over 6000 hundredths) moves the record mark and the footnote
    // left to 140.
    int x_m = s.graph_x > 1080 ? 140 : 230;
    chart_rows(k, x_m);
    // A tie always gets its footnote, but a new best only when the average was written. While
    // first_record_pending is set, the best shows as Best so far in colour 12.
    if (s.record_flag != 0) {
        select_font_size(2);
        vga_set_color(13);
        if (s.record_flag == 1) {
            draw::label(q + x_m - 14, p + 117, " *Ties Record");
        } else if (average_shown) {
            if (s.first_record_pending) {
                vga_set_color(12);
                draw::label(q + x_m - 14, p + 117, "**Best so far");
            } else {
                draw::label(q + x_m - 14, p + 117, "**NEW RECORD!");
            }
        }
    }
    // Cleared after every chart, so only the first chart while it is pending can say Best so far.
    s.first_record_pending = 0;
    mouse_cursor(1);
}

void round_chart_close() {
    mouse_cursor(0);
    // y 337 is p - 1 for the chart's fixed p of 338. The saved flag is dropped afterwards.
    restore_area(&chart.chart_buffer, chart.chart_left, 337);
    chart.chart_buffer.saved = 0;
    mouse_cursor(1);
}

// The difficulty note, a new best time, and the Top Ten entry.
static void graph_news() {
    const GameState& g = game_state;
    GameScore& s = game_score;
    // Below 1.6, which is a spread of 141 or less, the note is printed.
    if (s.difficulty < 1.6f) {
        select_font_size(0);
        vga_set_color(15);
        draw::label(449, 66, "Difficulty level: 18 mos - 2 yrs");
    }

    // The Timer NEW BEST box needs a lower tick sum and a previous best under 5000. The best
    // itself is lowered whenever the sum is lower.
    if (g.tick_sum < s.best_tick_sum && s.best_tick_sum < 5000) {
        draw::fill(1, 2, 3, 36, 33);
        draw::frame(6, 2, 3, 36, 33);
        select_font_size(0);
        vga_set_color(7);
        draw::label(5, 12, "Timer");
        vga_set_color(14);
        text_newline();
        draw_text(" NEW ");
        text_newline();
        draw_text("BEST!");
    }
    if (g.tick_sum < s.best_tick_sum) s.best_tick_sum = g.tick_sum;

    s.topten_entered = 0;
    // Only medal-eligible games go to the Top Ten. topten_entered records whether topten_enter
    // placed the game, read from topten_newest.
    if (g.medal_eligible) {
        topten_enter(g.total_time);
        s.topten_entered = topten_table.topten_newest >= 0;
        mouse_cursor(0);
    }
}

// The time scale and the award zones, the one won filled.
static void graph_zones() {
    const GameScore& s = game_score;
    select_font_size(0);
    vga_set_color(6);
    draw::label(148, 9, "(Time - seconds)");
    vga_set_color(2);
    // Labels for 20 to 40 seconds sit at x = 18t - 105, so 20 sits at 255.
    for (int t = 20; t <= 40; t += 2) {
        char v[8];
        std::snprintf(v, sizeof v, "%2d", t);
        draw::label(18 * t - 105, 9, v);
    }

    vga_set_color(1);
    // zone_x holds 18 times each limit in seconds, minus 100: 296 is 22 s and 548 is 36 s, the
    // 2200 and 3600 limits of award_of. Each row runs from x 116 to its zone_x and then up to y
    // 12.
    for (int k = 0; k <= 4; k++) {
        draw::line(116, 9 * k + 20, zone_x[k], 9 * k + 20);
        vga_line_to(zone_x[k], 12);
    }
    draw::line(620, 65, 620, 12);

    // The won zone is outlined in colour 12 from top = 9 times (5 - award), plus 11, and
    // flood-filled from just inside its corner. Below AWARD_GOLD the outline is closed at the next
    // zone's x.
    if (s.award != 0) {
        int k = 5 - s.award;
        int top = 9 * k + 11;
        vga_set_color(12);
        vga_move_to(116, top);
        vga_line_to(116, top + 9);
        vga_line_to(zone_x[k], top + 9);
        vga_line_to(zone_x[k], 12);
        if (s.award < AWARD_GOLD) {
            vga_line_to(zone_x[k - 1], 12);
            vga_line_to(zone_x[k - 1], top);
        }
        vga_line_to(116, top);
        vga_flood_fill(118, top + 2, 12);
    }
}

// The game's place: a dotted line at its time and a bar in its fault class
// (an arrow at the edge when it runs off the graph).
static void graph_result() {
    const GameState& g = game_state;
    GameScore& s = game_score;
    // Example: 3000 hundredths gives graph_x 540, so a dotted line is drawn at x 440 on every
    // other pixel from y 12 to 62, but only when that x is on screen.
    s.graph_x = (int)(g.total_time * 0.18 + 0.5);
    if (s.graph_x - 100 < 638) {
        vga_set_color(6);
        for (int y = 12; y <= 62; y += 2) vga_set_pixel(s.graph_x - 100, y);
    }

    // The bar ends at xb + 116, the same x as the dotted line, with xb capped at 522. The bar's
    // row comes from the fault class, 9 pixels a class.
    int xb = s.graph_x - 216;
    if (xb > 522) xb = 522;
    int y = 9 * s.fault_class + 14;
    // The bar starts at 146 when the fault class is the won award's row, and at 116 otherwise or
    // past 6 faults. A graph_x under 252 starts it at 0.
    int r = s.fault_class == 5 - s.award ? 0 : 30;
    if (g.total_faults > 6) r = 30;
    if (s.graph_x < 252) r = 146;
    draw::fill(7, 146 - r, y + 1, xb + 116, y + 3);
    // Past x 638, an arrowhead at the right edge stands in for the box; with the cap, this happens
    // from graph_x 735 on.
    if (xb + 119 < 638) {
        draw::frame(g.total_faults ? 11 : 14, xb + 113, y - 2, xb + 119, y + 5);
    } else {
        vga_set_color(7);
        vga_set_pixel(639, y + 2);
        for (int k = 0; k <= 3; k++) {
            vga_set_pixel(639 - k, y + 2 - k);
            vga_set_pixel(639 - k, y + 2 + k);
        }
    }
}

void time_fault_graph() {
    const GameScore& s = game_score;
    show_prompt_line(PROMPT_CLEAR);
    flush_keyboard();
    mouse_cursor(0);
    // The top 64 rows are cleared, then the news, the zones and the game's place are drawn over
    // them in that order.
    draw::fill(0, 0, 0, 639, 63);
    graph_news();
    graph_zones();
    graph_result();

    select_font_size(0);
    vga_set_color(6);
    draw::label(83, 9, "Faults");
    vga_set_color(2);
    static const char* classes[6] = {" 0 ", " 1 ", " 2 ", "3-4", "5-6", " 7+"};
    for (int k = 0; k < 6; k++) draw::label(95, 19 + 9 * k, classes[k]);

    define_font_size(6, 3, 5, 1, 7);
    select_font_size(6);
    for (int k = 1; k <= 5; k++) {
        // Rows 1 to 5 carry award_names[k], and the one where 6 - k equals the award is in colour
        // 14. The labels move left to 66 when the bar starts at 0.
        vga_set_color(6 - k == s.award ? 14 : 2);
        draw::label(s.graph_x < 252 ? 66 : 116, 9 * k + 9, award_names[k]);
    }

    // The round chart stays up after this, and score_game closes it with round_chart_close.
    round_chart();
    wait_keys_released();
    results_dialog();
    mouse_cursor(1);
}

// The closing wait: B chooses the Top Ten, Esc closes.
static int wait_top_ten_choice() {
    // Returns 1 for B and 0 for Esc; the PC clock is updated on every pass.
    static const dialog::Key keys[] = {{'B', 1}, {'b', 1}, {KEY_ESC, 0}};
    static const dialog::Dialog choice = {
        .keys = keys,
        .click_key = 0,
        .order = dialog::Order::KEYS_ONLY,
        .flush_after_key = true,
        .each_pass = [] { update_pc_clock(1); },
    };
    wait_keys_released();
    return dialog::run(choice).result;
}

void score_game(int rounds_completed) {
    const GameState& g = game_state;
    GameScore& s = game_score;
    // An abandoned game keeps the previous difficulty and gets no closing prompt. full needs every
    // round completed.
    int abandoned = g.bailed_out;
    int full = rounds_completed >= GAME_ROUNDS;
    if (!abandoned) s.difficulty = difficulty_of(g.target_spread);
    s.fault_class = fault_class_of(g.total_faults);
    s.award = g.medal_eligible ? award_of(g.total_time, g.total_faults) : 0;
    // graph_x is set here as well because the closing prompt reads it even when time_fault_graph
    // does not run.
    s.graph_x = (int)(g.total_time * 0.18 + 0.5);

    if (full) time_fault_graph();

    if (s.award != 0 && full) {
        show_prompt_line(PROMPT_CLEAR);
        // Silver and above show this game's targets before the award screen. A total under 2000 at
        // those awards adds the badge, with award - 4 as its gold flag.
        if (s.award >= AWARD_SILVER) show_game_targets();
        mouse_cursor(0);
        award_screen(s.award);
        if (g.total_time < 2000 && s.award >= AWARD_SILVER) world_class_badge(s.award - 4);
    }

    int top_ten = 0;
    if (!abandoned) {
        show_prompt_line(PROMPT_CLEAR);
        mouse_cursor(0);
        // A graph_x below 649 (totals up to 3602 hundredths) with under 7 faults gets the column
        // heading; anything else gets the missed-scroll sentence.
        if (s.graph_x < 649 && g.total_faults < 7) {
            vga_set_text_position(30, s.award == AWARD_GOLD ? 30 : 16);
            vga_set_text_color(2);
            vga_out_text("Hits/Faults, Times; AvgTime            ");
        } else {
            char sentence[80];
            missed_scroll_text(sentence);
            vga_set_text_position(30, 16);
            vga_set_text_color(11);
            vga_out_text(sentence);
        }
        vga_set_text_position(30, 62);
        // The Top Ten prompt is colour 6 when this game entered the table, and colour 1 otherwise.
        vga_set_text_color(s.topten_entered ? 6 : 1);
        vga_out_text(" <B> Top10   ");
        vga_set_text_color(11);
        vga_out_text("<Esc>");
        mouse_cursor(1);
        top_ten = wait_top_ten_choice();
    }

    // The award screen is closed and the chart put back only when they were shown, in that order,
    // before any Top Ten view opens at the pointer's position.
    if (s.award != 0 && full) award_screen(0);
    if (full) round_chart_close();

    if (top_ten) {
        int x, y;
        mouse_state(&x, &y);
        topten_view(x, y);
    }
}
