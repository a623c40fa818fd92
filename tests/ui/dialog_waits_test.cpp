// The dialog options that let a wait for any key or any button, and a wait
// that reads the keyboard before its clock, be described as data.
#include "panels_fixture.h"
#include "ui/dialog.h"

namespace {

class DialogWaits : public PanelTest {
protected:
    enum { CANCEL, BUTTON, OTHER_KEY };

    static inline int passes;
    static inline int passes_with_key_waiting;
    static void count_pass() {
        passes++;
        if (kbd_hit()) passes_with_key_waiting++;
    }

    // Runs a dialog on a script, then lets the script end and the keys and
    // buttons go. Reports whether a button was still down when it chose.
    dialog::Choice run(const dialog::Dialog& d, const std::string& script, bool* held = nullptr) {
        passes = passes_with_key_waiting = 0;
        run_script("wait 2t\n" + script + "wait 3t\n");
        dialog::Choice c = dialog::run(d);
        int x, y;
        if (held) *held = mouse_state(&x, &y) != 0;
        while (headless_pending()) kbd_hit();
        flush_keyboard();
        wait_mouse_released(0);
        wait_mouse_released(1);
        return c;
    }
};

TEST_F(DialogWaits, AnyKeyAndAnyButtonChoose) {
    static constexpr dialog::Button button[] = {{{100, 200, 149, 219}, BUTTON}};
    static constexpr dialog::Key keys[] = {{KEY_ESC, CANCEL}, {dialog::ANY_KEY, OTHER_KEY}};
    struct Case {
        const char* script;
        bool any_button, release;
        int result;
        bool held;   // a button still down at the choice
    };
    const Case cases[] = {
        // a listed key goes before ANY_KEY; any other key, extended too, is ANY_KEY's
        {"key Esc\n", false, false, CANCEL, false},
        {"type x\n", false, false, OTHER_KEY, false},
        {"key F5\n", false, false, OTHER_KEY, false},
        // the right button is no click without any_button
        {"mouse 120 210\ndown right\nwait 3t\nup right\nwait 2t\nkey Esc\n", false, false, CANCEL, false},
        {"mouse 120 210\ndown right\nwait 3t\nup right\n", true, false, BUTTON, true},
        // waited out before the choice, whichever button it was
        {"mouse 120 210\ndown right\nwait 3t\nup right\n", true, true, BUTTON, false},
        {"mouse 120 210\ndown left\nwait 3t\nup left\n", true, true, BUTTON, false},
        // between buttons, a click of either chooses nothing
        {"mouse 170 210\ndown right\nwait 2t\nup right\nwait 2t\nkey Esc\n", true, true, CANCEL, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        dialog::Dialog d;
        d.buttons = button;
        d.keys = keys;
        d.click_key = 0;
        d.any_button = c.any_button;
        d.release_before_click = c.release;
        bool held = false;
        EXPECT_EQ(run(d, c.script, &held).result, c.result);
        EXPECT_EQ(held, c.held);
    }
}

TEST_F(DialogWaits, EachPassLastComesAfterTheReading) {
    static constexpr dialog::Key any[] = {{dialog::ANY_KEY, OTHER_KEY}};
    for (bool last : {false, true}) {
        SCOPED_TRACE(last ? "each pass last" : "each pass first");
        dialog::Dialog d;
        d.keys = any;
        d.order = dialog::Order::KEYS_ONLY;
        d.each_pass = count_pass;
        d.each_pass_last = last;
        // a key waits from the start: only a hook that opens the pass sees it
        run_script("type x\nwait 1t\n");
        while (headless_pending()) kbd_hit();
        passes = passes_with_key_waiting = 0;
        EXPECT_EQ(dialog::run(d).result, OTHER_KEY);
        EXPECT_EQ(passes, last ? 0 : 1);
        EXPECT_EQ(passes_with_key_waiting, last ? 0 : 1);

        // a key that comes later: the hook runs in the passes before it
        EXPECT_EQ(run(d, "wait 3t\ntype y\n").result, OTHER_KEY);
        EXPECT_GT(passes, 1);
    }
}

TEST_F(DialogWaits, WaitKeyReadsTheWholeKeyAndNoButton) {
    passes = passes_with_key_waiting = 0;
    run_script("wait 2t\nmouse 120 210\ndown left\nwait 3t\nup left\nwait 3t\nkey F5\nwait 3t\n");
    dialog::wait_key(count_pass);
    // the click did not end the wait, and the key's two bytes are both read
    EXPECT_GT(passes, 3);
    EXPECT_EQ(kbd_hit(), 0);
    while (headless_pending()) kbd_hit();
}

}  // namespace
