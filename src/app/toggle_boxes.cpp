/*
 * Turns the map's toggle boxes on and off. toggle_box dispatches a box number to a handler that
 * flips a flag in overlays or modes and redraws the matching light or label, then waits for the
 * keys and mouse buttons to be released. The modes are coupled: heading mode forces great-circle
 * mode on and records shortway_preferred so great-circle mode can be dropped again. Equidistance
 * stores heading mode and restores it on leaving, and multipath mode refuses heading and
 * equidistance with a clue. toggle_surface swaps the whole map for the cities-only window and
 * back.
 */
#include "app/toggle_boxes.h"

#include "cities/city_dots.h"
#include "cities/city_window.h"
#include "state/modes.h"
#include "frame/platform/dos.h"
#include "frame/platform/vga.h"
#include "ui/screen_layout.h"
#include "paths/coordinate_readout.h"
#include "paths/gmt_clock.h"
#include "map/overlays.h"
#include "map/world_map.h"
#include "ui/clue_box.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/input_waits.h"
#include "ui/save_under.h"
#include "cities/home_end_markers.h"
#include "map/antipode_cross.h"
#include "state/controls.h"
#include "state/overlays.h"
#include "state/selection.h"

namespace {

void clear_name_box() {
    // The guard keeps the cursor hidden until the function returns, while the area 39,32 to 111,60
    // is cleared.
    draw::HiddenCursor hidden;
    draw::fill(0, 39, 32, 111, 60);
}

// Blanks the three distance lines and the nautical-mile column.
void clear_distance_readouts() {
    // The cursor is shown again only if it was showing on entry.
    int shown = mouse_cursor_shown();
    mouse_cursor(0);
    vga_set_background(0);
    for (int row = 2; row <= 4; row++) {
        vga_set_text_position(row, 72);
        vga_out_text("      ");
    }
    vga_set_text_position(3, 64);
    vga_out_text("       ");
    if (shown) mouse_cursor(1);
}

int mouse_x_now() {
    int x, y;
    mouse_state(&x, &y);
    return x;
}

void redraw_window_if_shown() {
    // Redraws the city window only while the cities-only surface is up.
    if (modes.cities_only) draw_city_window(selection_state.window_city);
}

// ---- top boxes ----

void cities_box() {
    overlays.city_dots_shown = !overlays.city_dots_shown;
    if (overlays.city_dots_shown) {
        plot_city_dots(CITY_DOT_COLOUR);
        if (selection_state.current_city >= 0) fill_current_marker();
    } else {
        // the marker's image holds the dot: put it back before the dots go
        put_back_current_marker();
        plot_city_dots(colours::LAND);
        if (modes.cities_only) {
            // drawn with the cursor left hidden
            int shown = mouse_cursor_shown();
            // The window is redrawn with busy raised to at least 3, and the cursor stays hidden
            // through the draw.
            draw_city_window(selection_state.window_city, city_window.busy < 3 ? 3 : city_window.busy);
            if (shown) mouse_cursor(1);
        }
    }
    draw_toggle_light(1, overlays.city_dots_shown);
}

void grid_box() {
    // While the lat/long overlay is shown, the grid box does nothing and its light is left as is.
    if (overlays.latlong_shown) return;
    toggle_grid();
    draw_toggle_light(2, overlays.grid_on);
}

void antipode_box() {
    overlays.antipode_shown = !overlays.antipode_shown;
    // Switching off erases the cross that is currently drawn.
    if (!overlays.antipode_shown) update_antipode_cross(0, 0, 1);
    {
        draw::HiddenCursor hidden;
        draw::fill(0, 0, 0, 4, 4);
    }
    draw_toggle_light(4, overlays.antipode_shown);
}

// ---- mode boxes ----

void heading_box() {
    // Ignored without notice in equidistance mode; multipath mode answers with a clue instead.
    if (modes.equidist_mode) return;
    if (modes.multipath_mode) {
        show_clue_at_pointer(CLUE_MULTIPATH_REFUSED);
        return;
    }
    modes.heading_mode = !modes.heading_mode;
    draw_mode_label(2, modes.heading_mode, mouse_x_now(), false);
    clear_distance_readouts();
    clear_name_box();
    // Example: with great circle off, turning heading on sets great circle on and preferred to 1,
    // and turning heading off sets great circle off again. If great circle was already on,
    // preferred holds whatever great_circle_box last left and decides this.
    if (modes.heading_mode) {
        reset_home_end_markers();
        if (!modes.great_circle_mode) {
            modes.shortway_preferred = 1;
            modes.great_circle_mode = 1;
            draw_mode_label(1, modes.great_circle_mode, mouse_x_now(), false);
        }
    } else if (modes.shortway_preferred && modes.great_circle_mode) {
        modes.great_circle_mode = 0;
        draw_mode_label(1, modes.great_circle_mode, mouse_x_now(), false);
    }
    reset_home_end();
    redraw_window_if_shown();
}

void equidist_box() {
    if (modes.multipath_mode) {
        show_clue_at_pointer(CLUE_MULTIPATH_REFUSED);
        return;
    }
    modes.equidist_mode = !modes.equidist_mode;
    clear_distance_readouts();
    clear_name_box();
    reset_home_end();
    if (modes.equidist_mode) {
        // Heading is cleared while equidistance is on and comes back as it was when equidistance
        // ends.
        modes.heading_before_equidist = modes.heading_mode;
        modes.heading_mode = 0;
    } else {
        modes.heading_mode = modes.heading_before_equidist;
    }
    int mx = mouse_x_now();
    // With one_of_several set, the three labels do no release wait of their own; toggle_box waits
    // once afterwards.
    draw_mode_label(3, modes.equidist_mode, mx, true);
    draw_mode_label(1, modes.great_circle_mode, mx, true);
    draw_mode_label(2, modes.heading_mode, mx, true);
    if (modes.equidist_mode) {
        redraw_window_if_shown();
        if (modes.unit_chosen) show_unit_message();
    } else {
        show_unit_arrow();
    }
}

// The outline shows in colour_on for as long as the button is held, then is redrawn in colour_off.
void flash_outline(int colour_on, int x1, int y1, int x2, int y2, int colour_off) {
    {
        draw::HiddenCursor hidden;
        draw::frame(colour_on, x1, y1, x2, y2);
    }
    mouse_cursor(1);
    wait_mouse_released(0);
    draw::HiddenCursor hidden;
    draw::frame(colour_off, x1, y1, x2, y2);
}

void great_circle_box() {
    if (modes.multipath_mode) {
        mouse_cursor(0);
        vga_set_background(0);
        vga_set_text_color(11);
        vga_set_text_position(30, 79);
        vga_out_text("\xE4");
        mouse_cursor(1);
        wait_mouse_released(0);
        mouse_cursor(0);
        vga_set_text_position(30, 79);
        vga_out_text(" ");
        mouse_cursor(1);
    }
    // In heading mode the box only flashes its outline. Heading, equidistance and multipath modes
    // all leave great circle unchanged.
    if (modes.heading_mode) flash_outline(11, 184, 382, 278, 413, 0);
    if (modes.heading_mode || modes.equidist_mode || modes.multipath_mode) return;
    modes.great_circle_mode = !modes.great_circle_mode;
    // preferred is always the inverse: 0 with great circle on, 1 with it off.
    modes.shortway_preferred = 1 - modes.great_circle_mode;
    draw_mode_label(1, modes.great_circle_mode, mouse_x_now(), false);
}

void scroll_box() {
    modes.drum_scroll = !modes.drum_scroll;
    draw_mode_label(4, modes.cities_only, mouse_x_now(), false);
}

}  // namespace

// An unknown box number changes nothing but still gets the waits below.
void toggle_box(int box, bool from_key) {
    switch (box) {
    case TOGGLE_CITIES:
        cities_box();
        break;
    case TOGGLE_GRID:
        grid_box();
        break;
    case TOGGLE_SET_GMT:
        set_gmt_dialog(354, 48);
        break;
    case TOGGLE_ANTIPODE:
        antipode_box();
        break;
    case TOGGLE_HEADING:
        heading_box();
        break;
    case TOGGLE_EQUIDIST:
        equidist_box();
        break;
    case TOGGLE_SURFACE:
        toggle_surface();
        break;
    case TOGGLE_GREAT_CIRCLE:
        great_circle_box();
        break;
    case TOGGLE_SCROLL:
        scroll_box();
        break;
    default:
        break;
    }
    // A key-triggered toggle first waits for the keys to be released. Every call then shows the
    // cursor and waits for the left button.
    if (from_key) wait_keys_released();
    mouse_cursor(1);
    wait_mouse_released(0);
}

// The cursor is hidden while drawing only when the pointer's x is under 50. Kind 0 also sets the
// pointer's left limit (6 with flag set, otherwise 44) and redraws the window arrows.
void draw_mode_label(int kind, int flag, int mouse_x, bool one_of_several) {
    int hide = mouse_x < 50;
    int shown = mouse_cursor_shown();
    if (hide) mouse_cursor(0);
    draw_mode_box_label(kind, flag);
    if (kind == 0) {
        controls.mouse_left_limit = flag ? 6 : 44;
        mouse_set_hrange(controls.mouse_left_limit, 623);
        draw_window_arrows(flag ? 2 : 0);
    }
    // Here the cursor is shown again only if this call hid it, and there is no release wait.
    if (one_of_several) {
        if (hide && shown) mouse_cursor(1);
        return;
    }
    mouse_cursor(1);
    wait_mouse_released(0);
}

void reset_home_end() {
    reset_home_end_markers();
    clear_name_box();
    show_point_coordinates(0, COORDS_CLEAR);
    clear_distance_readouts();
}

void toggle_surface() {
    // the marker goes back into the map kept under the window before that
    // map comes back
    if (modes.cities_only) forget_current_marker();
    modes.cities_only = !modes.cities_only;
    int mx = mouse_x_now();
    draw_mode_label(0, modes.cities_only, mx, true);
    draw_mode_label(4, modes.cities_only, mx, true);
    mouse_cursor(0);
    if (modes.cities_only) {
        draw_names_overlay(1);
        if (!overlays.latlong_shown) draw_latlong_icon(1);
        draw_city_window_frame();
        draw_city_window(selection_state.window_city, 4);   // the cursor stays hidden
        vga_set_background(0);
        vga_set_text_position(1, 24);
        // Blanks 16 characters at row 1, column 24.
        vga_out_text("                ");
        move_current_marker(selection_state.window_city);
        draw_lonlat_labels();
    } else {
        draw_names_overlay(0);
        if (!overlays.latlong_shown) draw_latlong_icon(0);
        if (overlays.antipode_shown) update_antipode_cross(0, 0, 1);
        // The map kept under the city window comes back if one was saved, and the window is marked
        // clean.
        if (save_unders.map_under_city_window.saved) restore_area(&save_unders.map_under_city_window, 34, 297);
        city_window.dirty = 0;
        draw_lonlat_labels();
    }
    mouse_cursor(1);
}
