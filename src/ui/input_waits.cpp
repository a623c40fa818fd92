/*
 * Tracks whether the mouse pointer is shown and provides the waits on keys and buttons.
 * mouse_cursor calls the driver only when the wanted state differs from the recorded one. It
 * changes nothing while frozen or when there is no driver.
 */
#include "ui/input_waits.h"

#include "frame/platform/dos.h"


namespace {
// The pointer as the program last set it (without a driver), and frozen
// while nothing may show or hide it.
struct Cursor {
    int cursor_shown = 0;
    int cursor_frozen = 0;
};

Cursor cursor;
}  // namespace

int mouse_cursor(int on) {
    // While frozen, a call changes nothing and returns -1. Without a driver the recorded state is
    // returned unchanged, and values of on other than 0 and 1 also change nothing.
    if (cursor.cursor_frozen) return -1;
    if (controls.no_mouse_driver) return cursor.cursor_shown;
    if (on == 0 && cursor.cursor_shown) {
        mouse_hide();
        cursor.cursor_shown = 0;
    } else if (on == 1 && !cursor.cursor_shown) {
        mouse_show();
        cursor.cursor_shown = 1;
    }
    return cursor.cursor_shown;
}

void mouse_cursor_freeze(int frozen) { cursor.cursor_frozen = frozen; }
int mouse_cursor_shown() { return cursor.cursor_shown; }

int hide_cursor() {
    int was = mouse_cursor_shown();
    mouse_cursor(0);
    return was;
}

void restore_cursor(int was) { mouse_cursor(was ? 1 : 0); }

void wait_mouse_released(int button) {
    if (controls.no_mouse_driver) return;
    while (mouse_button_release(button) != 0) {
    }
}

void flush_keyboard() { kbd_flush(); }

int wait_keys_released() {
    int v;
    do {
        v = kbd_port60();
        flush_keyboard();
    } while (v <= 128);
    return v;
}

int wait_for_key(int k) {
    for (;;) {
        int c = kbd_read();
        // A 0 is followed by the second code of an extended key, and that second code is the one
        // compared with k. A k of 0 takes any key.
        if (c == 0) c = kbd_read();
        if (k == 0 || c == k) return c;
    }
}

// Only the low four bits of the shift state are kept.
int shift_test() { return kbd_shift_state() & 0x0F; }
