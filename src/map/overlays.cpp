// Overlay state, the grid switch, the Write names icon and the NumLock mark.
#include "map/overlays.h"

#include "state/modes.h"
#include "frame/platform/dos.h"
#include "frame/platform/vga.h"
#include "ui/screen_layout.h"
#include "map/palette_scheme.h"
#include "ui/colours.h"
#include "ui/input_waits.h"
#include "ui/stroke_font.h"
#include "state/overlays.h"


// The Grid box does nothing while the latitude/longitude lines are up. Otherwise the grid is shown
// or hidden only by palette: held_colour gives entries 8 and 9 the ocean colour while grid_on is
// false, so the drawn lines merge into the ocean without any pixels being redrawn.
void toggle_grid() {
    if (overlays.latlong_shown) return;
    overlays.grid_on = !overlays.grid_on;
    if (overlays.grid_on) {
        show_palette_entry(colours::EQUATOR, held_colour(colours::EQUATOR));
        show_palette_entry(colours::GRID, held_colour(colours::GRID));
    } else {
        // When switching off, the grid goes first, and the equator entry keeps its colour until
        // the mouse button is let go.
        show_palette_entry(colours::GRID, held_colour(colours::GRID));
        wait_mouse_released(0);
        show_palette_entry(colours::EQUATOR, held_colour(colours::EQUATOR));
    }
    draw_toggle_light(2, overlays.grid_on);
    // The cursor is hidden while the label is drawn and shown again only if it was visible on
    // entry. The font size and pen are restored afterwards.
    int shown = mouse_cursor_shown();
    mouse_cursor(0);
    int size = current_font_size();
    int pen = vga_get_color();
    select_font_size(3);
    vga_set_color(2);
    set_text_origin(217, 91);
    draw_text("   Grid  ");
    select_font_size(size);
    vga_set_color(pen);
    if (shown) mouse_cursor(1);
}

void draw_names_overlay(int on) {
    // The icon shows overlays.names_shown only when it is asked for on and CitiesOnly is set; any
    // other case draws it off.
    draw_write_names_icon(on && modes.cities_only ? overlays.names_shown : 0);
}

void show_numlock_indicator() {
    // This returns at once unless NumLock is set in the keyboard shift state.
    if (!(kbd_shift_state() & SHIFT_NUMLOCK)) return;
    mouse_cursor(0);
    int size = current_font_size();
    int pen = vga_get_color();
    vga_set_color(6);
    vga_rectangle(VGA_BORDER, 5, 75, 46, 99);
    vga_set_color(3);
    vga_rectangle(VGA_FILL, 6, 76, 45, 98);
    select_font_size(4);
    vga_set_color(modes.colors_alt ? 10 : 11);
    set_text_origin(13, 85);
    draw_text("Num");
    set_text_origin(9, 95);
    draw_text("Lock");
    mouse_cursor(1);
    // The mark stays up until both keys and mouse are released. It is then painted over in colour
    // 12 across the whole rectangle, border included, and the cursor is left shown whatever its
    // state on entry.
    wait_keys_released();
    wait_mouse_released(0);
    mouse_cursor(0);
    vga_set_color(12);
    vga_rectangle(VGA_FILL, 5, 75, 46, 99);
    select_font_size(size);
    vga_set_color(pen);
    mouse_cursor(1);
}
