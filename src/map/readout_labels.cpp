/*
 * Draws the fixed captions above the map with the cursor hidden. These are the GMTime caption and
 * its current value, the Termini and Coordinates headings joined by a bracket line in colour 14,
 * and the Distance caption with the Mi, NM and Km unit names.
 */
#include "map/readout_labels.h"

#include <cstdio>

#include "frame/platform/vga.h"
#include "ui/draw.h"
#include "ui/input_waits.h"
#include "ui/stroke_font.h"
#include "state/modes.h"

namespace {

constexpr int DISTANCE_CAPTION_COLOUR = 14;   // text colour of "Distance:"

}  // namespace

void draw_readout_labels() {
    mouse_cursor(0);
    char buf[8];
    draw::text(2, 44, 14, "GMTime:");
    // Zero-padded to four digits, so a GMT of 930 shows as "0930".
    std::snprintf(buf, sizeof buf, "%04d", modes.gmt_time);
    draw::text(2, 52, 6, buf);

    vga_set_color(14);
    select_font_size(3);
    draw::label(56, 26, "Termini");
    // The bracket rises from column 0 to row 23, runs along under the headings, breaks between
    // columns 53 and 105 around the Termini label, and comes down again at column 158.
    vga_move_to(0, 27);
    vga_line_to(0, 23);
    vga_line_to(53, 23);
    vga_move_to(105, 23);
    vga_line_to(158, 23);
    vga_line_to(158, 27);
    draw::label(206, 26, "Coordinates");

    draw::text(2, 63, DISTANCE_CAPTION_COLOUR, "Distance:");
    vga_set_text_color(6);
    vga_out_text("       Mi");
    draw::text(3, 79, 6, "NM");
    draw::text(4, 79, 6, "Km");
    mouse_cursor(1);
}
