#include "ui/clue_box.h"

#include "state/modes.h"
#include "frame/platform/dos.h"
#include "frame/platform/vga.h"
#include "ui/clue_texts.h"
#include "ui/erase_save.h"
#include "ui/input_waits.h"
#include "ui/prompt_line.h"
#include "ui/save_under.h"
#include "ui/stroke_font.h"

static const int BOX_X1 = 119, BOX_Y1 = 280, BOX_X2 = 320, BOX_Y2 = 329;

static int box_fill_colour(int n) {
    switch (n) {
    case 10: case 23: return 3;
    case 19: case 24: case 29: case 39: case 42: return 12;
    case 37: return 4;
    case 47: return 2;
    default: return 1;
    }
}

static int box_frame_colour(int n) {
    switch (n) {
    case 24: return 5;
    case 29: case 39: return 7;
    case 33: return 3;
    case 36: return 6;
    case 37: return 14;
    case 42: return 2;
    default: break;
    }
    int text = clue_text_colour[n];
    if (text == 14) return 15;
    if (text == 11) return 11;
    return 13;
}

static void draw_clue_text(int n) {
    int colour = clue_text_colour[n];
    if (n == 13 && equidist_mode) colour = 14;
    vga_set_color(colour);
    select_font_size(3);
    set_text_origin(126, 294);
    for (int i = 0; i < CLUE_TEXT_BYTES; i++) {
        unsigned char c = (unsigned char)clue_texts[n][i];
        if (c == 0) {
            text_newline();
            if (n == 19) vga_set_color(14);
        } else {
            draw_glyph(c);
        }
    }
}

// Waits for a button press, a key (consumed) or a held Shift, Ctrl or Alt.
// Returns the buttons pressed, 0 for a key or a shift key.
static int wait_for_close() {
    for (;;) {
        if (!no_mouse_driver) {
            int mx, my;
            int buttons = mouse_state(&mx, &my) & 3;
            if (buttons) return buttons;
        }
        if (kbd_hit()) {
            if (kbd_read() == 0) kbd_read();
            wait_keys_released();
            return 0;
        }
        if (shift_test()) return 0;
    }
}

static void final_message(int n) {
    switch (n) {
    case 11: show_prompt_line(8); break;
    case 12: show_prompt_line(9); break;
    case 13:
        if (equidist_mode) show_prompt_line(5);
        else if (chooser_saved) show_prompt_line(7);
        else show_prompt_line(2);
        break;
    case 23:
        wait_keys_released();
        show_prompt_line(1);
        break;
    case 30:
        mouse_cursor(0);
        wait_keys_released();
        wait_mouse_released(0);
        break;
    case 20: case 28: case 31: case 32: case 43: case 44: case 45:
    case 47: case 48: case 49: case 50:
        break;
    default: show_prompt_line(1); break;
    }
}

void show_clue(int n, int x, int y) {
    if (n < 0 || n >= CLUE_COUNT) return;
    if (!clue_box_buffer.data) allocate_save_buffers();
    mouse_cursor(0);
    save_area(&clue_box_buffer, BOX_X1, BOX_Y1, BOX_X2, BOX_Y2);

    vga_set_color(box_fill_colour(n));
    vga_rectangle(VGA_FILL, BOX_X1, BOX_Y1, BOX_X2, BOX_Y2);
    vga_set_color(box_frame_colour(n));
    vga_rectangle(VGA_BORDER, BOX_X1, BOX_Y1, BOX_X2, BOX_Y2);
    vga_rectangle(VGA_BORDER, BOX_X1 + 1, BOX_Y1 + 1, BOX_X2 - 1, BOX_Y2 - 1);
    draw_clue_text(n);
    if (n == 42) return;

    if (n != 20 && n != 28 && n != 31 && n != 32) {
        show_prompt_line(99);
        show_prompt_line(3);
    }
    mouse_cursor(0);
    if (!no_mouse_driver) wait_mouse_released(1);
    int buttons = wait_for_close();

    restore_area(&clue_box_buffer, BOX_X1, BOX_Y1);
    if ((buttons & 2) && !no_mouse_driver) wait_mouse_released(1);
    if (n != 32 && !no_mouse_driver) mouse_set_position(x, y);
    final_message(n);
    mouse_cursor(1);
}
