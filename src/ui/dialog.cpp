/*
 * Polls the keyboard and mouse in modal loops that keep no state between calls. In each pass,
 * run(Dialog) reads both in the dialog's order and turns a listed key into a Choice, as it does a
 * click or the click key on a button area; a right click shows the clue. run(Stepper) steps a
 * value while the left button is held beside a panel's middle, and it closes on a key or a middle
 * click.
 */
#include "ui/dialog.h"

#include "ui/clue_box.h"
#include "ui/delays.h"
#include "ui/input_waits.h"

namespace dialog {

int read_key() {
    if (!kbd_hit()) return 0;
    int c = kbd_read();
    // An extended key becomes 256 + its scan code, taken from the byte after the zero.
    if (c == 0) return 256 + kbd_read();
    return c;
}

static int read_key_for(const Dialog& d) {
    int key = read_key();
    if (key && d.flush_after_key) flush_keyboard();
    return key;
}

static Choice chosen(const Dialog& d, int result, bool remember, int x, int y, int buttons) {
    if (remember && d.memory) *d.memory = Memory{x, y};
    return Choice{result, x, y, (buttons & 1) != 0};
}

static void show_clue_of(const Dialog& d, int x, int y) {
    if (d.release_before_clue) wait_mouse_released(1);
    show_clue(d.clue, x, y);
    if (d.release_after_clue) wait_mouse_released(1);
    if (d.pointer_after_clue) mouse_cursor(1);
}

// One pass of run(): true with *out set when something chose.
static bool run_pass(const Dialog& d, int* last_key, Choice* out) {
    int key = 0, x = 0, y = 0, buttons = 0;
    if (d.order == Order::KEYS_FIRST || d.order == Order::KEYS_ONLY || d.order == Order::KEYS_THEN_IDLE_MOUSE)
        key = read_key_for(d);
    // The mouse is read unless the order is KEYS_ONLY, or KEYS_THEN_IDLE_MOUSE after a key was
    // read; when it is not read, x, y and buttons stay 0.
    if (d.order != Order::KEYS_ONLY && !(d.order == Order::KEYS_THEN_IDLE_MOUSE && key))
        buttons = mouse_state(&x, &y);
    if (d.order == Order::MOUSE_FIRST || (d.order == Order::MOUSE_THEN_IDLE_KEYS && buttons == 0))
        key = read_key_for(d);
    // With key_stays, a key once read repeats in every later pass until another key replaces it.
    if (d.key_stays) {
        if (key) *last_key = key;
        key = *last_key;
    }

    int clicked = buttons & (d.any_button ? 3 : 1);
    bool clue = d.clue >= 0 && ((buttons & 2) || (d.clue_key && key == d.clue_key));
    // A clue that goes first ends the pass, so a key or click read along with it is not acted on
    // in this pass.
    if (clue && d.clue_first) {
        show_clue_of(d, x, y);
        return false;
    }
    if (key) {
        for (const Key& k : d.keys)
            if (k.code == key || k.code == ANY_KEY) {
                *out = chosen(d, k.result, k.remember, x, y, buttons);
                return true;
            }
        if (d.release_other_keys) {
            wait_keys_released();
            flush_keyboard();
        }
    }
    if (clicked && d.release_before_click) {
        if (clicked & 1) wait_mouse_released(0);
        if (clicked & 2) wait_mouse_released(1);
    }
    // The click key chooses the button under the pointer as a left click would; a click outside
    // every button chooses nothing and shows no clue.
    if (clicked || (d.click_key && key == d.click_key)) {
        for (const Button& b : d.buttons)
            if (b.area.contains(x, y) && (!b.key_waiting || kbd_hit())) {
                *out = chosen(d, b.result, b.remember, x, y, buttons);
                return true;
            }
    } else if (clue) {
        show_clue_of(d, x, y);
    }
    return false;
}

Choice run(const Dialog& d) {
    int last_key = 0;
    Choice choice{};
    for (;;) {
        if (d.each_pass && !d.each_pass_last) d.each_pass();
        if (run_pass(d, &last_key, &choice)) return choice;
        if (d.each_pass && d.each_pass_last) d.each_pass();
    }
}

// Whether a key closes the panel, or steps the value or shows the clue.
static int stepper_key(const Stepper& s, int key) {
    for (const StepKey& k : s.keys) {
        if (k.code != key) continue;
        if (k.close && k.x >= 0) {
            mouse_set_position(k.x, k.y);
            delay_ticks(1);
        }
        if (k.by) s.step(k.by, true);
        // Returns 1 or -1 for a closing key and 0 for a key that only steps, which keeps the loop
        // going.
        return k.close;
    }
    if (s.clue_key && key == s.clue_key) show_clue_at_pointer(s.key_clue);
    return 0;
}

Stepped run(const Stepper& s) {
    Stepped out{0, false};
    for (;;) {
        if (s.each_pass) s.each_pass();
        int key = s.read_key();
        if ((out.result = stepper_key(s, key)) != 0) return out;
        // read_key may report no key as 0 or -1, so only a positive key ends the pass early.
        if (s.key_ends_pass && key > 0) continue;
        int x, y;
        int buttons = mouse_state(&x, &y);
        // Only the left button alone steps or closes the panel; both buttons held together count
        // as a release.
        if (buttons == 1) {
            out.used_mouse = true;
            if (x < s.down_x || x > s.up_x) {
                // For example, with down_x 100 and up_x 200, holding at x 50 steps by -1 and at x
                // 250 by +1; between the two, only the middle strip reacts.
                s.step(x < s.down_x ? -1 : 1, false);
            } else if (s.middle_x1 < x && x < s.middle_x2) {
                wait_mouse_released(0);
                out.result = y < s.accept_below ? 1 : -1;
                return out;
            }
        } else if (buttons == 2) {
            out.used_mouse = true;
            if (s.clue_resets_pace) s.release();
            show_clue(s.mouse_clue, x, y);
        } else {
            s.release();
        }
    }
}

void confine(const Rect& area, int x, int y) {
    mouse_set_hrange(area.x1, area.x2);
    mouse_set_vrange(area.y1, area.y2);
    mouse_set_position(x, y);
}

void wait_released(void (*each_pass)()) {
    int x, y;
    while (mouse_state(&x, &y) != 0)
        if (each_pass) each_pass();
}

void wait_key(void (*each_pass)()) {
    static const Key any[] = {{ANY_KEY, 0}};
    // KEYS_ONLY with a single ANY_KEY entry returns on the first key; with each_pass_last, the key
    // is read before each_pass runs.
    run(Dialog{.buttons = {}, .keys = any, .click_key = 0, .order = Order::KEYS_ONLY, .each_pass = each_pass, .each_pass_last = true});
}

void wait_click_or_key(void (*each_pass)(), bool flush) {
    for (;;) {
        if (each_pass) each_pass();
        int x, y;
        if (mouse_state(&x, &y) != 0) return;
        if (!kbd_hit()) continue;
        if (kbd_read() == 0 && !flush) kbd_read();
        if (flush) flush_keyboard();
        return;
    }
}

}  // namespace dialog
