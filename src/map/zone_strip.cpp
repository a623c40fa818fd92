// The strip of time zones above the map, labelled with the local hour of
// each zone at the current GMT.
#include "frame/platform/vga.h"
#include "map/overlays.h"
#include "ui/draw.h"
#include "ui/input_waits.h"
#include "ui/stroke_font.h"
#include "state/modes.h"
#include "state/overlays.h"

namespace {

// This holds the text colour of each local hour 0..23. Hours 0 and 12 are drawn as symbols instead
// of text.
const int hour_colours[24] = {13, 0, 0, 0, 12, 2, 10, 6, 13, 15, 15, 15, 15, 15, 15, 15, 13, 6, 11, 2, 12, 0, 0, 0};

// Indexes 0 and 12 are never drawn, because those hours get the midnight and noon symbols.
const char* const labels_12h[24] = {" 12", " 1A", " 2A", " 3A", " 4A", " 5A", " 6A", " 7A",
                                    " 8A", " 9A", " 10", " 11", " SO", " 1P", " 2P", " 3P",
                                    " 4P", " 5P", " 6P", " 7P", " 8P", " 9P", " 10", " 11"};
const char* const labels_24h[24] = {" 00", " 01", " 02", " 03", " 04", " 05", " 06", " 07",
                                    " 08", " 09", " 10", " 11", " 12", " 13", " 14", " 15",
                                    " 16", " 17", " 18", " 19", " 20", " 21", " 22", " 23"};

// Midnight: a black box with a wedge in the colour of hour 0.
void draw_midnight(int c) {
    // The wedge is one pixel wide at row 99 and five pixels wide (c+10..c+14) at row 103, so it
    // widens downward against the box's right edge.
    vga_set_color(0);
    vga_rectangle(VGA_FILL, c + 9, 99, c + 14, 103);
    vga_set_color(hour_colours[0]);
    for (int y = 99; y <= 103; y++) draw::line(c + 14 - (y - 99), y, c + 14, y);
}

// Noon: a star.
void draw_noon(int c) {
    // Four strokes cross at (c+11, 101), and the centre pixel is then set in colour 14.
    vga_set_color(15);
    draw::line(c + 11, 98, c + 11, 104);
    draw::line(c + 5, 101, c + 17, 101);
    draw::line(c + 8, 98, c + 14, 104);
    draw::line(c + 14, 98, c + 8, 104);
    vga_set_color(14);
    vga_set_pixel(c + 11, 101);
}

}  // namespace

void show_zone_strip(int kind) {
    int shown = mouse_cursor_shown();
    mouse_cursor(0);
    int pen = vga_get_color();
    uint16_t style = vga_get_line_style();
    vga_set_line_style(0xFFFF);
    // Kind 2 fills the strip with colour 1, and any other kind except 1 fills it with colour 12.
    // The pen, line style and cursor state are restored afterwards in every case.
    if (kind != 1) {
        vga_set_color(kind == 2 ? 1 : 12);
        vga_rectangle(VGA_FILL, 50, 98, 590, 104);
    } else {
        int size = current_font_size();
        select_font_size(11);
        const char* const* labels = modes.zones_24h ? labels_24h : labels_12h;
        // gmt_time is read as hhmm. For example, 1730 gives (17 + 13) % 24 = 6 in the first cell
        // and hour 4 in the 23rd.
        int h = (modes.gmt_time / 100 + 13) % 24;
        for (int i = 0; i <= 22; i++) {
            // Starts are truncated, so 61, 83 and 106 for i = 0, 1 and 2. Each cell is filled 23
            // columns wide from its start.
            int c = (int)(61 + 22.5 * i);
            vga_set_color(1);
            vga_rectangle(VGA_FILL, c, 98, c + 22, 104);
            if (h == 0) {
                draw_midnight(c);
            } else if (h == 12) {
                draw_noon(c);
            } else {
                vga_set_color(hour_colours[h]);
                set_text_origin(c, 103);
                draw_text(labels[h]);
            }
            // After hour 23 the next cell shows hour 0.
            h = h == 23 ? 0 : h + 1;
        }
        select_font_size(size);
    }
    vga_set_color(pen);
    vga_set_line_style(style);
    if (shown) mouse_cursor(1);
}
