#include "ui/erase_save.h"

#include "state/modes.h"
#include "frame/platform/dos.h"
#include "frame/platform/vga.h"
#include "ui/clue_box.h"
#include "ui/dialog_pictures.h"
#include "ui/input_waits.h"
#include "ui/save_under.h"
#include "ui/stroke_font.h"
#include "state/controls.h"


// Where the mouse was when the chooser last closed; -1 before the first use.
static int last_x = -1, last_y = -1;

static void draw_labels(int form) {
    static const int erase_colour[3] = {14, 6, 0};
    static const int save_colour[3] = {13, 14, 15};
    int f = (form >= 1 && form <= 3) ? form - 1 : 0;
    select_font_size(3);
    vga_set_color(erase_colour[f]);
    set_text_origin(525, 455);
    draw_text("Erase");
    select_font_size(7);
    vga_set_color(save_colour[f]);
    set_text_origin(485, 453);
    draw_text("SAVE");
}

// Returns 1 for SAVE, 0 for Erase, -1 while undecided.
static int poll_choice() {
    if (kbd_hit()) {
        int k = kbd_read();
        if (k == 0) {
            kbd_read();
        } else if (k == KEY_ENTER) {
            return 0;
        } else if (k == 'S' || k == 's') {
            return 1;
        }
    }
    if (controls.no_mouse_driver) return -1;
    int x, y;
    int buttons = mouse_state(&x, &y);
    if (buttons == 2) {
        show_clue(CLUE_ERASE_SAVE, x, y);
        // a left press may have closed the clue: let go of both
        wait_mouse_released(0);
        wait_mouse_released(1);
    } else if (buttons & 1) {
        wait_mouse_released(0);
        return x < 515 ? 1 : 0;
    } else if (buttons & 2) {
        wait_mouse_released(1);
    }
    return -1;
}

int erase_save_chooser(int form) {
    if (!save_unders.popup_buffer.data) allocate_save_buffers();
    mouse_cursor(0);
    save_area(&save_unders.popup_buffer, 472, 443, 572, 459);
    restore_area(&save_unders.dialog_pictures.erase_save, 472, 443);
    controls.mouse_speed--;
    apply_mouse_speed(controls.mouse_speed);
    draw_labels(form);

    mouse_cursor(1);
    if (!controls.no_mouse_driver) {
        mouse_set_hrange(473, 560);
        mouse_set_vrange(445, 457);
        if (last_x < 0) mouse_set_position(517, 450);
        else mouse_set_position(last_x, last_y);
    }
    wait_keys_released();

    int choice;
    while ((choice = poll_choice()) < 0) {
    }

    if (!controls.no_mouse_driver) mouse_state(&last_x, &last_y);
    mouse_cursor(0);
    restore_area(&save_unders.popup_buffer, 472, 443);
    controls.mouse_speed++;
    apply_mouse_speed(controls.mouse_speed);
    if (choice == 1) {
        save_area(&save_unders.map_under_city_window, 34, 297, 140, 389);
        controls.chooser_saved = 1;
    }
    mouse_cursor(1);
    if (!controls.no_mouse_driver) {
        mouse_set_hrange(controls.mouse_left_limit, 623);
        mouse_set_vrange(75, 465);
    }
    if (controls.mouse_speed == 0) apply_mouse_speed(controls.mouse_speed);
    wait_keys_released();
    return choice;
}
