/*
 * Draws a tag naming the key of each of 21 screen elements, keeps the pixels under every tag in
 * the key-label save buffers, and takes the tags off again. key_label_overlay runs the whole
 * sequence: it recolours the F10 icon's border, saves and draws the tags, waits in a way that
 * depends on how the overlay was opened, restores the tags in reverse order, puts the border back,
 * then waits for keys and mouse buttons to come up. key_labels_up is set only between drawing and
 * removing the tags, and key_labels_shown reports it.
 */
#include "ui/key_labels.h"

#include <cstring>

#include "frame/platform/dos.h"
#include "frame/platform/vga.h"
#include "ui/dialog.h"
#include "ui/input_waits.h"
#include "ui/save_under.h"
#include "ui/stroke_font.h"

namespace {
int key_labels_up = 0;
}

int key_labels_shown() { return key_labels_up; }

struct KeyLabel {
    const char* text;
    int x, y;
};

// Label text and top-left corner of each tag. Entry i is saved in key_label_buffer[i]. Every tag
// covers (x, y)-(x+30, y+12), which is 31x13 pixels, the size allocate_save_buffers gives those
// buffers.
static const KeyLabel key_labels[21] = {
    {"<C>", 90, 81},    {"<G>", 237, 81},   {"<T>", 380, 81},   {"<A>", 530, 81},
    {"<F6>", 600, 110}, {"<F7>", 600, 171}, {"<O>", 600, 201},  {"<P>", 214, 391},
    {"<E>", 318, 391},  {"<S>", 422, 391},  {"<R>", 526, 391},  {"<Z>", 10, 115},
    {"<L>", 10, 155},   {"<W>", 10, 195},   {"F10", 10, 235},   {"<Q>", 600, 392},
    {"<M>", 588, 16},   {"<K>", 588, 48},   {"BkSp", 32, 0},    {"<H>", 554, 438},
    {"<B>", 600, 233},
};

// Redraws only the outline of the F10 icon's box (5,225)-(46,258). The overlay passes 6 while it
// is up and 1 afterwards.
static void f10_border(int colour) {
    vga_set_color(colour);
    vga_rectangle(VGA_BORDER, 5, 225, 46, 258);
}

static void show_labels() {
    select_font_size(0);
    for (int i = 0; i < 21; i++) {
        const KeyLabel& k = key_labels[i];
        save_area(&save_unders.key_label_buffer[i], k.x, k.y, k.x + 30, k.y + 12);
        vga_set_color(2);
        vga_rectangle(VGA_FILL, k.x, k.y, k.x + 30, k.y + 12);
        vga_set_color(0);
        vga_rectangle(VGA_BORDER, k.x, k.y, k.x + 30, k.y + 12);
        vga_set_color(14);
        // Four-character labels such as "<F6>" or "BkSp" start 4 pixels in, and three-character
        // ones start 7 pixels in, so each sits near the middle of the 30-pixel box.
        set_text_origin(k.x + (std::strlen(k.text) > 3 ? 4 : 7), k.y + 9);
        draw_text(k.text);
    }
}

static void hide_labels() {
    // Restores in the reverse of the save order. Where two tags overlap, the later tag's image,
    // which contains part of the earlier tag, goes back first, and the earlier tag's image of the
    // bare screen ends up on top.
    for (int i = 20; i >= 0; i--) restore_area(&save_unders.key_label_buffer[i], key_labels[i].x, key_labels[i].y);
}

// Until a key arrives (flushed) or a mouse button is pressed.
static void wait_key_or_button() {
    // One button covering the whole 640x480 screen, with any_button set, ends the dialog on any
    // press. Without a mouse driver, only keys are watched.
    static const dialog::Button anywhere[] = {{{0, 0, 639, 479}, 0}};
    static const dialog::Key any[] = {{dialog::ANY_KEY, 0}};
    dialog::run(dialog::Dialog{
        .buttons = anywhere,
        .keys = any,
        .click_key = 0,
        .any_button = true,
        .order = controls.no_mouse_driver ? dialog::Order::KEYS_ONLY : dialog::Order::KEYS_FIRST,
        .flush_after_key = true,
    });
}

void key_label_overlay(int form) {
    // Buffers are allocated on first use. If allocation fails, save_area returns -1 for that tag
    // and restore_area skips it.
    if (!save_unders.key_label_buffer[0].data) allocate_save_buffers();
    mouse_cursor(0);
    f10_border(6);
    show_labels();
    key_labels_up = 1;
    if (form == KEY_LABELS_FROM_ICON) {
        // When the overlay is opened from the icon, the click that opened it is still down.
        // Waiting for its release stops that click from ending the overlay at once.
        if (!controls.no_mouse_driver) wait_mouse_released(0);
        wait_key_or_button();
        // Puts the pointer back at (23, 241), inside the F10 icon's box.
        if (!controls.no_mouse_driver) mouse_set_position(23, 241);
    } else {
        // When opened from the F10 key, the overlay lasts only until the held key is released.
        wait_keys_released();
    }
    hide_labels();
    f10_border(1);
    key_labels_up = 0;
    // Waits again after the tags are off, so that no key is still held when control returns.
    wait_keys_released();
    mouse_cursor(1);
    if (!controls.no_mouse_driver) {
        wait_mouse_released(0);
        wait_mouse_released(1);
    }
}
