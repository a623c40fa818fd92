// Modal dialogs: buttons chosen by a left click (or Enter at the pointer),
// keys that choose at once (or any key), a clue on a right click. The dialog's owner draws
// it, places the pointer, runs it and puts back what it covered.
#pragma once

#include <span>

#include "frame/platform/dos.h"

namespace dialog {

// A rectangle of the screen, both corners included.
struct Rect {
    int x1, y1, x2, y2;
    bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

// Where the pointer was at the last choice, kept for the next time.
struct Memory {
    int x, y;
};

struct Button {
    Rect area;                // a left click here chooses the button
    int result;
    bool remember = true;     // the pointer position goes into the dialog's memory
    bool key_waiting = false; // chooses only while a key waits unread
};

// A Key with this code chooses on any key not listed before it.
constexpr int ANY_KEY = -1;

struct Key {
    int code;                 // a one-byte key, or 256 + scan code, or ANY_KEY
    int result;
    bool remember = false;
};

// MOUSE_ONLY leaves the keys in the buffer, unread; KEYS_ONLY does not read
// the mouse (no button chooses, no right click shows the clue);
// MOUSE_THEN_IDLE_KEYS reads a key only in a pass with no button down, and
// KEYS_THEN_IDLE_MOUSE the mouse only in a pass that read no key.
enum class Order { MOUSE_FIRST, KEYS_FIRST, MOUSE_ONLY, KEYS_ONLY, MOUSE_THEN_IDLE_KEYS, KEYS_THEN_IDLE_MOUSE };

struct Dialog {
    std::span<const Button> buttons = {};  // tried in order
    std::span<const Key> keys = {};        // keys that choose at once (the cancel keys)
    int click_key = KEY_ENTER;         // chooses the button under the pointer; 0: none
    int clue = -1;                     // shown on a right click at the pointer; -1: none
    int clue_key = 0;                  // a key that shows the clue too; 0: none
    bool clue_first = false;           // the clue goes before keys and clicks of the same pass
    bool release_after_clue = true;    // after the clue, waits for the right button to be let go
    bool release_before_clue = false;  // waits for it before the clue instead
    bool pointer_after_clue = false;   // then shows the pointer
    bool release_before_click = false; // a click waits for its button to be let go, then chooses
    bool any_button = false;           // the right button clicks as the left does (no clue on it)
    Order order = Order::MOUSE_FIRST;  // which is read first in each pass
    bool flush_after_key = false;      // a key read empties the keyboard buffer
    // a key not in the list waits for the keys to be let go, then empties the
    // buffer (after a listed key, the caller does so when it has acted)
    bool release_other_keys = false;
    bool key_stays = false;            // a key stays in effect until another comes
    Memory* memory = nullptr;          // pointer memory, written on a remembered choice
    void (*each_pass)() = nullptr;     // first in every pass (keeps the clock on screen)
    bool each_pass_last = false;       // each_pass ends a pass that chose nothing instead
};

struct Choice {
    int result;
    int x, y;       // the pointer at the choice
    bool clicked;   // the left button was down
};

// A key that waits: its byte, or 256 + scan code for an extended key; 0 when
// none waits.
int read_key();

// Polls until a button or a key chooses. Each pass calls each_pass, reads
// the keyboard and the mouse in the dialog's order, then settles one thing:
// the clue when it goes first; a key of the list; a left click (any click
// with any_button) or the click key on a button (nothing when between
// buttons); else the clue. With each_pass_last, each_pass comes after the
// reading, in a pass that chose nothing. Runs no set-up of its own, so a
// caller that acts on a choice and runs the dialog again continues the same
// polling.
Choice run(const Dialog& d);

// A panel with a value that steps while the left button is held beside its
// middle, and faster the longer it is held; keys step it or close the panel;
// a click on the middle accepts (upper half) or cancels (lower half).
struct StepKey {
    int code;             // as read_key() gives it
    int by = 0;           // steps the value by this
    int close = 0;        // 1 accepts, -1 cancels
    int x = -1, y = -1;   // a closing key puts the pointer here first (-1: stays)
};

struct Stepper {
    std::span<const StepKey> keys;
    int clue_key = 0;              // shows key_clue at the pointer
    int key_clue = -1;
    int mouse_clue = -1;           // on a right click
    int down_x = 0, up_x = 0;      // held left of down_x steps down, right of up_x up
    int middle_x1 = 0, middle_x2 = 0;  // a click strictly between closes the panel
    int accept_below = 0;          // a click above this y accepts, else cancels
    bool clue_resets_pace = false; // a right click ends the held pace too
    bool key_ends_pass = false;    // the mouse is not read in a pass that read a key
    void (*each_pass)() = nullptr;
    int (*read_key)() = nullptr;   // a key, or 0 or -1 when none waits
    // steps the value by a key's step, or (key false) by -1 or +1 for a
    // held button, pacing itself
    void (*step)(int by, bool key) = nullptr;
    void (*release)() = nullptr;   // the button was let go: pace anew
};

struct Stepped {
    int result;        // 1 accepted, -1 cancelled
    bool used_mouse;   // a left or right button was pressed
};

// Polls until a key or a click closes the panel.
Stepped run(const Stepper& s);

// Keeps the pointer in area and puts it at (x, y).
void confine(const Rect& area, int x, int y);

// Waits until no mouse button is down, calling each_pass (if any) meanwhile.
void wait_released(void (*each_pass)() = nullptr);

// Waits for a key and reads it; the keyboard is read before each_pass (if
// any) in each pass, the mouse not at all.
void wait_key(void (*each_pass)() = nullptr);

// Waits for a mouse button or a key, calling each_pass (if any) meanwhile.
// The key is read with the second byte of an extended key or, with flush,
// read and the rest of the buffer emptied.
void wait_click_or_key(void (*each_pass)() = nullptr, bool flush = false);

}  // namespace dialog
