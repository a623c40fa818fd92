/*
 * Puts the Erase/SAVE picture up at (472, 443), lets the user pick one of the two with the mouse
 * or keys, then restores the screen under it. While the chooser is open the pointer is slowed by
 * one step and boxed in to the picture. Its last position is remembered for the next use. A SAVE
 * answer also keeps a copy of the map under the city window and sets controls.chooser_saved.
 */
#include "ui/erase_save.h"

#include "state/modes.h"
#include "frame/platform/dos.h"
#include "frame/platform/vga.h"
#include "ui/clue_box.h"
#include "ui/dialog.h"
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
    // Forms outside 1 to 3 use the colours of form 1.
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

// 1 for SAVE (left of x 515, or S), 0 for Erase (the rest, or Enter).
static int choose() {
    static const dialog::Button buttons[] = {
        {{0, 0, 514, 479}, 1},
        {{515, 0, 639, 479}, 0},
    };
    static const dialog::Key keys[] = {{KEY_ENTER, 0}, {'S', 1}, {'s', 1}};
    return dialog::run(dialog::Dialog{
        .buttons = buttons,
        .keys = keys,
        .click_key = 0,
        .clue = CLUE_ERASE_SAVE,
        .release_before_click = true,
        .order = controls.no_mouse_driver ? dialog::Order::KEYS_ONLY : dialog::Order::KEYS_FIRST,
    }).result;
}

int erase_save_chooser(int form) {
    // Whether the popup buffer has data is the test for whether the save buffers exist yet.
    if (!save_unders.popup_buffer.data) allocate_save_buffers();
    mouse_cursor(0);
    // The pointer is hidden before the screen under the chooser is copied, so the copy does not
    // hold it.
    save_area(&save_unders.popup_buffer, 472, 443, 572, 459);
    restore_area(&save_unders.dialog_pictures.erase_save, 472, 443);
    controls.mouse_speed--;
    apply_mouse_speed(controls.mouse_speed);
    draw_labels(form);

    mouse_cursor(1);
    if (!controls.no_mouse_driver) {
        // The pointer is kept within the picture and starts where it was left last time, or at
        // (517, 450) on the first use.
        mouse_set_hrange(473, 560);
        mouse_set_vrange(445, 457);
        if (last_x < 0) mouse_set_position(517, 450);
        else mouse_set_position(last_x, last_y);
    }
    // Waits until keys are let go, so the key that opened the chooser does not also answer it.
    wait_keys_released();

    int choice = choose();

    // The position is read before the range is widened again, so the spot stored for next time
    // lies inside the chooser's range.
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
