// Round play: the play screen, the round loop and its clock, hits, faults
// and fouls, and the way back to the main screen.
#include "game/rounds.h"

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
#include "ui/draw.h"
#include "ui/input_waits.h"
#include "ui/prompt_line.h"
#include "ui/save_under.h"
#include "ui/stroke_font.h"
#include "game/game_hooks.h"
#include "state/controls.h"
#include "state/overlays.h"
#include "state/selection.h"

int game_start_cities_only = 1;
int game_start_marked_city = -1;

static SaveBuffer round_box_buffer = {};
static SaveBuffer description_buffer = {};
// The map under the southern strip that Description games paint between
// rounds, put back when the game ends.
static SaveBuffer southern_strip_buffer = {};

// Colours under the reveal cross: the row and the column (-22..22) and the
// two diagonals (-6..6).
static uint8_t cross_row[45], cross_column[45], cross_down[13], cross_up[13];
// Colours under the small round marker; marker_shown while it is drawn.
static uint8_t marker_row[9], marker_column[9];
static int marker_shown = 0, marker_x = 0, marker_y = 0;
static int label_shown = 0;

static int release_x = 0, release_y = 0;   // pointer when the round started
static int shown_seconds = 0;              // the seconds the round box shows

int round_box_y0() { return game_state.target_mode == by_name ? 36 : 350; }

static void keep_clock() {
    if (overlays.clock_shown) update_pc_clock(1);
}

static void wait_buttons_released() {
    int x, y;
    while (mouse_state(&x, &y) != 0) keep_clock();
}

void set_game_mouse_area(int on) {
    if (on) {
        mouse_set_hrange(MAP_LEFT, MAP_RIGHT);
        mouse_set_vrange(MAP_TOP, MAP_BOTTOM);
        mouse_set_position(MAP_CENTRE_X, MAP_CENTRE_Y);
    } else {
        normal_mouse_area();
    }
}

void meter_box(int on) {
    mouse_cursor(0);
    draw::fill(12, 5, 264, 46, 292);
    if (!on) return;
    draw::fill(2, 5, 264, 46, 292);
    draw::frame(14, 5, 264, 46, 292);
    delay_fraction(0);
    delay_fraction(0);
    draw::fill(12, 5, 264, 46, 292);
    draw::frame(2, 5, 264, 46, 292);
    draw::label(11, game_state.practice ? 1 : 15, 14, 289, "DEDA");
    draw::frame(0, 20, 268, 41, 282);
    draw::label(7, 0, 11, 282, "-");
    draw::label(7, 0, 11, 272, "+");
}

void draw_play_screen() {
    mouse_cursor(0);
    draw::frame(2, 50, 71, 590, 97);
    draw::fill(1, 51, 72, 589, 96);
    draw::fill(12, 120, 76, 520, 92);
    draw::fill(0, 135, 84, 153, 90);
    draw::fill(0, 226, 84, 242, 90);
    draw::fill(0, 318, 78, 380, 90);
    draw::fill(0, 482, 79, 500, 89);
    define_font_size(12, 7, 9, 2, 11);
    draw::label(12, 14, 280, 88, "Time");
    draw::label(2, 2, 332, 87, "0:00.0");
    draw::label(12, 14, 424, 88, "Faults");
    draw::label(3, 14, 170, 88, "Cities");
    draw::label(11, 6, 128, 82, "ROUND");
    draw::label(11, 6, 219, 82, "TO GO");
}

void round_box(int form) {
    GameState& g = game_state;
    int y0 = round_box_y0();
    mouse_cursor(0);
    if (form == 0) {
        save_area(&round_box_buffer, 220, y0 + 30, 420, y0 + 69);
        return;
    }
    int named = g.target_mode == by_name;
    if (form == 1) {
        draw::frame(13, 240, y0 + 30, 400, y0 + 65);
        draw::fill(named ? 3 : 2, 241, y0 + 31, 399, y0 + 64);
        for (int i = 0; i < 2; i++)
            for (int j = 0; j < 2; j++) draw::label(1, 14, 290 + i, y0 + 47 + j, "READY");
        draw::label(2, 0, 250, y0 + 60, "Release [L] to begin.");
        return;
    }
    draw::frame(13, 241, y0 + 31, 399, y0 + 64);
    draw::fill(named ? 2 : 4, 242, y0 + 32, 398, y0 + 63);
    vga_set_color(named ? 1 : 2);
    vga_move_to(246, y0 + 44);
    vga_line_to(246, y0 + 41);
    vga_line_to(290, y0 + 41);
    vga_move_to(394, y0 + 44);
    vga_line_to(394, y0 + 41);
    vga_line_to(350, y0 + 41);
    char n[8];
    std::snprintf(n, sizeof n, "%2d", 13 - g.rounds_to_go - 9 * g.practice);
    draw::label(11, 14, 295, y0 + 43, "ROUND");
    draw_text(n);
    draw::label(12, 15, 248, y0 + 57, "Time ");
    draw::fill(0, 288, y0 + 49, 320, y0 + 59);
    draw::label(2, 6, 290, y0 + 57, "00");
    draw::label(2, 6, 306, y0 + 57, "00");
    shown_seconds = 0;
    draw::label(2, 6, 301, y0 + 57, ":");
    draw::label(2, 6, 302, y0 + 57, ":");
    draw::label(3, 15, 330, y0 + 57, "Fault");
    draw::fill(0, 376, y0 + 49, 394, y0 + 59);
}

void pause_warning() {
    flush_keyboard();
    wait_keys_released();
    mouse_cursor(0);
    draw::text(30, 9, 11, "Warning:  Do not use <Pause> key.  Next foul: \x1A" "showers, no beer.");
    delay_ticks(9);
    vga_set_text_color(2);
    vga_out_text("  <Any>");
    wait_buttons_released();
    flush_keyboard();
    wait_keys_released();
    while (!kbd_hit()) keep_clock();
    kbd_read();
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
            wait_buttons_released();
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
            wait_buttons_released();
            draw::text(1, 35, 11, " FOULED OUT ");
            delay_ticks(12);
            g.bailed_out = 1;
            g.rounds_to_go = 1;
            g.foul_state = 2;
            restore_area(&round_box_buffer, 220, y0 + 30);
            delay_ticks(3);
            if (g.target_mode == by_description) restore_area(&description_buffer, 120, 352);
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
    if (s != shown_seconds) {
        shown_seconds = s;
        draw::fill(0, 290, y0 + 50, 303, y0 + 58);
        std::snprintf(n, sizeof n, "%02d", s);
        draw::label(2, 6, 290, y0 + 57, n);
    }
    vga_end_update();
}

void show_round_faults() {
    int y0 = round_box_y0();
    char n[8];
    mouse_cursor(0);
    draw::fill(0, 376, y0 + 49, 394, y0 + 57);
    std::snprintf(n, sizeof n, "%2d", game_state.round_faults);
    draw::label(2, 6, 376, y0 + 57, n);
}

void show_total_faults() {
    char n[8];
    mouse_cursor(0);
    draw::fill(0, 482, 79, 500, 89);
    std::snprintf(n, sizeof n, "%3d", game_state.total_faults);
    draw::label(2, game_state.total_faults ? 11 : 2, 479, 86, n);
}

void show_round_counts() {
    GameState& g = game_state;
    char n[8];
    mouse_cursor(0);
    draw::fill(0, 135, 84, 153, 90);
    draw::fill(0, 226, 84, 244, 90);
    std::snprintf(n, sizeof n, "%2d", g.rounds_played);
    draw::label(11, g.rounds_to_go == 0 ? 2 : 10, 137, 89, n);
    std::snprintf(n, sizeof n, "%2d", g.rounds_to_go);
    draw::label(11, 2, 228, 89, n);
}

void show_total_time() {
    int t = game_state.total_time;
    char n[8];
    mouse_cursor(0);
    draw::fill(0, 318, 78, 380, 90);
    select_font_size(3);
    vga_set_color(7);
    set_text_origin(322, 88);
    std::snprintf(n, sizeof n, "%1d", t / 6000);
    draw_text(n);
    draw_text(":");
    std::snprintf(n, sizeof n, "%02d", (t % 6000) / 100);
    draw_text(n);
    draw_text(".");
    int x, y;
    text_pen(&x, &y);
    select_font_size(2);
    set_text_origin(x - 1, y);
    std::snprintf(n, sizeof n, "%02d", t % 100);
    draw_text(n);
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
static int timing_loop() {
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

static void ready_tint(int on) {
    if (on) show_palette_entry(colours::LAND, modes.colors_alt ? vga_rgb(23, 10, 0) : vga_rgb(16, 19, 15));
    else show_palette_entry(colours::LAND, held_colour(colours::LAND));
    int32_t ocean = held_colour(colours::OCEAN);
    int blue = (ocean >> 16) & 63;
    if (on) blue = blue >= 6 ? blue - 6 : 0;
    int32_t tinted = (ocean & 0x00FFFF) | (blue << 16);
    show_palette_entry(colours::OCEAN, tinted);
    if (!overlays.grid_on) {
        show_palette_entry(colours::GRID, tinted);
        show_palette_entry(colours::EQUATOR, tinted);
    }
}

static void prep_message() {
    mouse_cursor(0);
    show_prompt_line(PROMPT_PREP);
}

static void sound_state_message() {
    if (game_state.sound_on) {
        draw::text(30, 2, 2, "<S>Sound");
    } else {
        draw::text(30, 2, 1, "<S>Sound");
        vga_out_text("=OFF");
    }
}

static void meter_demonstration() {
    GameState& g = game_state;
    int32_t demo = palette_table[19];
    show_palette_entry(colours::EQUATOR, demo);
    mouse_cursor(0);
    vga_set_color(0);
    vga_set_pixel(320, 240);
    mouse_set_position(320, 240);
    prompt_meter_dimmed = g.practice;
    show_prompt_line(PROMPT_METER_DEMO);
    mouse_cursor(1);
    accuracy_meter(5);
    if (g.sound_on) accuracy_tone(5);
    wait_keys_released();
    while (!kbd_hit()) {
        mouse_set_position(320, 240);
        keep_clock();
    }
    kbd_read();
    mouse_cursor(0);
    accuracy_meter(0);
    wait_keys_released();
    flush_keyboard();
    vga_set_color(9);
    vga_set_pixel(320, 240);
    show_palette_entry(colours::EQUATOR, held_colour(colours::EQUATOR));
    draw::fill(0, 0, 463, 639, 479);
    show_prompt_line(PROMPT_PREP_NO_ESC);
    g.meter_demo_pending = 0;
}

static void put_back_round_marks() {
    if (label_shown) {
        remove_city_label(LABEL_THIRD);
        label_shown = 0;
    }
    if (marker_shown) {
        for (int i = 0; i < 9; i++) {
            vga_set_color(marker_row[i]);
            vga_set_pixel(marker_x - 4 + i, marker_y);
        }
        for (int i = 0; i < 9; i++) {
            vga_set_color(marker_column[i]);
            vga_set_pixel(marker_x, marker_y - 4 + i);
        }
        marker_shown = 0;
    }
}

// The wait before a round: 1 to play it, 0 when the game ends here.
static int before_round(int first) {
    GameState& g = game_state;
    if (first && (g.press_x || g.press_y)) mouse_set_position(g.press_x, g.press_y);
    if (g.meter_demo_pending || (first && !g.press_x && !g.press_y)) meter_demonstration();
    if (first) {
        if (g.bailout_rounds_left == 0) go_arrows();
        if (!overlays.city_dots_shown) plot_city_dots(CITY_DOT_COLOUR);
    }
    mouse_cursor(1);
    flush_keyboard();
    g.penalty_given = 0;
    g.round_time = 0;
    g.clock_changes = 0;
    while (g.rounds_to_go > 0) {
        keep_clock();
        int x, y;
        int buttons = mouse_state(&x, &y);
        if (buttons & 1) {
            g.press_x = x;
            g.press_y = y;
            break;
        }
        if (buttons & 2) {
            show_clue(CLUE_GAME_READY, x, y);
            wait_mouse_released(1);
            mouse_cursor(1);
            continue;
        }
        if (!kbd_hit()) continue;
        int key = kbd_read();
        if (key == 0) {
            key = kbd_read();
            if (key == SCAN_F8 && controls.mouse_speed > 0) apply_mouse_speed(--controls.mouse_speed);
            if (key == SCAN_F9 && controls.mouse_speed < 5) apply_mouse_speed(++controls.mouse_speed);
            continue;
        }
        if (key == 'S' || key == 's') {
            g.sound_on = !g.sound_on;
            draw_speaker(g.sound_on);
            if (g.sound_on) start_beep();
            prep_message();
            wait_keys_released();
            sound_state_message();
            mouse_cursor(1);
        } else if (key == KEY_ESC) {
            mouse_cursor(0);
            show_prompt_line(PROMPT_CONTINUE_GAME);
            int answer = 0;
            while (answer != 'Y' && answer != 'N') {
                keep_clock();
                if (!kbd_hit()) continue;
                answer = kbd_read();
                if (answer == 0) kbd_read();
                if (answer >= 'a' && answer <= 'z') answer -= 32;
            }
            if (answer == 'N') {
                show_prompt_line(PROMPT_CLEAR);
                draw_speaker(0);
                g.bailout_rounds_left = g.rounds_to_go;
                g.rounds_to_go = 0;
                g.bailed_out = 1;
                wait_keys_released();
                break;
            }
            prep_message();
            wait_keys_released();
            mouse_cursor(1);
        } else if (key == ' ') {
            mouse_cursor(0);
            wait_keys_released();
            mouse_set_position(x, y);
            mouse_cursor(1);
        }
    }
    mouse_cursor(0);
    if (!first) put_back_round_marks();
    draw::text(4, 27, 0, "                                ");
    return g.rounds_to_go >= 1 && g.foul_state < 2;
}

static void save_cross(int tx, int ty) {
    for (int k = -22; k <= 22; k++) {
        cross_row[k + 22] = (uint8_t)vga_get_pixel(tx + k, ty);
        cross_column[k + 22] = (uint8_t)vga_get_pixel(tx, ty + k);
    }
    for (int k = -6; k <= 6; k++) {
        cross_down[k + 6] = (uint8_t)vga_get_pixel(tx + k, ty + k);
        cross_up[k + 6] = (uint8_t)vga_get_pixel(tx + k, ty - k);
    }
}

static void put_back_cross(int tx, int ty) {
    for (int k = -6; k <= 6; k++) {
        vga_set_color(cross_down[k + 6]);
        vga_set_pixel(tx + k, ty + k);
        vga_set_color(cross_up[k + 6]);
        vga_set_pixel(tx + k, ty - k);
    }
    for (int k = -22; k <= 22; k++) {
        vga_set_color(cross_row[k + 22]);
        vga_set_pixel(tx + k, ty);
        if (k == 0) continue;
        vga_set_color(cross_column[k + 22]);
        vga_set_pixel(tx, ty + k);
    }
}

// Round start up to the release that starts the clock: the target index.
static int round_start(int first) {
    GameState& g = game_state;
    int idx = pick_target();
    if (idx < 0) return -1;
    g.target_x = city_entry(idx).map_point.x;
    g.target_y = city_entry(idx).map_point.y;
    int tx = g.target_x, ty = g.target_y;
    mouse_cursor(0);
    save_cross(tx, ty);
    mouse_cursor(1);
    if (!first)
        g.target_spread += std::abs(tx - g.previous_target_x) + std::abs(ty - g.previous_target_y);
    g.previous_target_x = tx;
    g.previous_target_y = ty;
    g.timed_out = 0;
    g.round_faults = 0;
    g.round_ticks = 0;
    mouse_cursor(0);
    draw::fill(12, 136, 85, 152, 89);
    draw::fill(12, 483, 80, 499, 88);
    int edge = first || g.rounds_to_go == 1;
    if (g.target_mode == by_description) {
        draw::fill(12, 319, 79, 379, 89);
        save_area(&description_buffer, 120, 352, 520, 373);
        draw::frame(14, 120, 352, 520, 373);
        draw::frame(6, 121, 353, 519, 372);
        draw::fill(edge ? 3 : 1, 122, 354, 518, 371);
    } else {
        draw::fill(edge ? 3 : 12, 40, 304, 134, 382);
        draw::text(22, 10, g.practice ? 15 : modes.colors_alt ? 10 : 11, "-?-");
    }
    draw::fill(edge ? 3 : 1, 21, 269, 40, 281);
    ready_tint(1);
    if (g.sound_on) ready_click();
    round_box(1);
    if (!g.bailed_out) {
        show_prompt_line(PROMPT_RELEASE_TO_BEGIN);
        if (first && !g.practice) target_hint();
    }
    mouse_cursor(1);
    delay_ticks(2);
    wait_buttons_released();
    round_box(2);
    ready_tint(0);
    show_prompt_line(PROMPT_CLEAR);
    mouse_cursor(1);
    mouse_state(&release_x, &release_y);
    mouse_cursor(0);
    if (g.target_mode == by_name) {
        city_window.busy = 2;
        draw_city_window(idx);
    } else {
        draw::fill(12, 122, 354, 518, 371);
        char d[DESCRIPTION_LENGTH + 1];
        std::memcpy(d, city_entry(idx).description, DESCRIPTION_LENGTH);
        d[DESCRIPTION_LENGTH] = 0;
        draw::label(3, 6, 129, 366, d);
    }
    mouse_cursor(0);
    draw::fill(0, 20, 268, 41, 281);
    mouse_cursor(1);
    int changes = 0, last = -1;
    DosTime t;
    while (changes < (g.target_mode == by_name ? 3 : 6)) {
        dos_get_time(&t);
        if (last >= 0 && t.hundredths != last) changes++;
        last = t.hundredths;
    }
    if (g.sound_on) start_beep();
    g.message_countdown = 999;
    int midnight;
    g.last_bios_tick = bios_ticks(&midnight);
    g.last_stopped_us = program_stopped_us();
    g.round_start_us = clock_us();
    return idx;
}

static void reveal_cross(int tx, int ty) {
    GameState& g = game_state;
    int clean = g.round_faults == 0;
    int arm = clean ? 22 : 12;
    vga_set_color(clean ? 2 : 11);
    vga_move_to(tx - arm, ty);
    vga_line_to(tx + arm, ty);
    vga_move_to(tx, ty - arm);
    vga_line_to(tx, ty + arm);
    delay_fraction(0);
    if (clean) {
        vga_set_color(14);
        vga_move_to(tx - 6, ty - 6);
        vga_line_to(tx + 6, ty + 6);
        vga_move_to(tx - 6, ty + 6);
        vga_line_to(tx + 6, ty - 6);
    }
    delay_fraction(1);
    delay_fraction(clean ? 1 : 0);
    put_back_cross(tx, ty);
}

static void write_nation(int idx) {
    char n[NATION_LENGTH + 1];
    std::memcpy(n, city_entry(idx).nation, NATION_LENGTH);
    n[NATION_LENGTH] = 0;
    draw::label(3, 15, 34, 475, n);
}

static void round_end(int idx) {
    GameState& g = game_state;
    int tx = g.target_x, ty = g.target_y;
    int y0 = round_box_y0();
    int late = g.timed_out || g.penalty_given;
    mouse_cursor(0);
    draw::fill(0, 100, 16, 539, 31);
    draw::frame(12, 20, 267, 41, 282);
    show_prompt_line(PROMPT_CLEAR);
    mouse_cursor(0);
    if (g.rounds_played < GAME_ROUNDS) g.round_fault_table[g.rounds_played] = g.round_faults;
    g.rounds_played++;
    int accuracy = 5 - (std::abs(g.last_mouse_x - tx) + std::abs(g.last_mouse_y - ty));
    if (g.round_time < 1000) reveal_cross(tx, ty);
    for (int i = 0; i < 9; i++) {
        marker_row[i] = (uint8_t)vga_get_pixel(tx - 4 + i, ty);
        marker_column[i] = (uint8_t)vga_get_pixel(tx, ty - 4 + i);
    }
    marker_x = tx;
    marker_y = ty;
    marker_shown = 1;
    vga_set_color(late ? 11 : 10);
    vga_move_to(tx - 4, ty);
    vga_line_to(tx + 4, ty);
    vga_move_to(tx, ty - 4);
    vga_line_to(tx, ty + 4);
    mouse_set_position(tx, ty);
    place_city_label_in(LABEL_THIRD, idx, 2, 14, overlays.names_shown != 0);
    label_shown = 1;
    mouse_cursor(1);
    if (!late) {
        accuracy_meter(accuracy);
        if (g.sound_on) accuracy_tone(accuracy);
    }
    g.rounds_to_go--;
    g.rounds_completed++;
    mouse_cursor(0);
    if (g.target_mode == by_description) write_nation(idx);
    int frame_colour = late ? 1 : g.round_faults ? 7 : 10;
    draw::frame(frame_colour, 240, y0 + 30, 400, y0 + 65);
    int inner = frame_colour;
    if (g.round_faults && !g.penalty_given) inner = g.target_mode == by_name ? 2 : 3;
    draw::frame(inner, 241, y0 + 31, 399, y0 + 64);
    if (late) {
        if (g.timed_out) {
            show_prompt_line(PROMPT_TIMED_OUT);
        } else {
            show_prompt_line(PROMPT_THREE_FAULTS);
            wait_buttons_released();
        }
        mouse_set_position(release_x, release_y);
        mouse_cursor(1);
        for (;;) {
            keep_clock();
            int x, y;
            if (mouse_state(&x, &y) != 0) break;
            if (kbd_hit()) {
                if (kbd_read() == 0) kbd_read();
                break;
            }
        }
        mouse_cursor(0);
    }
    if (g.target_mode == by_name && description_length(idx) > 0) {
        write_nation(idx);
        char d[DESCRIPTION_LENGTH + 1];
        std::memcpy(d, city_entry(idx).description, DESCRIPTION_LENGTH);
        d[DESCRIPTION_LENGTH] = 0;
        draw::text(30, 24, 6, d);
    }
    wait_buttons_released();
    delay_ticks(2);
    mouse_cursor(0);
    if (g.target_mode == by_description && g.foul_state < 2) restore_area(&description_buffer, 120, 352);
    for (int i = 0; i < 5; i++) {
        draw::fill(0, 20, 268 + 3 * i, 41, 270 + 3 * i);
        delay_fraction(0);
    }
    delay_ticks(2);
    draw::fill(12, 21, 269, 40, 281);
    if (!late) delay_ticks(8);
    restore_area(&round_box_buffer, 220, y0 + 30);
    show_prompt_line(PROMPT_CLEAR);
    int slot = 11 - g.rounds_to_go;
    if (slot >= 0 && slot < GAME_ROUNDS) {
        g.round_time_table[slot] = g.round_time;
        g.round_ticks_table[slot] = g.round_ticks;
    }
    if (!g.practice) record_round_time(g.round_time);
    g.tick_sum += g.round_ticks;
    g.total_time += g.round_time;
    show_total_time();
    show_total_faults();
    show_round_counts();
    if (g.rounds_to_go > 0) {
        prep_message();
        sound_state_message();
        if (g.target_mode == by_description) draw::fill(6, 120, 354, 520, 373);
    }
    mouse_cursor(1);
}

static void game_end() {
    GameState& g = game_state;
    mouse_cursor(0);
    if (southern_strip_buffer.saved) {
        restore_area(&southern_strip_buffer, 120, 354);
        southern_strip_buffer.saved = 0;
    }
    draw::fill(12, 0, 66, 639, 70);
    meter_box(0);
    draw_speaker(0);
    if (!g.practice) {
        score_game(g.rounds_completed);
        if (!g.bailed_out) g.bailout_rounds_left = 0;
    } else {
        mouse_cursor(0);
        draw::fill(0, 0, 0, 639, 64);
        show_prompt_line(PROMPT_CLEAR);
        if (!g.bailed_out) {
            draw::text(30, 24, 2, "<AnyKey> to resume ");
            static const int colours[4] = {1, 2, 6, 14};
            for (int r = 0; r < 4; r++) draw::text(r + 1, 33, colours[r], "- End Practice -");
            mouse_cursor(1);
            for (;;) {
                keep_clock();
                int x, y;
                if (mouse_state(&x, &y) != 0) break;
                if (kbd_hit()) {
                    kbd_read();
                    flush_keyboard();
                    break;
                }
            }
        }
    }
    mouse_cursor(0);
    draw::fill(0, 0, 0, 639, 64);
    define_all_font_sizes();
    set_game_mouse_area(0);
    restore_main_screen(1);
    define_all_font_sizes();
    if (g.foul_state >= 2) {
        show_prompt_line(PROMPT_CLEAR);
        draw::text(30, 24, 11, "Fouled out.  ");
        vga_set_text_color(2);
        vga_out_text("<AnyKey>");
        flush_keyboard();
        while (!kbd_hit()) keep_clock();
        if (kbd_read() == 0) kbd_read();
    }
    mouse_cursor(0);
    show_prompt_line(PROMPT_RESTING);
    wait_keys_released();
    if (modes.cities_only) {
        move_current_marker(game_start_marked_city >= 0 ? game_start_marked_city : selection_state.window_city);
        draw_window_arrows(2);
    } else {
        restore_area(&map_under_city_window, 34, 297);
        draw_mode_box_label(0, modes.cities_only);
        draw_readout_labels();
        draw_lonlat_labels();
    }
    if (g.target_mode == by_description) draw_mode_panel();
    city_window.busy = 0;
    if (modes.cities_only) draw_city_window(selection_state.window_city);
    mouse_cursor(1);
}

void play_game() {
    GameState& g = game_state;
    allocate_save_buffer(&round_box_buffer, 201, 40);
    allocate_save_buffer(&description_buffer, 401, 22);
    allocate_save_buffer(&southern_strip_buffer, 401, 20);
    southern_strip_buffer.saved = 0;
    if (g.target_mode == by_description) {
        mouse_cursor(0);
        save_area(&southern_strip_buffer, 120, 354, 520, 373);
    }
    set_game_mouse_area(1);
    draw_play_screen();
    wait_keys_released();
    show_prompt_line(PROMPT_PREP);
    mouse_cursor(1);
    round_box(0);
    g.rounds_to_go = g.practice ? PRACTICE_ROUNDS : GAME_ROUNDS;
    g.rounds_played = 0;
    g.rounds_completed = 0;
    g.total_faults = 0;
    g.total_time = 0;
    g.tick_sum = 0;
    g.foul_state = 0;
    g.bailed_out = 0;
    g.timed_out = 0;
    g.penalty_given = 0;
    g.message_countdown = 999;
    std::memset(g.round_fault_table, 0, sizeof g.round_fault_table);
    std::memset(g.round_time_table, 0, sizeof g.round_time_table);
    std::memset(g.round_ticks_table, 0, sizeof g.round_ticks_table);
    forget_current_marker();
    g.click_armed = 1;
    marker_shown = 0;
    label_shown = 0;
    draw_window_arrows(0);
    seed_targets();
    if (!g.practice) scoring_game_start();
    g.target_spread = 0;
    for (int first = 1;; first = 0) {
        if (!before_round(first)) break;
        int idx = round_start(first);
        if (idx < 0) break;
        if (timing_loop()) break;
        round_end(idx);
    }
    if (g.foul_state < 2) {
        mouse_cursor(0);
        put_back_round_marks();
    }
    game_end();
}

void restore_main_screen(int retire) {
    GameState& g = game_state;
    if (retire && g.bailout_rounds_left == 0) retire_targets();
    mouse_cursor(0);
    draw_readout_labels();
    if (overlays.clock_shown) update_pc_clock(0);
    set_palette_entry(10, vga_rgb(3, 63, 3));
    city_window.busy = 0;
    // The target hint sets AllSurface without redrawing anything: during
    // play the screen has the city window in Name mode and the map alone
    // in Description mode, and that is the state to switch back from.
    if (g.game_active) modes.cities_only = g.target_mode == by_name;
    if (modes.cities_only != game_start_cities_only) game_hooks.toggle_surface();
    else if (g.game_active) draw_mode_box_label(4, modes.cities_only);   // the hint blanked SCROLL
    g.game_active = 0;
    mouse_cursor(0);
    plot_city_dots(overlays.city_dots_shown ? CITY_DOT_COLOUR : colours::LAND);
    draw::fill(12, 0, 65, 639, 97);
    draw_toggle_row();
    draw_toggle_light(1, overlays.city_dots_shown);
    draw_toggle_light(2, overlays.grid_on);
    draw_toggle_light(4, overlays.antipode_shown);
    draw_olympics_icon();
    mouse_set_position(620, 207);
    g.practice = 0;
}
