// The round clock, hits and faults, and fouls for stopping the program.
#include "game/rounds.h"
#include "game/round_play.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cities/city_dots.h"
#include "state/city_table.h"
#include "cities/city_window.h"
#include "state/modes.h"
#include "frame/platform/dos.h"
#include "frame/platform/vga.h"
#include "ui/screen_layout.h"
#include "game/awards.h"
#include "game/game_menu.h"
#include "game/game_sounds.h"
#include "state/game_state.h"
#include "game/scoring.h"
#include "game/targets.h"
#include "paths/coordinate_readout.h"
#include "map/overlays.h"
#include "map/palette_scheme.h"
#include "map/pc_clock.h"
#include "map/readout_labels.h"
#include "map/world_map.h"
#include "ui/clue_box.h"
#include "ui/colours.h"
#include "ui/delays.h"
#include "ui/dialog.h"
#include "ui/draw.h"
#include "ui/input_waits.h"
#include "ui/prompt_line.h"
#include "ui/save_under.h"
#include "ui/stroke_font.h"
#include "game/game_hooks.h"
#include "state/controls.h"
#include "state/overlays.h"
#include "state/selection.h"

void pause_warning() {
    flush_keyboard();
    wait_keys_released();
    mouse_cursor(0);
    draw::text(30, 9, 11, "Warning:  Do not use <Pause> key.  Next foul: \x1A" "showers, no beer.");
    delay_ticks(9);
    vga_set_text_color(2);
    vga_out_text("  <Any>");
    dialog::wait_released(keep_game_clock);
    flush_keyboard();
    wait_keys_released();
    dialog::wait_key(keep_game_clock);
    draw::text(1, 35, 0, "            ");
    show_prompt_line(PROMPT_CLEAR);
    flush_keyboard();
}

// A stop of the program shorter than this is a hiccup, not a foul.
constexpr long long FOUL_STOP_US = 1000000;

void update_round_clock() {
    GameState& g = game_state;
    int y0 = round_box_y0();
    int midnight = 0;
    long now = bios_ticks(&midnight);
    // only a stop of the program of a second or more fouls (<Pause>, a
    // suspended process), not a slow pass of this loop or a hiccup
    bool stopped = program_stopped_us() - g.last_stopped_us >= FOUL_STOP_US;
    mouse_cursor(0);
    if (!midnight && now - g.last_bios_tick > 2 && stopped) {
        if (g.foul_state == 0) {
            dialog::wait_released(keep_game_clock);
            draw::text(1, 35, 15, "--- FOUL ---");
            delay_ticks(12);
            wait_keys_released();
            pause_warning();
            g.foul_state = 1;
            delay_ticks(6);
            g.round_ticks = 180;
            g.round_time = 1000;
            g.round_faults++;
            g.total_faults++;
            now = bios_ticks(&midnight);
        } else {
            dialog::wait_released(keep_game_clock);
            draw::text(1, 35, 11, " FOULED OUT ");
            delay_ticks(12);
            g.bailed_out = 1;
            g.rounds_to_go = 1;
            g.foul_state = 2;
            restore_area(&round_play.round_box, 220, y0 + 30);
            delay_ticks(3);
            if (g.target_mode == by_description) restore_area(&round_play.description, 120, 352);
            g.timed_out = 1;
            mouse_cursor(1);
            return;
        }
    }
    vga_begin_update();
    draw::fill(g.click_armed ? 12 : 11, 367, y0 + 49, 369, y0 + 51);
    g.last_bios_tick = now;
    g.last_stopped_us = program_stopped_us();
    if (g.round_time >= 1000) {
        g.round_time = 1000;
        g.timed_out = 1;
        g.round_ticks = 180;
    }
    char n[16];
    draw::fill(0, 305, y0 + 49, 320, y0 + 57);
    std::snprintf(n, sizeof n, "%02d", g.round_time % 100);
    draw::label(2, 6, 306, y0 + 57, n);
    // the seconds are drawn only when they change
    int s = g.round_time / 100;
    if (s != round_play.shown_seconds) {
        round_play.shown_seconds = s;
        draw::fill(0, 290, y0 + 50, 303, y0 + 58);
        std::snprintf(n, sizeof n, "%02d", s);
        draw::label(2, 6, 290, y0 + 57, n);
    }
    vga_end_update();
}

// The hit test of a click at (mx, my): 1 when the round ends.
int click_test(int mx, int my) {
    GameState& g = game_state;
    int dx = std::abs(mx - g.target_x), dy = std::abs(my - g.target_y);
    if (dx < 3 && dy < 3) return 1;
    if (g.message_countdown <= 12) return 0;
    g.message_countdown = 12;
    g.click_armed = 0;
    int close = dx < 7 && dy < 7;
    int colour = close ? 15 : 11;
    mouse_cursor(0);
    vga_set_color(colour);
    if (close) {
        vga_move_to(202, 23);
        vga_line_to(437, 23);
    } else {
        vga_move_to(102, 23);
        vga_line_to(537, 23);
    }
    draw::frame(colour, 20, 267, 41, 282);
    draw::text(2, 36, colour, close ? " Close! " : " Wrong. ");
    g.round_faults++;
    g.total_faults++;
    show_round_faults();
    if (g.round_faults >= 3) {
        g.round_ticks += 18;
        if (g.round_ticks > 180) g.round_ticks = 180;
        g.round_time += 100;
        if (g.round_time > 1000) g.round_time = 1000;
        g.penalty_given = 1;
    }
    return g.penalty_given;
}

// One pass of the round clock. The clock follows the time since the round
// began, however seldom the loop gets to look: 5.5 hundredths a tick (on a
// whole tick every second tick), the ticks capped at 180 and the time at
// 10.00. Returns 1 when the display was updated.
int round_clock_pass() {
    GameState& g = game_state;
    long long us = clock_us() - g.round_start_us;
    if (g.penalty_given) return 0;
    if (us < 0) us = 0;
    constexpr double TICK_US = TICK_SECONDS * 1e6;
    long long ticks = (long long)(us / TICK_US);
    long long time = (long long)(us * 5.5 / TICK_US);
    bool ticked = ticks > g.clock_changes;
    if (ticked) {
        int passed = (int)std::min<long long>(ticks - g.clock_changes, 1000);
        g.round_ticks = std::min(180, g.round_ticks + passed);
        g.message_countdown = std::max(0, g.message_countdown - passed);
        g.clock_changes = (int)std::min<long long>(ticks, 1 << 30);
    }
    if (time > 1000) time = 1000;
    if (time <= g.round_time && !ticked) return 0;
    if (time > g.round_time) g.round_time = (int)time;
    update_round_clock();
    return 1;
}

// The timing loop of a round: 1 when the game was fouled out.
int timing_loop() {
    GameState& g = game_state;
    for (;;) {
        round_clock_pass();
        if (g.message_countdown == 0) {
            mouse_cursor(0);
            draw::fill(0, 0, 16, 570, 31);
            mouse_cursor(1);
            g.message_countdown = 999;
        }
        if (g.foul_state >= 2) return 1;
        int buttons = mouse_state(&g.last_mouse_x, &g.last_mouse_y);
        if (!g.click_armed && buttons == 0) {
            g.click_armed = 1;
            mouse_cursor(0);
            draw::frame(12, 20, 267, 41, 282);
            mouse_cursor(1);
        }
        if (!g.click_armed) buttons = 0;
        if (g.timed_out || g.penalty_given) return 0;
        if ((buttons & 1) && click_test(g.last_mouse_x, g.last_mouse_y)) return 0;
        if (!mouse_cursor_shown()) mouse_cursor(1);
    }
}
