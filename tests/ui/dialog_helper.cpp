#include "panels_fixture.h"
#include "ui/clue_box.h"
#include "ui/dialog.h"

namespace {

class DialogHelper : public PanelTest {
protected:
    enum { CANCEL, LEFT_BUTTON, RIGHT_BUTTON };

    // Two buttons with a gap between them; Esc and q cancel.
    static constexpr dialog::Button buttons[] = {
        {{100, 200, 149, 219}, LEFT_BUTTON},
        {{200, 200, 249, 219}, RIGHT_BUTTON, false},
    };
    static constexpr dialog::Key keys[] = {{KEY_ESC, CANCEL}, {'q', CANCEL}};

    dialog::Memory memory = {0, 0};

    dialog::Dialog two_buttons() {
        dialog::Dialog d;
        d.buttons = buttons;
        d.keys = keys;
        d.clue = CLUE_GAME_SOUND;
        d.memory = &memory;
        return d;
    }

    // Runs a dialog on a script, then lets the script end and the keys and
    // buttons go.
    template <class D>
    auto run(const D& d, const std::string& script) {
        run_script("wait 2t\n" + script + "wait 3t\n");
        auto c = dialog::run(d);
        finish_script();
        flush_keyboard();
        wait_mouse_released(0);
        wait_mouse_released(1);
        return c;
    }
};

TEST_F(DialogHelper, ClicksAndKeysChoose) {
    struct Case {
        const char* script;
        int result;
        dialog::Memory memory;   // {0, 0}: left as it was
    };
    const Case cases[] = {
        {"click 120 210\n", LEFT_BUTTON, {120, 210}},
        {"click 100 200\n", LEFT_BUTTON, {100, 200}},
        {"click 149 219\n", LEFT_BUTTON, {149, 219}},
        // a button that is not remembered
        {"click 220 210\n", RIGHT_BUTTON, {0, 0}},
        // clicks outside every button and other keys are ignored
        {"click 175 210\nclick 150 210\ntype x\nkey F1\nclick 130 205\n", LEFT_BUTTON, {130, 205}},
        // Enter chooses the button under the pointer, and nothing between them
        {"mouse 240 215\nwait 1t\nkey Enter\n", RIGHT_BUTTON, {0, 0}},
        {"mouse 175 210\nwait 1t\nkey Enter\nwait 2t\nkey Esc\n", CANCEL, {0, 0}},
        {"key Esc\n", CANCEL, {0, 0}},
        {"mouse 120 210\ntype q\n", CANCEL, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        memory = {0, 0};
        dialog::Choice choice = run(two_buttons(), c.script);
        EXPECT_EQ(choice.result, c.result);
        EXPECT_EQ(memory.x, c.memory.x);
        EXPECT_EQ(memory.y, c.memory.y);
    }
}

TEST_F(DialogHelper, RightClickShowsTheClueAndPutsItBack) {
    // clue 50: fill 1, frame 13; the pattern under (121, 282) is 5
    auto before = screen_copy();
    dialog::Choice choice =
        run(two_buttons(), "mouse 130 210\ndown right\nwait 2t\nup right\nwait 2t\n"
                           "expect pixel 119 280 13\nexpect pixel 121 282 1\n"
                           "mouse 300 300\nkey Esc\nwait 3t\nexpect pixel 121 282 5\nwait 1t\n"
                           "down left\nwait 2t\nup left\n");
    // Esc closed the clue only; the pointer went back where the clue was asked for
    EXPECT_EQ(choice.result, LEFT_BUTTON);
    EXPECT_EQ(choice.x, 130);
    EXPECT_EQ(choice.y, 210);
    EXPECT_EQ(differences(before, screen_copy(), 463), 0);
}

TEST_F(DialogHelper, OptionsThatDecideBetweenInputsOfOnePass) {
    struct Case {
        const char* name;
        bool clue_first, key_stays, clue_key;
        const char* script;
        int result;
    };
    const Case cases[] = {
        // both buttons down at once: the click wins, unless the clue goes first
        {"click wins", false, false, false,
         "mouse 120 210\ndown right\ndown left\nwait 2t\nup left\nup right\n", LEFT_BUTTON},
        {"clue first", true, false, false,
         "mouse 120 210\ndown right\ndown left\nwait 2t\nup left\nup right\nwait 2t\nkey Esc\nwait 2t\nkey Esc\n",
         CANCEL},
        // Enter between the buttons waits for the pointer to reach one
        {"key stays", false, true, false,
         "mouse 175 210\nwait 1t\nkey Enter\nwait 2t\nmouse 220 210\nwait 2t\nkey Esc\n", RIGHT_BUTTON},
        // F1 as the clue key: the clue takes the next key, Esc then cancels
        {"clue key", false, false, true, "mouse 120 210\nwait 1t\nkey F1\nwait 2t\nkey Enter\nwait 2t\nkey Esc\n",
         CANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialog::Dialog d = two_buttons();
        d.clue_first = c.clue_first;
        d.key_stays = c.key_stays;
        if (c.clue_key) d.clue_key = 256 + SCAN_F1;
        EXPECT_EQ(run(d, c.script).result, c.result);
    }
}

TEST_F(DialogHelper, EachPassStartsWithTheCallersHook) {
    static int passes;
    passes = 0;
    dialog::Dialog d = two_buttons();
    d.each_pass = [] { passes++; };
    EXPECT_EQ(run(d, "wait 1t\nkey Esc\n").result, CANCEL);
    EXPECT_GT(passes, 1);
}

TEST_F(DialogHelper, MouseOnlyLeavesKeysAndAButtonMayNeedOneWaiting) {
    // any click while a key waits cancels; the key list is never read
    static constexpr dialog::Button with_key[] = {
        {{0, 0, 639, 479}, CANCEL, false, true},
        {{100, 200, 149, 219}, LEFT_BUTTON},
    };
    struct Case {
        const char* script;
        int result;
    };
    const Case cases[] = {
        {"click 120 210\n", LEFT_BUTTON},
        {"type q\nwait 2t\nclick 120 210\n", CANCEL},
        {"type x\nwait 2t\nclick 175 210\n", CANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        dialog::Dialog d = two_buttons();
        d.buttons = with_key;
        d.order = dialog::Order::MOUSE_ONLY;
        EXPECT_EQ(run(d, c.script).result, c.result);
    }
    // q, a cancel key of the list, is not read
    dialog::Dialog d = two_buttons();
    d.order = dialog::Order::MOUSE_ONLY;
    EXPECT_EQ(run(d, "type q\nwait 2t\nclick 120 210\n").result, LEFT_BUTTON);
}

// A value stepped by keys and by a held button, closed by a key or a click
// on the middle (upper half accepts).
class Stepping : public DialogHelper {
protected:
    static inline int value, held_steps, releases;
    static constexpr dialog::StepKey keys[] = {
        {'+', 1}, {'-', -1}, {KEY_ENTER, 0, 1}, {KEY_ESC, 0, -1, 300, 300},
    };
    static dialog::Stepper stepper() {
        value = held_steps = releases = 0;
        return dialog::Stepper{
            .keys = keys,
            .down_x = 120,
            .up_x = 200,
            .middle_x1 = 140,
            .middle_x2 = 180,
            .accept_below = 210,
            .read_key = dialog::read_key,
            .step =
                [](int by, bool key) {
                    value += by;
                    if (!key) held_steps++;
                },
            .release = [] { releases++; },
        };
    }
};

TEST_F(Stepping, KeysAndHeldButtonsStepClicksAndKeysClose) {
    EXPECT_EQ(run(stepper(), "type +\ntype +\ntype -\ntype +\nkey Enter\n").result, 1);
    EXPECT_EQ(value, 2);
    EXPECT_EQ(held_steps, 0);

    dialog::Stepped esc = run(stepper(), "key Esc\n");
    EXPECT_EQ(esc.result, -1);
    EXPECT_FALSE(esc.used_mouse);
    int x, y;
    mouse_state(&x, &y);
    EXPECT_EQ(x, 300);   // a closing key may put the pointer on its button
    EXPECT_EQ(y, 300);

    // held left of the middle steps down, every pass while held
    dialog::Stepped held =
        run(stepper(), "mouse 110 205\ndown left\nwait 5t\nup left\nwait 2t\nclick 160 215\n");
    EXPECT_EQ(held.result, -1);
    EXPECT_TRUE(held.used_mouse);
    EXPECT_LT(value, 0);
    EXPECT_EQ(held_steps, -value);
    EXPECT_GT(releases, 0);

    EXPECT_EQ(run(stepper(), "mouse 210 205\ndown left\nwait 3t\nup left\nclick 160 205\n").result, 1);
    EXPECT_GT(value, 0);
}

}  // namespace
