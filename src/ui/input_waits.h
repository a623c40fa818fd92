// Mouse cursor discipline and waits on the keyboard and mouse buttons.
#pragma once

#include "state/controls.h"

// on = 0 hides only if shown, on = 1 shows only if hidden. Returns -1 while
// frozen (and then does nothing), else the shown flag after the call.
int mouse_cursor(int on);
void mouse_cursor_freeze(int frozen);
int mouse_cursor_shown();
// Hides the cursor for drawing; returns whether it was shown.
int hide_cursor();
// Shows or hides the cursor as hide_cursor found it, whatever the drawing
// did with it meanwhile.
void restore_cursor(int was);

void wait_mouse_released(int button);   // 0 left, 1 right
void flush_keyboard();
int wait_keys_released();
int wait_for_key(int k);                // 0 accepts any key; extended keys as their scan code
int shift_test();                       // Shift, Ctrl or Alt held (low four bits)
