// A game's rounds: the wait before each, the target, the clock's start
// and the round's end.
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

// The one instance shared by the round files. play_game allocates its buffers and clears its marks
// before the first round.
RoundPlay round_play;

// A value-initialised copy clears every mark, colour and counter. The three SaveBuffer members are
// carried over from the current instance, so their storage stays, and only their saved flags are
// zeroed so that nothing from before is put back later.
void reset_round_play() {
    RoundPlay fresh{};
    fresh.round_box = round_play.round_box;
    fresh.description = round_play.description;
    fresh.southern_strip = round_play.southern_strip;
    fresh.round_box.saved = fresh.description.saved = fresh.southern_strip.saved = 0;
    round_play = fresh;
}

// The pointer stays on the screen's centre while the meter is shown.
static void hold_pointer_centred() {
    // Runs on every pass of the key wait in meter_demonstration, so the pointer stays on the
    // centre pixel the demonstration marks while the clock keeps going.
    mouse_set_position(320, 240);
    keep_game_clock();
}

static void meter_demonstration() {
    GameState& g = game_state;
    // Entry 19 of palette_table is shown in the equator's slot during the demonstration, and the
    // held equator colour is put back once it ends.
    int32_t demo = palette_table[19];
    show_palette_entry(colours::EQUATOR, demo);
    mouse_cursor(0);
    vga_set_color(0);
    vga_set_pixel(320, 240);
    mouse_set_position(320, 240);
    set_prompt_meter_dimmed(g.practice);
    show_prompt_line(PROMPT_METER_DEMO);
    mouse_cursor(1);
    accuracy_meter(5);
    if (g.sound_on) accuracy_tone(5);
    // Keys are waited out before and after the wait. This stops the key that started the
    // demonstration from ending it, and the key that ends it from reaching the ready wait; the
    // keyboard buffer is flushed as well.
    wait_keys_released();
    dialog::wait_key(hold_pointer_centred);
    mouse_cursor(0);
    accuracy_meter(0);
    wait_keys_released();
    flush_keyboard();
    vga_set_color(9);
    // The centre pixel marked in colour 0 is repainted in colour 9, and the strip from y 463 down
    // to 479 is cleared.
    vga_set_pixel(320, 240);
    show_palette_entry(colours::EQUATOR, held_colour(colours::EQUATOR));
    draw::fill(0, 0, 463, 639, 479);
    show_prompt_line(PROMPT_PREP_NO_ESC);
    // Once cleared, before_round runs the demonstration again only when the flag is set anew, or
    // on a first round with no press kept.
    g.meter_demo_pending = 0;
}

void put_back_round_marks() {
    // Both parts are guarded by their flags, so calling this twice, or before anything was marked,
    // draws nothing.
    if (round_play.label_shown) {
        remove_city_label(LABEL_THIRD);
        round_play.label_shown = 0;
    }
    if (round_play.marker_shown) {
        // Writes back the colours mark_target read, row then column. The centre pixel is in both
        // arrays, read from the same pixel, so either order leaves it as it was.
        for (int i = 0; i < 9; i++) {
            vga_set_color(round_play.marker_row[i]);
            vga_set_pixel(round_play.marker_x - 4 + i, round_play.marker_y);
        }
        for (int i = 0; i < 9; i++) {
            vga_set_color(round_play.marker_column[i]);
            vga_set_pixel(round_play.marker_x, round_play.marker_y - 4 + i);
        }
        round_play.marker_shown = 0;
    }
}

// The wait before a round: a press starts it; keys change the sound or the
// mouse speed, leave the game or draw the pointer again.
enum { READY_PRESS, READY_SOUND, READY_ESCAPE, READY_SPACE, READY_SLOWER, READY_FASTER };
// One button spanning the whole 640x480 screen, so a press anywhere returns READY_PRESS with its
// position.
static const dialog::Button ready_buttons[] = {{{0, 0, 639, 479}, READY_PRESS, false}};
// F8 and F9 arrive as 256 plus their scan codes, which keeps extended keys apart from character
// codes.
static const dialog::Key ready_keys[] = {
    {'S', READY_SOUND},           {'s', READY_SOUND},           {KEY_ESC, READY_ESCAPE},
    {' ', READY_SPACE},           {256 + SCAN_F8, READY_SLOWER}, {256 + SCAN_F9, READY_FASTER},
};
static const dialog::Dialog ready_dialog = {
    .buttons = ready_buttons,
    .keys = ready_keys,
    .click_key = 0,
    .clue = CLUE_GAME_READY,
    .pointer_after_clue = true,
    .order = dialog::Order::MOUSE_THEN_IDLE_KEYS,
    .each_pass = keep_game_clock,
};

// Esc before a round: false when the user ends the game here.
static bool continue_game() {
    GameState& g = game_state;
    mouse_cursor(0);
    show_prompt_line(PROMPT_CONTINUE_GAME);
    enum { NO, YES };
    static const dialog::Key answers[] = {{'Y', YES}, {'y', YES}, {'N', NO}, {'n', NO}};
    static const dialog::Dialog ask = {
        .keys = answers,
        .click_key = 0,
        .order = dialog::Order::KEYS_ONLY,
        .each_pass = keep_game_clock,
    };
    // Answering N empties rounds_to_go, which ends before_round's loop and makes it return 0. The
    // rounds left are kept in bailout_rounds_left, and bailed_out makes score_game skip the
    // difficulty and the closing prompt. Answering Y rewrites the preparation prompt and shows the
    // pointer again.
    if (dialog::run(ask).result == NO) {
        show_prompt_line(PROMPT_CLEAR);
        draw_speaker(0);
        g.bailout_rounds_left = g.rounds_to_go;
        g.rounds_to_go = 0;
        g.bailed_out = 1;
        wait_keys_released();
        return false;
    }
    prep_message();
    wait_keys_released();
    mouse_cursor(1);
    return true;
}

// A key of the wait that does not end it.
static void ready_key(const dialog::Choice& c) {
    // READY_PRESS never gets here, and an Esc that continues the game falls to the default, which
    // does nothing.
    GameState& g = game_state;
    switch (c.result) {
    case READY_SLOWER:
        // mouse_speed is kept between 0 and 5; a key pressed at either end changes nothing.
        if (controls.mouse_speed > 0) apply_mouse_speed(--controls.mouse_speed);
        break;
    case READY_FASTER:
        if (controls.mouse_speed < 5) apply_mouse_speed(++controls.mouse_speed);
        break;
    case READY_SOUND:
        // The toggle redraws the speaker, beeps when the sound is turned on, and rewrites the
        // prompt and the sound-state text.
        g.sound_on = !g.sound_on;
        draw_speaker(g.sound_on);
        if (g.sound_on) start_beep();
        prep_message();
        wait_keys_released();
        sound_state_message();
        mouse_cursor(1);
        break;
    case READY_SPACE:
        mouse_cursor(0);
        wait_keys_released();
        // Space puts the pointer back where the dialog saw it and shows it again.
        mouse_set_position(c.x, c.y);
        mouse_cursor(1);
        break;
    default:
        break;
    }
}

// The wait before a round: 1 to play it, 0 when the game ends here.
static int before_round(int first) {
    GameState& g = game_state;
    // On the first round the pointer returns to the last round-starting press. press_x and press_y
    // both 0 count as no press.
    if (first && (g.press_x || g.press_y)) mouse_set_position(g.press_x, g.press_y);
    // The meter demonstration runs when it is pending, and also on a first round when no press has
    // been recorded yet.
    if (g.meter_demo_pending || (first && !g.press_x && !g.press_y)) meter_demonstration();
    if (first) {
        // go_arrows runs only when no rounds were left over from a game ended early.
        if (g.bailout_rounds_left == 0) go_arrows();
        if (!overlays.city_dots_shown) plot_city_dots(CITY_DOT_COLOUR);
    }
    mouse_cursor(1);
    flush_keyboard();
    // Per-round counters are cleared before the wait, so timing_loop starts each round from zero.
    g.penalty_given = 0;
    g.round_time = 0;
    g.clock_changes = 0;
    // The loop ends on a press or when continue_game empties rounds_to_go. Any other key goes to
    // ready_key, and the wait runs again.
    while (g.rounds_to_go > 0) {
        dialog::Choice c = dialog::run(ready_dialog);
        if (c.result == READY_PRESS) {
            g.press_x = c.x;
            g.press_y = c.y;
            break;
        }
        if (c.result == READY_ESCAPE && !continue_game()) break;
        ready_key(c);
    }
    mouse_cursor(0);
    // The previous round's marker and label stay on the map through this wait and come off only
    // now; the first round has none.
    if (!first) put_back_round_marks();
    draw::text(4, 27, 0, "                                ");
    // Returns 1 only when a round is still to be played and foul_state is below 2.
    return g.rounds_to_go >= 1 && g.foul_state < 2;
}

// Keeps the 45 pixels of the row and of the column through the target (offsets -22 to 22, stored
// at k + 22), and the 13 of each diagonal (-6 to 6, at k + 6). That is the reach of reveal_cross's
// longest arms.
static void save_cross(int tx, int ty) {
    for (int k = -22; k <= 22; k++) {
        round_play.cross_row[k + 22] = (uint8_t)vga_get_pixel(tx + k, ty);
        round_play.cross_column[k + 22] = (uint8_t)vga_get_pixel(tx, ty + k);
    }
    for (int k = -6; k <= 6; k++) {
        round_play.cross_down[k + 6] = (uint8_t)vga_get_pixel(tx + k, ty + k);
        round_play.cross_up[k + 6] = (uint8_t)vga_get_pixel(tx + k, ty - k);
    }
}

static void put_back_cross(int tx, int ty) {
    // Diagonals go first and the row and column last. The centre pixel, shared by all four, is
    // written last from the row, because the column skips k == 0.
    for (int k = -6; k <= 6; k++) {
        vga_set_color(round_play.cross_down[k + 6]);
        vga_set_pixel(tx + k, ty + k);
        vga_set_color(round_play.cross_up[k + 6]);
        vga_set_pixel(tx + k, ty - k);
    }
    for (int k = -22; k <= 22; k++) {
        vga_set_color(round_play.cross_row[k + 22]);
        vga_set_pixel(tx + k, ty);
        if (k == 0) continue;
        vga_set_color(round_play.cross_column[k + 22]);
        vga_set_pixel(tx, ty + k);
    }
}

// Round start up to the release that starts the clock: the target index.
static int round_start(int first) {
    GameState& g = game_state;
    int idx = pick_target();
    // Returns -1 when pick_target finds no target, which ends play_game's loop.
    if (idx < 0) return -1;
    g.target_x = city_entry(idx).map_point.x;
    g.target_y = city_entry(idx).map_point.y;
    int tx = g.target_x, ty = g.target_y;
    mouse_cursor(0);
    save_cross(tx, ty);
    mouse_cursor(1);
    // target_spread sums the x distance plus the y distance from one target to the next: going
    // from (100, 50) to (130, 90) adds 70. score_game turns the sum into the game's difficulty.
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
    // The first and last rounds fill the wells and boxes with colour 3 instead of 1 or 12.
    int edge = first || g.rounds_to_go == 1;
    if (g.target_mode == by_description) {
        draw::fill(12, 319, 79, 379, 89);
        // In description mode, the area under the description box is kept here and put back by
        // round_end.
        save_area(&round_play.description, 120, 352, 520, 373);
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
        // The target hint shows only on a game's first round, and never in practice.
        if (first && !g.practice) target_hint();
    }
    mouse_cursor(1);
    // A short pause, then the wait for the button release that starts the round; READY and the
    // tint stay up until then.
    delay_ticks(2);
    dialog::wait_released(keep_game_clock);
    round_box(2);
    ready_tint(0);
    show_prompt_line(PROMPT_CLEAR);
    mouse_cursor(1);
    // Where the pointer was at release, so that late_round_prompt can return it there.
    mouse_state(&round_play.release_x, &round_play.release_y);
    mouse_cursor(0);
    // By name, the target's name goes into the city window. Otherwise its description is copied
    // out of the fixed-length field and terminated before it is drawn.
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
    // Busy-waits for 3 changes of the DOS clock's hundredths (by name) or 6 (otherwise); the first
    // reading only sets last. Readings of 10, 10, 15, 20 and 25 count changes at 15, 20 and 25,
    // which makes 3.
    int changes = 0, last = -1;
    DosTime t;
    while (changes < (g.target_mode == by_name ? 3 : 6)) {
        dos_get_time(&t);
        if (last >= 0 && t.hundredths != last) changes++;
        last = t.hundredths;
    }
    if (g.sound_on) start_beep();
    // The bases that timing_loop measures from are taken last, right after that wait.
    g.message_countdown = 999;
    int midnight;
    g.last_bios_tick = bios_ticks(&midnight);
    g.last_stopped_us = program_stopped_us();
    g.round_start_us = clock_us();
    return idx;
}

// A round with no faults gets 22-pixel arms in colour 2 and 6-pixel diagonals in colour 14. With
// faults, the arms are 12 pixels in colour 11 and there are no diagonals. Every stroke stays
// inside what save_cross kept, so put_back_cross erases all of it. The fault-free cross also stays
// up longer: two delay_fraction(1) pauses against one.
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
    // The nation field is fixed-length, so it is copied and terminated before drawing.
    std::memcpy(n, city_entry(idx).nation, NATION_LENGTH);
    n[NATION_LENGTH] = 0;
    draw::label(3, 15, 34, 475, n);
}

// The small marker on the target, keeping the colours under it.
static void mark_target(int tx, int ty, int late) {
    // Must follow put_back_cross, so that the colours kept are the map's and not the cross's.
    // marker_shown tells put_back_round_marks there is something to write back.
    for (int i = 0; i < 9; i++) {
        round_play.marker_row[i] = (uint8_t)vga_get_pixel(tx - 4 + i, ty);
        round_play.marker_column[i] = (uint8_t)vga_get_pixel(tx, ty - 4 + i);
    }
    round_play.marker_x = tx;
    round_play.marker_y = ty;
    round_play.marker_shown = 1;
    // Colour 11 marks a late round, 10 an on-time one.
    vga_set_color(late ? 11 : 10);
    vga_move_to(tx - 4, ty);
    vga_line_to(tx + 4, ty);
    vga_move_to(tx, ty - 4);
    vga_line_to(tx, ty + 4);
}

// Timed out or three faults: says which and waits for a click or a key.
static void late_round_prompt() {
    // Only the three-faults case waits for a release first, so the press that made the third miss
    // does not itself end the wait below.
    if (game_state.timed_out) {
        show_prompt_line(PROMPT_TIMED_OUT);
    } else {
        show_prompt_line(PROMPT_THREE_FAULTS);
        dialog::wait_released(keep_game_clock);
    }
    mouse_set_position(round_play.release_x, round_play.release_y);
    mouse_cursor(1);
    dialog::wait_click_or_key(keep_game_clock);
    mouse_cursor(0);
}

// The round's time and ticks into the game's tables and totals.
static void record_round() {
    GameState& g = game_state;
    // round_end has already lowered rounds_to_go, so with 11 left the slot is 0. Slots outside the
    // tables are skipped, but the totals still grow, and practice times are never offered as
    // records.
    int slot = 11 - g.rounds_to_go;
    if (slot >= 0 && slot < GAME_ROUNDS) {
        g.round_time_table[slot] = g.round_time;
        g.round_ticks_table[slot] = g.round_ticks;
    }
    if (!g.practice) record_round_time(g.round_time);
    g.tick_sum += g.round_ticks;
    g.total_time += g.round_time;
}

static void round_end(int idx) {
    GameState& g = game_state;
    int tx = g.target_x, ty = g.target_y;
    int y0 = round_box_y0();
    // late covers both a timeout and a penalty. It sets the marker's and the frames' colours,
    // skips the meter, and brings up the late prompt.
    int late = g.timed_out || g.penalty_given;
    mouse_cursor(0);
    draw::fill(0, 100, 16, 539, 31);
    draw::frame(12, 20, 267, 41, 282);
    show_prompt_line(PROMPT_CLEAR);
    mouse_cursor(0);
    // rounds_played is used as the slot before it is raised, guarded by the table's size.
    if (g.rounds_played < GAME_ROUNDS) g.round_fault_table[g.rounds_played] = g.round_faults;
    g.rounds_played++;
    // 5 minus the x plus y distance from the last pointer position to the target: on the target
    // gives 5, two pixels right and one down gives 2, and it can fall below 0.
    int accuracy = 5 - (std::abs(g.last_mouse_x - tx) + std::abs(g.last_mouse_y - ty));
    // round_time is in hundredths, since total_time is built from it, so the cross shows only for
    // rounds under 10 seconds.
    if (g.round_time < 1000) reveal_cross(tx, ty);
    mark_target(tx, ty, late);
    // The pointer is put on the target, and label_shown is set so the next wait can take the label
    // off.
    mouse_set_position(tx, ty);
    place_city_label_in(LABEL_THIRD, idx, 2, 14, overlays.names_shown != 0);
    round_play.label_shown = 1;
    mouse_cursor(1);
    if (!late) {
        accuracy_meter(accuracy);
        if (g.sound_on) accuracy_tone(accuracy);
    }
    // Lowered here, before record_round, whose slot number depends on the new value.
    g.rounds_to_go--;
    g.rounds_completed++;
    mouse_cursor(0);
    if (g.target_mode == by_description) write_nation(idx);
    // The outer frame is 1 when late, 7 after faults and 10 otherwise. The inner frame differs
    // only when there were faults without a penalty.
    int frame_colour = late ? 1 : g.round_faults ? 7 : 10;
    draw::frame(frame_colour, 240, y0 + 30, 400, y0 + 65);
    int inner = frame_colour;
    if (g.round_faults && !g.penalty_given) inner = g.target_mode == by_name ? 2 : 3;
    draw::frame(inner, 241, y0 + 31, 399, y0 + 64);
    if (late) late_round_prompt();
    // In name mode, the nation and description appear only after the round, and only when the
    // description is not empty.
    if (g.target_mode == by_name && description_length(idx) > 0) {
        write_nation(idx);
        char d[DESCRIPTION_LENGTH + 1];
        std::memcpy(d, city_entry(idx).description, DESCRIPTION_LENGTH);
        d[DESCRIPTION_LENGTH] = 0;
        draw::text(30, 24, 6, d);
    }
    dialog::wait_released(keep_game_clock);
    delay_ticks(2);
    mouse_cursor(0);
    // The description box's area is put back only while foul_state is below 2.
    if (g.target_mode == by_description && g.foul_state < 2) restore_area(&round_play.description, 120, 352);
    // Five 3-pixel bands of the small box are blanked one after another, with a short delay after
    // each.
    for (int i = 0; i < 5; i++) {
        draw::fill(0, 20, 268 + 3 * i, 41, 270 + 3 * i);
        delay_fraction(0);
    }
    delay_ticks(2);
    draw::fill(12, 21, 269, 40, 281);
    if (!late) delay_ticks(8);
    // Puts back what round_box(0) kept, which takes the ROUND box off.
    restore_area(&round_play.round_box, 220, y0 + 30);
    show_prompt_line(PROMPT_CLEAR);
    record_round();
    show_total_time();
    show_total_faults();
    show_round_counts();
    // The preparation prompt and sound state are rewritten only while rounds remain; in
    // description mode the strip under the box is repainted in colour 6.
    if (g.rounds_to_go > 0) {
        prep_message();
        sound_state_message();
        if (g.target_mode == by_description) draw::fill(6, 120, 354, 520, 373);
    }
    mouse_cursor(1);
}

void play_game() {
    GameState& g = game_state;
    // Each buffer is sized to its save_area rectangle: 220..420 by y0+30..y0+69 is 201x40,
    // 120..520 by 352..373 is 401x22, and 120..520 by 354..373 is 401x20.
    allocate_save_buffer(&round_play.round_box, 201, 40);
    allocate_save_buffer(&round_play.description, 401, 22);
    allocate_save_buffer(&round_play.southern_strip, 401, 20);
    // Cleared so that the southern strip counts as kept only when description mode saves it just
    // below.
    round_play.southern_strip.saved = 0;
    if (g.target_mode == by_description) {
        mouse_cursor(0);
        save_area(&round_play.southern_strip, 120, 354, 520, 373);
    }
    set_game_mouse_area(1);
    draw_play_screen();
    wait_keys_released();
    show_prompt_line(PROMPT_PREP);
    mouse_cursor(1);
    // Keeps the area under the round box before any box is drawn there.
    round_box(0);
    // Every per-game total, flag and table is reset before the first round, and rounds_to_go sets
    // the game's length.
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
    round_play.marker_shown = 0;
    round_play.label_shown = 0;
    draw_window_arrows(0);
    seed_targets();
    if (!g.practice) scoring_game_start();
    g.target_spread = 0;
    // Each round runs before_round, round_start, timing_loop and round_end in that order. A 0 from
    // before_round, no target, or a 1 from timing_loop leaves the loop; a 1 from timing_loop also
    // skips round_end.
    for (int first = 1;; first = 0) {
        if (!before_round(first)) break;
        int idx = round_start(first);
        if (idx < 0) break;
        if (timing_loop()) break;
        round_end(idx);
    }
    // The last round's marks come off only when foul_state is below 2.
    if (g.foul_state < 2) {
        mouse_cursor(0);
        put_back_round_marks();
    }
    game_end();
}
