/*
 * Draws the COLORS button with the cursor hidden and allocates the scale-bar save buffer the first
 * time only.
 */
#include "map/colors_button.h"

#include "frame/platform/vga.h"
#include "ui/draw.h"
#include "ui/input_waits.h"
#include "ui/save_under.h"
#include "ui/stroke_font.h"


void draw_colors_button() {
    mouse_cursor(0);
    draw::frame(2, 595, 168, 635, 187);
    draw::fill(1, 596, 169, 634, 186);
    vga_set_color(6);
    select_font_size(5);
    set_text_origin(604, 181);
    draw_text("COLORS");
    if (!save_unders.scale_bar_image.data) allocate_save_buffer(&save_unders.scale_bar_image, 80, 13);
    mouse_cursor(1);
}
