// The user-set Greenwich time, the local times derived from it, and the
// dialog that sets it.
#include "paths/gmt_clock.h"

#include <cstdio>

#include "state/city_table.h"
#include "state/modes.h"
#include "frame/platform/dos.h"
#include "frame/platform/vga.h"
#include "paths/coordinate_readout.h"
#include "paths/path_tracer.h"
#include "map/overlays.h"
#include "map/pc_clock.h"
#include "ui/clue_box.h"
#include "ui/colours.h"
#include "ui/delays.h"
#include "ui/dialog.h"
#include "ui/dialog_pictures.h"
#include "ui/draw.h"
#include "ui/input_waits.h"
#include "ui/save_under.h"
#include "state/controls.h"
#include "state/overlays.h"
#include "state/selection.h"


namespace {

// Writes a time as four zero-padded hhmm digits at column 52, so 30 shows as 0030.
void show_time(int row, int colour, int t) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d", t);
    draw::text(row, 52, colour, text);
}

// A local time stepped past midnight comes round the clock, minutes kept.
int wrap_local(int t) {
    // 2330 stepped forward an hour gives 2430, shown as 0030. 0030 stepped back gives -70, shown
    // as 2330.
    if (t >= 2400) return t - 2400;
    if (t < 0) return t + 2400;
    return t;
}

// Returns Home when one is set, else selection_state.window_city.
int centre_index() { return selection_state.home_index >= 0 ? selection_state.home_index : selection_state.window_city; }

}  // namespace

int local_time(int zone_time) {
    int t = modes.gmt_time + zone_time;
    // Only one 2400 is taken off: 1800 GMT with zone time 900 sums to 2700, which reads as 0300.
    return t > 2399 ? t - 2400 : t;
}

int zone_time_of_longitude(double longitude) {
    int zone = -1200;
    // Adds an hour to -1200 for each boundary at -172.5, -157.5, ... lying strictly west of the
    // longitude. At -75, seven boundaries lie west, giving -500, returned as 1900. At exactly -7.5
    // the count stops at -100, returned as 2300.
    for (double boundary = -172.5; boundary < longitude; boundary += 15.0) zone += 100;
    return zone < 0 ? zone + 2400 : zone;
}

void step_gmt(int direction) {
    int step = direction < 0 ? -100 : 100;
    // In heading and EquiDist modes, Home's shown time is first retaken from the centre city, so
    // the step starts from its current local time.
    if (modes.heading_mode || modes.equidist_mode) {
        int c = centre_index();
        if (c >= 0 && c < CITY_TABLE_SIZE) selection_state.home_time = local_time(city_entry(c).zone_time);
    }
    modes.gmt_time += step;
    if (modes.gmt_time > 2300) modes.gmt_time = 0;
    if (modes.gmt_time < 0) modes.gmt_time = 2300;
    // A negative Home or End time means none is shown, and it is left alone.
    if (selection_state.home_time >= 0) selection_state.home_time = wrap_local(selection_state.home_time + step);
    if (selection_state.end_time >= 0) selection_state.end_time = wrap_local(selection_state.end_time + step);

    // The pointer is turned back on only if it was on when the update began.
    int shown = mouse_cursor_shown();
    mouse_cursor(0);
    show_time(2, 6, modes.gmt_time);
    if (selection_state.home_time >= 0) show_time(3, modes.heading_mode || modes.equidist_mode ? colours::HIGHLIGHT : colours::HOME, selection_state.home_time);
    if (selection_state.end_time >= 0) show_time(4, colours::END, selection_state.end_time);
    if (shown) mouse_cursor(1);
    if (overlays.zones_shown) show_zone_strip(1);
}

// The setter's place and the pace of a held button.
struct GmtPace {
    int x;
    int pause;   // ticks between steps while held
    bool held;   // the pointer is kept on the arrow held
};
static GmtPace gmt_pace;

// Keys step by their own hour; a held arrow (up on the left, down on the
// right) keeps the pointer on it and steps faster.
static void step_gmt_setter(int by, bool key) {
    GmtPace& g = gmt_pace;
    if (key) {
        step_gmt(by);
        return;
    }
    // A mouse step confines the pointer to the held arrow (x+1..x+23 when by is negative,
    // x+57..x+79 otherwise). It moves GMT in the opposite direction to by, unlike a key.
    if (by < 0) mouse_set_hrange(g.x + 1, g.x + 23);
    else mouse_set_hrange(g.x + 57, g.x + 79);
    step_gmt(-by);
    g.held = true;
    delay_ticks(g.pause);
    // The pause shrinks 4, 3, 2 and then stays at 2, so a held arrow speeds up.
    if (g.pause > 2) g.pause--;
}

static void release_gmt_setter() {
    GmtPace& g = gmt_pace;
    // Only a held arrow has anything to undo. The pointer gets the whole setter width back and the
    // pause returns to 4.
    if (!g.held) return;
    mouse_set_hrange(g.x + 1, g.x + 79);
    g.pause = 4;
    g.held = false;
}

static const dialog::StepKey gmt_keys[] = {
    {KEY_ENTER, 0, 1}, {KEY_ESC, 0, -1},
    {'+', 1}, {'=', 1}, {256 + SCAN_UP, 1}, {256 + SCAN_LEFT, 1},
    {'-', -1}, {'_', -1}, {256 + SCAN_RIGHT, -1}, {256 + SCAN_DOWN, -1},
};

static const dialog::Stepper gmt_setter = {
    .keys = gmt_keys,
    .mouse_clue = CLUE_GMT_SETTER,
    .key_ends_pass = true,
    .each_pass = [] {
        // Keeps the PC clock display updating while the dialog waits.
        if (overlays.clock_shown) update_pc_clock(1);
    },
    .read_key = dialog::read_key,
    .step = step_gmt_setter,
    .release = release_gmt_setter,
};

void set_gmt_dialog(int x, int y) {
    if (overlays.zones_shown) show_zone_strip(1);
    mouse_cursor(0);
    // Saves the map under the setter before drawing its picture; the same area is put back when
    // the dialog ends.
    save_area(&save_unders.popup_buffer, x, y + 60, x + 80, y + 88);
    restore_area(&save_unders.dialog_pictures.gmt_setter, x, y + 60);
    apply_mouse_speed(controls.mouse_speed - 1);
    mouse_set_hrange(x + 4, x + 76);
    mouse_set_vrange(y + 62, y + 86);
    mouse_set_position(x + 48, y + 71);
    mouse_cursor(1);
    // Waits for both buttons to be up, so the run starts with no button held.
    wait_mouse_released(0);
    wait_mouse_released(1);

    gmt_pace = GmtPace{x, 4, false};
    dialog::Stepper setter = gmt_setter;
    setter.down_x = x + 24;
    setter.up_x = x + 56;
    setter.middle_x1 = x + 26;
    setter.middle_x2 = x + 50;
    dialog::run(setter);

    mouse_cursor(0);
    restore_area(&save_unders.popup_buffer, x, y + 60);
    save_unders.popup_buffer.saved = 0;
    if (overlays.zones_shown) show_zone_strip(1);
    apply_mouse_speed(controls.mouse_speed);
    // Restores the main-screen pointer limits and speed, and flushes keys typed during the dialog.
    mouse_set_hrange(controls.mouse_left_limit, 623);
    mouse_set_vrange(70, 465);
    flush_keyboard();
    mouse_cursor(1);
}

void show_city_time(int index) {
    if (index < 0 || index >= CITY_TABLE_SIZE) return;
    const CityRecord& city = city_entry(index);
    int shown = mouse_cursor_shown();
    mouse_cursor(0);
    if (modes.cities_only) {
        char name[CITY_NAME_LENGTH + 1];
        // Copies CITY_NAME_LENGTH characters and adds the terminator that draw::text reads.
        for (int i = 0; i < CITY_NAME_LENGTH; i++) name[i] = city.name[i];
        name[CITY_NAME_LENGTH] = 0;
        draw::text(1, 1, 13, name);
    }
    show_point_coordinates(index, COORDS_UNDER_CURSOR);
    if (!modes.equidist_mode) {
        int t = local_time(city.zone_time);
        char text[40];
        if (modes.cities_only) std::snprintf(text, sizeof text, "%04d", t);
        else std::snprintf(text, sizeof text, "    ");
        draw::text(1, 52, 13, text);
        // the afternoon in the 12-hour form; blanks over an older one
        char pm[32] = "";
        if (modes.cities_only && t > 1200) {
            char digits[16];
            std::snprintf(digits, sizeof digits, "%4d", t - 1200);
            // Below 2200 the 12-hour value has at most three digits, so its leading blank becomes
            // the bracket. 1530 gives " 330", then "(330PM)"; 2245 gives "(1045PM)".
            if (t < 2200) {
                digits[0] = '(';
                std::snprintf(pm, sizeof pm, "%sPM)", digits);
            } else {
                std::snprintf(pm, sizeof pm, "(%sPM)", digits);
            }
        }
        std::snprintf(text, sizeof text, "%-8s", pm);
        draw::text(1, 56, 2, text);
    }
    if (shown) mouse_cursor(1);
    // Moving over a city other than Home traces a path to it, except in EquiDist or heading mode.
    if (selection_state.home_index >= 0 && index != selection_state.home_index && !modes.equidist_mode && !modes.heading_mode) trace_path(index);
}
