/*
 * Draws the DOS time of day at the bottom right, as HHMM in 24-hour form or H:MM otherwise. The
 * hour, minute and form last drawn are kept at file scope, so repeated calls with only_if_changed
 * set redraw only when one of them changes.
 */
#include "map/pc_clock.h"

#include <cstdio>

#include "frame/platform/dos.h"
#include "frame/platform/vga.h"
#include "map/overlays.h"
#include "ui/input_waits.h"
#include "ui/stroke_font.h"
#include "state/modes.h"
#include "state/overlays.h"

namespace {
int shown_hour = -1, shown_minute = -1, shown_form = -1;
}

void update_pc_clock(int only_if_changed) {
    DosTime t;
    dos_get_time_minutes(&t);
    int hour = t.hour;
    // In 12-hour form 13..23 become 1..11, while 0 and 12 are kept. For example, 15:07 shows as "
    // 3:07".
    if (!modes.zones_24h && hour > 12) hour -= 12;
    // The remembered values start at -1, so the first call always draws.
    if (only_if_changed && hour == shown_hour && t.minute == shown_minute && modes.zones_24h == shown_form) return;
    int shown = mouse_cursor_shown();
    mouse_cursor(0);
    int colour = vga_get_color();
    vga_set_color(3);
    vga_rectangle(VGA_FILL, 552, 440, 587, 446);
    if (!only_if_changed) {
        // Clearing resets the remembered values, so the next call with 1 draws again; no text is
        // written here.
        shown_hour = shown_minute = shown_form = -1;
    } else {
        char text[16];
        if (modes.zones_24h) std::snprintf(text, sizeof text, "%02d%02d", hour, t.minute);
        else std::snprintf(text, sizeof text, "%2d:%02d", hour, t.minute);
        int size = current_font_size();
        select_font_size(2);
        vga_set_color(0);
        // The four-digit 24-hour text starts 3 columns further right than the five-character
        // 12-hour text.
        set_text_origin(modes.zones_24h ? 555 : 552, 446);
        draw_text(text);
        select_font_size(size);
        shown_hour = hour;
        shown_minute = t.minute;
        shown_form = modes.zones_24h;
    }
    vga_set_color(colour);
    if (shown) mouse_cursor(1);
}
