// The Home/End chooser, the heading dial of Pt/Heading and the radius panel
// of EquiDist.
#include <cctype>
#include <cstdio>

#include "state/city_table.h"
#include "state/modes.h"
#include "frame/platform/dos.h"
#include "frame/platform/vga.h"
#include "app/point_selection.h"
#include "ui/screen_layout.h"
#include "paths/coordinate_readout.h"
#include "geo/great_circle.h"
#include "paths/path_tracer.h"
#include "paths/gmt_clock.h"
#include "map/overlays.h"
#include "map/pc_clock.h"
#include "ui/clue_box.h"
#include "ui/delays.h"
#include "ui/dialog.h"
#include "ui/dialog_pictures.h"
#include "ui/input_waits.h"
#include "ui/prompt_line.h"
#include "ui/save_under.h"
#include "ui/stroke_font.h"
#include "cities/home_end_markers.h"
#include "state/controls.h"
#include "state/overlays.h"
#include "state/selection.h"

namespace {


// Given to both steppers as each_pass, so the PC clock, when shown, keeps updating while a dialog
// waits for input.
void refresh_clock() {
    if (overlays.clock_shown) update_pc_clock(1);
}

// Writes the city's local time, from its zone_time, as four zero-padded digits at text position
// (3, 52), with the cursor hidden while drawing.
void write_local_time(int index, int colour) {
    char text[8];
    snprintf(text, sizeof text, "%04d", local_time(city_entry(index).zone_time));
    mouse_cursor(0);
    vga_set_text_color(colour);
    vga_set_text_position(3, 52);
    vga_out_text(text);
    mouse_cursor(1);
}

// Blanks the top 16 pixel rows from x 0 to x2 in colour 0; both dialogs pass 500 when they close.
void clear_strip(int x2) {
    mouse_cursor(0);
    vga_set_color(0);
    vga_rectangle(VGA_FILL, 0, 0, x2, 15);
    mouse_cursor(1);
}

// A key from the keyboard: plain keys as themselves, extended keys as
// 256 + scan code; -1 when none waits.
int poll_key() {
    // Returns -1 at once when no key waits, so a polling loop never blocks here.
    if (!kbd_hit()) return -1;
    int k = kbd_read();
    // A first byte of 0 means an extended key whose scan code follows, so arrows and F1 arrive as
    // 256 + scan code, the form the StepKey tables and clue_key use.
    if (k == 0) return 256 + kbd_read();
    // A digit also shows the NumLock indicator.
    if (std::isdigit(k)) show_numlock_indicator();
    return k;
}

}  // namespace

int home_end_chooser(int index, int x, int y) {
    mouse_cursor(0);
    // The chooser is drawn over 184..263 by 310..371 with the screen beneath saved, the mouse
    // slowed, confined to it and placed at (243, 343), inside the Neither band.
    save_area(&save_unders.popup_buffer, 184, 310, 263, 371);
    restore_area(&save_unders.dialog_pictures.home_end, 184, 310);
    mouse_set_mickeys(5, 8);
    mouse_set_hrange(187, 257);
    mouse_set_vrange(315, 365);
    mouse_set_position(243, 343);
    mouse_cursor(1);
    wait_mouse_released(0);
    int mx, my;
    mouse_state(&mx, &my);
    // The answer comes from the cursor when the left button is up: y below 333 is Home (0), above
    // 347 End (1), 333..347 Neither (-1); releasing without moving leaves y 343, so Neither.
    int choice = my < 333 ? 0 : my > 347 ? 1 : -1;
    // Coordinates are shown only for a table entry; -1, a picked point, has none.
    if (index >= 0) show_point_coordinates(index, COORDS_UNDER_CURSOR);
    // The map press (x, y), not the cursor in the chooser, is kept as the Home or End click.
    if (choice == 0) selection_state.home_click = MapPoint{(int16_t)x, (int16_t)y};
    if (choice == 1) selection_state.end_click = MapPoint{(int16_t)x, (int16_t)y};
    mouse_cursor(0);
    restore_area(&save_unders.popup_buffer, 184, 310);
    mouse_cursor(1);
    apply_mouse_speed(controls.mouse_speed);   // the chooser's slow ratio ends with it
    return choice;
}

// ---- heading dial ----

static void show_heading(int heading, int colour) {
    // Writes the heading as three zero-padded digits, 5 as 005, at text position (27, 28); colour
    // 7 is the normal shade and 11 the flash of turn_dial.
    char text[8];
    snprintf(text, sizeof text, "%03d", heading);
    mouse_cursor(0);
    vga_set_text_color(colour);
    vga_set_text_position(27, 28);
    vga_out_text(text);
    mouse_cursor(1);
}

// Wraps the sum into 0..359: 355 + 10 gives 5, 3 - 10 gives 353; the loops also handle steps
// beyond a full turn.
static int turn(int heading, int by) {
    heading += by;
    while (heading < 0) heading += 360;
    while (heading > 359) heading -= 360;
    return heading;
}

// Shared by turn_dial, which shortens it on each held step, and the release callback, which puts
// it back to 6.
static int dial_wait = 6;   // ticks between steps while a button is held

// Turns the dial, unless the path starts at a pole; a held button turns by
// one degree and lingers on every tenth once it runs fast.
static void turn_dial(int by, bool key) {
    // A reference, so each turn writes straight into the heading heading_dial reads after the
    // stepper returns.
    int& heading = selection_state.chosen_heading;
    // At a pole start the heading stays at the 0 or 180 heading_dial set, yet the pacing below
    // still runs.
    if (!path_data.pole_start) {
        heading = turn(heading, by);
        show_heading(heading, 7);
    }
    // A key turns once with no delay.
    if (key) return;
    // Held pace: waits of 6, 5, 4, 3, 2, then 1 tick per degree; once at 1, each multiple of ten
    // flashes in colour 11 for 5 ticks and the wait goes back to 3, slowing the dial briefly on
    // every tenth degree.
    if (dial_wait <= 1 && heading % 10 == 0) {
        show_heading(heading, 11);
        delay_ticks(5);
        show_heading(heading, 7);
        dial_wait = 3;
    } else {
        delay_ticks(dial_wait);
        if (dial_wait > 1) dial_wait--;
    }
}

// Left and right turn by one degree, up and down by ten (up backwards); Enter and Esc step by 0
// and carry 1 and -1, matching heading_dial's accepted and cancelled results.
static const dialog::StepKey heading_keys[] = {
    {KEY_ENTER, 0, 1, 224, 419},
    {KEY_ESC, 0, -1, 224, 433},
    {256 + SCAN_LEFT, -1},
    {256 + SCAN_UP, -10},
    {256 + SCAN_RIGHT, 1},
    {256 + SCAN_DOWN, 10},
};

// The dial always opens at (184, 410), so its mouse positions are fixed here, within the cursor
// range 188..266; only this stepper sets clue_resets_pace.
static const dialog::Stepper heading_stepper = {
    .keys = heading_keys,
    .clue_key = 256 + SCAN_F1,
    .key_clue = CLUE_HEADING_DIAL,
    .mouse_clue = CLUE_HEADING_DIAL,
    .down_x = 209,
    .up_x = 245,
    .middle_x1 = 212,
    .middle_x2 = 241,
    .accept_below = 432,
    .clue_resets_pace = true,
    .each_pass = refresh_clock,
    .read_key = poll_key,
    .step = turn_dial,
    .release = [] { dial_wait = 6; },
};

int heading_dial(int c, int x, int y) {
    int px = x, py = y;
    // For a table entry the point to put the cursor back on is the city's map position, 50 + 1.5 ×
    // (longitude + 180) across and 105 + 1.5 × (90 − latitude) down: longitude 0, latitude 0 gives
    // (320, 240). Otherwise it is the press itself.
    if (c < city_table.count) {
        const CityRecord& city = city_entry(c);
        selection_state.home_index = c;
        selection_state.window_city = c;
        px = 50 + (int)(1.5 * ((int)city.longitude + 180));
        py = 105 + (int)(1.5 * (90 - (int)city.latitude));
        if (overlays.names_shown) write_third_label(c);
    }
    // Presses outside rows 102..378 cancel at once, after a table entry has already been made
    // home_index and window_city above.
    if (y < 102 || y > 378) return -1;
    path_data.pole_start = 0;
    // The four top rows (102..105) fix the heading at 180 and the four bottom rows (375..378) at 0
    // as a start at a pole; a press at y 103 opens the dial locked at 180.
    if (101 < y && y < 106) {
        selection_state.chosen_heading = 180;
        path_data.pole_start = 1;
    } else if (374 < y && y < 379) {
        selection_state.chosen_heading = 0;
        path_data.pole_start = 1;
    }
    set_marker(0, c);

    mouse_set_mickeys(5, 8);
    mouse_cursor(0);
    // The screen under the dial, 184..272 by 410..449, is saved and put back once the stepper
    // returns.
    save_area(&save_unders.popup_buffer, 184, 410, 272, 449);
    restore_area(&save_unders.dialog_pictures.heading_dial, 184, 410);
    mouse_cursor(1);
    show_point_coordinates(0, COORDS_CLEAR);
    show_prompt_line(PROMPT_HEADING_DIAL);
    show_heading(selection_state.chosen_heading, 7);
    mouse_set_hrange(188, 266);
    mouse_set_vrange(415, 444);
    mouse_set_position(224, 433);
    mouse_cursor(1);
    // Keys and the left button must be up before the stepper starts reading input.
    wait_keys_released();
    wait_mouse_released(0);

    dialog::Stepped stepped = dialog::run(heading_stepper);
    int result = stepped.result;
    bool used_mouse = stepped.used_mouse;

    mouse_cursor(0);
    restore_area(&save_unders.popup_buffer, 184, 410);
    mouse_cursor(1);
    show_prompt_line(PROMPT_RESTING);
    apply_mouse_speed(controls.mouse_speed);
    working_mouse_ranges();
    // Only after the mouse stepped the dial is the cursor moved back to the city or press point,
    // since the dial had confined it.
    if (used_mouse) mouse_set_position(px, py);
    clear_strip(500);
    // Cancel clears the pole flag and returns before anything is drawn.
    if (result < 0) {
        path_data.pole_start = 0;
        return -1;
    }

    if (modes.cities_only) write_local_time(c, 13);
    // A heading dialled to 0 or 180 also counts as a pole start, even from a middle row.
    if (selection_state.chosen_heading == 0 || selection_state.chosen_heading == 180) path_data.pole_start = 1;
    selection_state.home_index = c;
    point_on_heading(c, selection_state.chosen_heading);
    show_point_coordinates(c, COORDS_CAPTION);
    show_point_coordinates(c, COORDS_HOME_HIGHLIGHT);
    draw_home_end_names();
    return 1;
}

// ---- radius panel ----

int radius_maximum() { return modes.distance_unit == 2 ? 9650 : 6000; }

// Down steps round up to a multiple of 25 and stop at 400; up steps round down and stop at
// maximum. E.g. 437 down by 25 gives 412, rounded to 425; 437 up by 25 gives 462, rounded to 450;
// 5990 up by 100 with maximum 6000 gives 6075, clamped to 6000.
int step_radius(int radius, int direction, int step, int maximum) {
    if (direction < 0) {
        // A radius at or beyond the bound in the step's direction comes back unchanged, even off
        // the 25 grid.
        if (radius <= 400) return radius;
        radius -= step;
        if (radius % 25 != 0) radius += 25 - radius % 25;
        if (radius < 400) radius = 400;
    } else {
        if (radius >= maximum) return radius;
        radius += step;
        radius -= radius % 25;
        if (radius > maximum) radius = maximum;
    }
    return radius;
}

// Blanks the number box, then writes the radius in colour 14 at font size 2; values under 1000
// start 7 pixels further right than four-digit ones.
static void show_radius(int p, int q, int radius) {
    char text[8];
    snprintf(text, sizeof text, "%d", radius);
    mouse_cursor(0);
    vga_set_color(0);
    vga_rectangle(VGA_FILL, p + 27, q + 6, p + 53, q + 13);
    vga_set_color(14);
    select_font_size(2);
    set_text_origin(radius < 1000 ? p + 34 : p + 27, q + 12);
    draw_text(text);
    mouse_cursor(1);
}

// The panel's place and the pace of a held button.
struct RadiusPace {
    // wait and step reset to 4 and 25 on each release; p, q and maximum stay fixed for one panel.
    int wait, step;   // ticks between steps, and the step, while held
    int p, q, maximum;
};
// Shared by radius_panel, which fills it before the stepper runs, step_panel_radius and the
// release callback, since the step callback receives only the step and the key flag.
static RadiusPace radius_pace;

// Keys step by their own amount; a held button steps faster, then further.
static void step_panel_radius(int by, bool key) {
    RadiusPace& r = radius_pace;
    int& radius = selection_state.chosen_radius;
    // A key steps by its own size, 25 or 100; a held button uses the growing r.step; step_radius
    // takes only the sign of by.
    radius = step_radius(radius, by < 0 ? -1 : 1, key ? (by < 0 ? -by : by) : r.step, r.maximum);
    show_radius(r.p, r.q, radius);
    if (key) return;
    // Held pace: waits of 4, 3, 2, then 1 tick, after which each step grows by 25 up to 100, so a
    // long hold moves 25, 25, 25, 25, 50, 75, then 100 at a time.
    delay_ticks(r.wait);
    if (r.wait > 1) r.wait--;
    else if (r.step < 100) r.step += 25;
}

// Left, right, -, _, + and = move by 25, up and down by 100 (up decreasing); Enter and Esc end the
// panel with 1 and -1.
static const dialog::StepKey radius_keys[] = {
    {256 + SCAN_LEFT, -25}, {256 + SCAN_RIGHT, 25}, {256 + SCAN_UP, -100},
    {256 + SCAN_DOWN, 100}, {'-', -25}, {'_', -25}, {'+', 25}, {'=', 25},
    {KEY_ENTER, 0, 1}, {KEY_ESC, 0, -1},
};

// The panel's mouse positions depend on where it opens, so radius_panel copies this stepper and
// fills them in.
static const dialog::Stepper radius_stepper = {
    .keys = radius_keys,
    .clue_key = 256 + SCAN_F1,
    .key_clue = CLUE_RADIUS_KEYS,
    .mouse_clue = CLUE_RADIUS_PANEL,
    .each_pass = refresh_clock,
    .read_key = poll_key,
    .step = step_panel_radius,
    .release = [] {
        // Releasing the button restores the slow start for the next hold.
        radius_pace.wait = 4;
        radius_pace.step = 25;
    },
};

int radius_panel(int c, int x, int y) {
    int maximum = radius_maximum();
    // A kept radius above the unit's maximum is divided by KILOMETRES_PER_MILE_SHORT, then clamped
    // to 400..maximum, so the panel opens on a value step_radius can move.
    if (selection_state.chosen_radius > maximum) selection_state.chosen_radius = (int)(selection_state.chosen_radius / KILOMETRES_PER_MILE_SHORT);
    if (selection_state.chosen_radius > maximum) selection_state.chosen_radius = maximum;
    if (selection_state.chosen_radius < 400) selection_state.chosen_radius = 400;
    // Only a table entry becomes Home and the window's city; c of -1 also skips the time and
    // highlight steps below.
    if (c >= 0 && c < city_table.count) {
        selection_state.home_index = c;
        selection_state.window_city = c;
        if (overlays.names_shown) write_third_label(c);
    }
    int p = 295, q = 365;
    // The panel sits at (295, 365) unless the press is in x 291..399 below y 320, when it opens at
    // (390, 277).
    if (290 < x && x < 400 && y > 320) {
        p = 390;
        q = 277;
    }
    if (c >= 0) show_city_time(c);
    mouse_cursor(0);
    // The 81 by 29 area under the panel is saved, and the cursor is confined inside the panel
    // starting at (p + 52, q + 20).
    save_area(&save_unders.popup_buffer, p, q, p + 80, q + 28);
    restore_area(&save_unders.dialog_pictures.radius_panel, p, q);
    mouse_cursor(1);
    mouse_set_mickeys(5, 8);
    show_radius(p, q, selection_state.chosen_radius);
    mouse_set_hrange(p + 1, p + 79);
    mouse_set_vrange(q + 1, q + 27);
    mouse_set_position(p + 52, q + 20);
    show_prompt_line(PROMPT_RADIUS_PANEL);
    wait_keys_released();
    wait_mouse_released(0);
    // Keys typed before the panel opened are discarded so they cannot step the radius.
    flush_keyboard();

    // Pace starts fresh for each panel; for p = 295, q = 365 the copied stepper gets down_x 318,
    // up_x 350, middle 320..349 and accept_below 381.
    radius_pace = RadiusPace{4, 25, p, q, maximum};
    dialog::Stepper stepper = radius_stepper;
    stepper.down_x = p + 23;
    stepper.up_x = p + 55;
    stepper.middle_x1 = p + 25;
    stepper.middle_x2 = p + 54;
    stepper.accept_below = q + 16;
    int result = dialog::run(stepper).result;

    mouse_cursor(0);
    restore_area(&save_unders.popup_buffer, p, q);
    mouse_cursor(1);
    apply_mouse_speed(controls.mouse_speed);
    working_mouse_ranges();
    // The cursor always returns to the press point, unlike the dial, which moves it only after
    // mouse use.
    mouse_set_position(x, y);
    show_prompt_line(PROMPT_CLEAR);
    clear_strip(500);
    // Cancel returns 0, which no accepted radius can be since each is at least 400; chosen_radius
    // keeps whatever stepping left.
    if (result < 0) {
        show_point_coordinates(0, COORDS_CLEAR);
        return 0;
    }
    if (c >= 0) {
        show_point_coordinates(c, COORDS_HOME_HIGHLIGHT);
        draw_home_end_names();
        write_local_time(c, 13);
    }
    // The accepted radius stays in selection_state as the start for the next panel.
    return selection_state.chosen_radius;
}
