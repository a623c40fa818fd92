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
#include "ui/dialog_pictures.h"
#include "ui/draw.h"
#include "ui/input_waits.h"
#include "ui/save_under.h"
#include "state/controls.h"
#include "state/overlays.h"
#include "state/selection.h"


namespace {

void show_time(int row, int colour, int t) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d", t);
    draw::text(row, 52, colour, text);
}

// A local time stepped past midnight comes round the clock, minutes kept.
int wrap_local(int t) {
    if (t >= 2400) return t - 2400;
    if (t < 0) return t + 2400;
    return t;
}

int centre_index() { return selection_state.home_index >= 0 ? selection_state.home_index : selection_state.window_city; }

}  // namespace

int local_time(int zone_time) {
    int t = modes.gmt_time + zone_time;
    return t > 2399 ? t - 2400 : t;
}

int zone_time_of_longitude(double longitude) {
    int zone = -1200;
    for (double boundary = -172.5; boundary < longitude; boundary += 15.0) zone += 100;
    return zone < 0 ? zone + 2400 : zone;
}

void step_gmt(int direction) {
    int step = direction < 0 ? -100 : 100;
    if (modes.heading_mode || modes.equidist_mode) {
        int c = centre_index();
        if (c >= 0 && c < CITY_TABLE_SIZE) selection_state.home_time = local_time(city_entry(c).zone_time);
    }
    modes.gmt_time += step;
    if (modes.gmt_time > 2300) modes.gmt_time = 0;
    if (modes.gmt_time < 0) modes.gmt_time = 2300;
    if (selection_state.home_time >= 0) selection_state.home_time = wrap_local(selection_state.home_time + step);
    if (selection_state.end_time >= 0) selection_state.end_time = wrap_local(selection_state.end_time + step);

    int shown = mouse_cursor_shown();
    mouse_cursor(0);
    show_time(2, 6, modes.gmt_time);
    if (selection_state.home_time >= 0) show_time(3, modes.heading_mode || modes.equidist_mode ? colours::HIGHLIGHT : colours::HOME, selection_state.home_time);
    if (selection_state.end_time >= 0) show_time(4, colours::END, selection_state.end_time);
    if (shown) mouse_cursor(1);
    if (overlays.zones_shown) show_zone_strip(1);
}

void set_gmt_dialog(int x, int y) {
    if (overlays.zones_shown) show_zone_strip(1);
    mouse_cursor(0);
    save_area(&popup_buffer, x, y + 60, x + 80, y + 88);
    restore_area(&gmt_setter_picture, x, y + 60);
    apply_mouse_speed(controls.mouse_speed - 1);
    mouse_set_hrange(x + 4, x + 76);
    mouse_set_vrange(y + 62, y + 86);
    mouse_set_position(x + 48, y + 71);
    mouse_cursor(1);
    wait_mouse_released(0);
    wait_mouse_released(1);

    int pause = 4;
    bool held = false;
    for (bool done = false; !done;) {
        if (overlays.clock_shown) update_pc_clock(1);
        if (kbd_hit()) {
            int key = kbd_read();
            int code = key == 0 ? kbd_read() : -1;
            if (key == KEY_ENTER || key == KEY_ESC) {
                done = true;
            } else if (key == '+' || key == '=' || code == SCAN_UP || code == SCAN_LEFT) {
                step_gmt(+1);
            } else if (key == '-' || key == '_' || code == SCAN_RIGHT || code == SCAN_DOWN) {
                step_gmt(-1);
            }
            continue;
        }
        int mx, my;
        int buttons = mouse_state(&mx, &my);
        if (buttons == 2) {
            show_clue(CLUE_GMT_SETTER, mx, my);
            continue;
        }
        if (buttons != 1) {
            if (held) {
                mouse_set_hrange(x + 1, x + 79);
                pause = 4;
                held = false;
            }
            continue;
        }
        if (mx < x + 24) {
            mouse_set_hrange(x + 1, x + 23);
            step_gmt(+1);
        } else if (mx > x + 56) {
            mouse_set_hrange(x + 57, x + 79);
            step_gmt(-1);
        } else if (mx > x + 26 && mx < x + 50) {
            wait_mouse_released(0);
            done = true;
            continue;
        } else {
            continue;
        }
        held = true;
        delay_ticks(pause);
        if (pause > 2) pause--;
    }

    mouse_cursor(0);
    restore_area(&popup_buffer, x, y + 60);
    popup_buffer.saved = 0;
    if (overlays.zones_shown) show_zone_strip(1);
    apply_mouse_speed(controls.mouse_speed);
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
    if (selection_state.home_index >= 0 && index != selection_state.home_index && !modes.equidist_mode && !modes.heading_mode) trace_path(index);
}
