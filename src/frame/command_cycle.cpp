/*
 * Runs an optional warning callback and mouse_cursor(1), then reads keys until q or Q ends the
 * cycle.
 */
#include "frame/command_cycle.h"

#include "frame/platform/dos.h"
#include "frame/platform/vga.h"
#include "ui/input_waits.h"

void draw_working_screen(void (*warning)()) {
    if (warning) warning();
    mouse_cursor(1);
}

void run_command_cycle() {
    for (;;) {
        int c = kbd_read();
        if (c == 0) {
            // The byte after a zero is an extended scan code; it is read and dropped so it is
            // never taken for q.
            kbd_read();
            continue;
        }
        if (c == 'q' || c == 'Q') return;
    }
}
