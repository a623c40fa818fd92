// The set-up dialogs: menu buttons and gaps, the player's name field, the
// sound prompt and the target-mode dialog.
#include <cstring>

#include "rounds_fixture.h"
#include "state/selection.h"

namespace {

class Menu : public GameTest {
protected:
    // The target-mode dialog, run by the script in a Game that could win
    // medals, chooses `mode` with `targets` targets (read once it has run);
    // medals stay possible or not.
    static void expect_mode_chosen(const char* script, TargetMode mode, const int& targets, int medals) {
        headless_load_script(script);
        game_state.medal_eligible = 1;
        EXPECT_EQ(choose_target_mode(), 1);
        EXPECT_EQ(game_state.target_mode, mode);
        EXPECT_EQ(game_state.target_count, targets);
        EXPECT_EQ(game_state.medal_eligible, medals);
    }
};

TEST_F(Menu, ButtonsChooseAndTheGapsDoNothing) {
    struct Case {
        const char* script;
        int result, practice;
    } cases[] = {
        {"wait 3t\nclick 210 131\n", 1, 0},
        {"wait 3t\nclick 320 131\n", 1, 1},
        {"wait 3t\nclick 420 131\n", 0, 0},
        // gaps first, then Esc
        {"wait 3t\nclick 265 131\nwait 3t\nclick 375 131\nwait 3t\nkey Esc\n", 0, 0},
        {"wait 3t\nkey q\n", 0, 0},
        // Enter acts where the pointer is
        {"wait 3t\nmouse 300 125\nwait 2t\nkey Enter\n", 1, 1},
    };
    for (const auto& c : cases) {
        headless_load_script(c.script);
        game_state.practice = 7;
        EXPECT_EQ(game_menu(), c.result) << c.script;
        EXPECT_EQ(game_state.practice, c.practice) << c.script;
        finish_script();
        // the menu is gone and the top band is cleared
        EXPECT_EQ(vga_get_pixel(160, 118), 0);
        EXPECT_EQ(vga_get_pixel(10, 10), 0);
    }
}

TEST_F(Menu, EnterInAGapChoosesTheFirstButtonReached) {
    headless_load_script("wait 3t\nmouse 265 131\nwait 2t\nkey Enter\nwait 3t\nmouse 250 131\n");
    EXPECT_EQ(game_menu(), 1);
    EXPECT_EQ(game_state.practice, 0);
    finish_script();
}

TEST_F(Menu, NameFieldTakesTwentyOneCharactersAndEscRestoresTheOldName) {
    struct Case {
        const char* before;   // nullptr: the name the previous case left
        const char* script;
        const char* after;
    } cases[] = {
        {nullptr, "wait 0.5\ntype ABCDEFGHIJKLMNOPQRSTUVWXYZ\nkey Enter\n", "ABCDEFGHIJKLMNOPQRSTU"},
        {nullptr, "wait 0.5\nkey Backspace\nkey Backspace\ntype Ann\nkey Backspace\nkey Enter\n", "An "},
        {"Mary J.", "wait 0.5\ntype Bob\nkey Esc\n", "Mary J."},
        {nullptr, "wait 0.5\ntype Bob\nkey F6\ntype Sis\nkey Enter\n", "Sis"},
    };
    for (const Case& c : cases) {
        if (c.before) std::strcpy(game_state.player_name, c.before);
        headless_load_script(c.script);
        edit_player_name(170, 160);
        finish_script();
        EXPECT_STREQ(game_state.player_name, c.after) << c.script;
    }
    finish_script();
}

TEST_F(Menu, SoundPromptEscIsOffAndReopensOnTheMatchingButton) {
    headless_load_script("wait 0.5\nclick 270 205\n");
    sound_prompt();
    EXPECT_EQ(game_state.sound_on, 1);
    EXPECT_EQ(game_state.last_sound_choice, 1);
    finish_script();

    // Esc means OFF wherever the pointer is (here still on ON)
    headless_load_script("wait 0.5\nkey Esc\n");
    sound_prompt();
    EXPECT_EQ(game_state.sound_on, 0);
    finish_script();

    headless_load_script("wait 0.5\nclick 360 205\n");
    sound_prompt();
    EXPECT_EQ(game_state.sound_on, 0);
    finish_script();

    // <S> during play turned it on: the pointer starts on ON
    game_state.sound_on = 1;
    headless_load_script("wait 0.5\nkey Enter\n");
    sound_prompt();
    EXPECT_EQ(game_state.sound_on, 1);
    finish_script();
}

TEST_F(Menu, ModeDialogGapMovesTheRememberedPointerAndEscCancels) {
    count_described_cities();
    headless_load_script("wait 3t\nclick 320 240\nwait 3t\nkey Esc\n");
    EXPECT_EQ(choose_target_mode(), 0);
    finish_script();
    // reopened: the pointer starts at x 320 again; Enter there chooses nothing
    expect_mode_chosen("wait 3t\nkey Enter\nwait 3t\nclick 200 240\n", by_name, city_table.count, 1);
    finish_script();
}

TEST_F(Menu, DescriptionModeWithFewDescriptionsLosesTheMedals) {
    count_described_cities();
    ASSERT_LT(city_table.described_count, 60);
    ASSERT_GT(city_table.described_count, 0);
    expect_mode_chosen("wait 3t\nclick 400 240\n", by_description, city_table.described_count, 0);
}

TEST_F(Menu, DescriptionModeWithoutDescriptionsCannotBeChosen) {
    for (int i = 0; i < city_table.count; i++) set_padded_field(city_entry(i).description, DESCRIPTION_LENGTH, "");
    headless_load_script("wait 3t\nclick 400 240\nwait 3t\nclick 200 240\n");
    EXPECT_EQ(choose_target_mode(), 1);
    EXPECT_EQ(game_state.target_mode, by_name);
    EXPECT_EQ(city_table.described_count, 0);
}

}  // namespace

namespace {

TEST_F(Menu, ErasePromptKeysAloneDoNothingAndBothAnswersForgetHomeAndEnd) {
    struct Case {
        const char* script;
        int map_redrawn;
    } cases[] = {
        // a key alone, then NO
        {"wait 3t\nkey y\nwait 3t\nclick 370 175\n", 0},
        // a click on YES while a key waits is a NO
        {"wait 3t\nkey Space\nclick 265 175\n", 0},
        {"wait 3t\nclick 265 175\n", 1},
    };
    for (const Case& c : cases) {
        vga_set_color(13);
        vga_rectangle(VGA_FILL, 400, 300, 410, 310);   // debris on the map
        selection_state.home_index = 3;
        selection_state.end_index = 7;
        headless_load_script(c.script);
        erase_map_prompt();
        finish_script();
        EXPECT_EQ(selection_state.home_index, -1) << c.script;
        EXPECT_EQ(selection_state.end_index, -1) << c.script;
        EXPECT_EQ(vga_get_pixel(405, 305) != 13, c.map_redrawn == 1) << c.script;
        // the prompt is gone
        EXPECT_NE(vga_get_pixel(251, 168), 12) << c.script;
    }
}

}  // namespace
