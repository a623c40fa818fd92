// The information pages of the title screen: their text, key bar, keys and
// palette fades.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "frame/platform/dos.h"
#include "frame/platform/host_testing.h"
#include "frame/platform/vga.h"
#include "ui/info_pages.h"
#include "ui/input_waits.h"

// Each test starts from a reset platform in text mode with the mouse enabled. no_mouse_driver is
// set when mouse_reset returns 0. Tests call SetUp again between cases because each page changes
// the palette and uses up the script.
class InfoPages : public ::testing::Test {
protected:
    void SetUp() override {
        platform_reset();
        vga_set_mode(VGA_MODE_TEXT);
        controls.no_mouse_driver = mouse_reset() == 0;
        controls.mouse_enabled = 1;
    }
    // An ASSERT inside this helper only returns from the helper, so a failed load does not stop
    // the calling test.
    void run_script(const char* script) { ASSERT_EQ(headless_load_script(script), 0); }
};

// Text memory holds a character byte and then an attribute byte for each cell. Row is 1-based and
// c 0-based, so row 2 starts at byte TEXT_COLS * 2.
static std::string screen_row(int row) {
    const uint8_t* mem = vga_text_memory();
    std::string s;
    for (int c = 0; c < TEXT_COLS; c++) s += (char)mem[((row - 1) * TEXT_COLS + c) * 2];
    return s;
}

static int screen_attr(int row, int col) {
    // Here col is 1-based: row 24, col 2 reads byte ((23 * TEXT_COLS) + 1) * 2 + 1.
    return vga_text_memory()[((row - 1) * TEXT_COLS + col - 1) * 2 + 1];
}

// The page fills each row to full width with blanks, so the table line is padded with spaces
// before comparing.
static std::string padded(const char* s) {
    std::string t = s;
    t.resize(TEXT_COLS, ' ');
    return t;
}

// Every line fits in 80 columns, and the byte checks pin the frame and special characters at fixed
// places in the tables.
TEST(InfoPageText, LinesFitTheScreen) {
    for (int i = 0; i < INFO_PAGE_LINES; i++) {
        EXPECT_LE(std::strlen(features_page_lines[i]), 80u) << i;
        EXPECT_LE(std::strlen(second_page_lines[i]), 80u) << i;
    }
    EXPECT_EQ(std::strlen(features_page_lines[2]), 80u);
    EXPECT_EQ(features_page_lines[2][79], '-');
    EXPECT_EQ((unsigned char)second_page_lines[0][0], 0xDA);
    EXPECT_EQ((unsigned char)second_page_lines[0][79], 0xBF);
    EXPECT_EQ((unsigned char)second_page_lines[20][79], 0xBF);
    EXPECT_NE(std::strchr(features_page_lines[21], '\xF7'), nullptr);
    EXPECT_NE(std::strchr(second_page_lines[18], '\xE4'), nullptr);
}

// Enter and a left click both give INFO_KEY_ENTER, and a right click gives 'Q'. Typed letters come
// back as typed, and any key outside this set is skipped until a valid one arrives.
TEST_F(InfoPages, FeaturesPageKeys) {
    struct Case { const char* script; int key; };
    const Case cases[] = {
        {"wait 2\nkey Enter\n", INFO_KEY_ENTER},
        {"wait 2\nkey F1\n", INFO_KEY_F1},
        {"wait 2\ntype q\n", 'q'},
        {"wait 2\ntype Q\n", 'Q'},
        // other keys are ignored, the extended code 'Q' (PgDn) among them
        {"wait 2\ntype x\nkey Esc\nkey PgDn\nkey F2\ntype q\n", 'q'},
        {"wait 2\nclick 100 100 left\n", INFO_KEY_ENTER},
        {"wait 2\nclick 100 100 right\n", 'Q'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        SetUp();
        run_script(c.script);
        EXPECT_EQ(show_features_page(), c.key);
    }
}

TEST_F(InfoPages, FeaturesPageText) {
    run_script("wait 2\nkey F1\n");
    ASSERT_EQ(show_features_page(), INFO_KEY_F1);
    for (int i = 0; i < INFO_PAGE_LINES; i++) EXPECT_EQ(screen_row(i + 1), padded(features_page_lines[i])) << i;
    struct Cell { int row, col, attr; };
    // The high nibble is the background and the low nibble the foreground, so 0x4E is 14 on 4;
    // 0xCE also sets bit 7.
    const Cell cells[] = {
        {2, 37, 0x4E},   // "Features" in 14 on 4
        {3, 1, 0x41},    // the rule in 1
        {4, 3, 0x4F},    // headings in 15
        {10, 3, 0x4F},
        {20, 3, 0x4F},
        {5, 7, 0x45},    // body text in 5
        {24, 2, 0xCE},   // <F1> blinks
        {24, 8, 0x4E},
    };
    for (const Cell& c : cells) EXPECT_EQ(screen_attr(c.row, c.col), c.attr) << c.row << "," << c.col;
    EXPECT_EQ(screen_row(24), " <F1> More Features             <Enter>/[L] Begin                  <Q>/[R] Quit ");
    EXPECT_EQ(screen_row(25), std::string(80, '\xC4'));
    EXPECT_EQ(vga_get_border(), 4);
}

TEST_F(InfoPages, FeaturesPagePaletteSteps) {
    // Entries 4 and 5 are read before the page runs. Only their low six bits are compared
    // afterwards.
    const int32_t background = vga_palette()[4];
    const int32_t text = vga_palette()[5];
    run_script("wait 2\nkey F1\n");
    show_features_page();
    // darker background, brighter text, no fade on F1
    EXPECT_LT(vga_palette()[4] & 63, background & 63);
    EXPECT_NE(vga_palette()[4], 0);
    EXPECT_GT((vga_palette()[5] & 63), text & 63);

    SetUp();
    run_script("wait 2\nkey Enter\n");
    show_features_page();
    EXPECT_EQ(vga_palette()[4], 0);
}

// Unlike the features page, a right click and a typed 'Q' both come back as lowercase 'q'. The
// second case shows F1 and PgDn are ignored here.
TEST_F(InfoPages, SecondPageKeysAndText) {
    struct Case { const char* script; int key; };
    const Case cases[] = {
        {"wait 2\nkey Enter\n", INFO_KEY_ENTER},
        {"wait 2\nkey F1\nkey PgDn\ntype Q\n", 'q'},
        {"wait 2\ntype q\n", 'q'},
        {"wait 2\nclick 100 100 right\n", 'q'},
        {"wait 2\nclick 100 100 left\n", INFO_KEY_ENTER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        SetUp();
        run_script(c.script);
        EXPECT_EQ(show_second_page(), c.key);
    }
    // The text checks use the screen left by the last case of the loop.
    for (int i = 0; i < INFO_PAGE_LINES; i++) EXPECT_EQ(screen_row(i + 1), padded(second_page_lines[i])) << i;
    EXPECT_EQ(screen_attr(1, 20), 0x4F);
    EXPECT_EQ(screen_attr(4, 8), 0x47);
    EXPECT_EQ(screen_attr(3, 3), 0x45);
    EXPECT_EQ(screen_attr(21, 1), 0x4F);
    EXPECT_EQ(screen_row(23), std::string(80, ' '));
    EXPECT_EQ(screen_row(24), " <Enter>/[L] Begin                 Terraquest                      <Q>/[R] Quit ");
    EXPECT_EQ(screen_attr(24, 2), 0xCE);
}

// F1 then q, as the title screen runs them: the second page puts the
// background back as it was before the features page.
TEST_F(InfoPages, QuitFromSecondPageRestoresBackground) {
    // Entry 4 is recorded before the features page runs. The second half shows that ending with
    // Enter still fades it to 0.
    const int32_t background = vga_palette()[4];
    run_script("wait 2\nkey F1\nwait 3\ntype q\n");
    ASSERT_EQ(show_features_page(), INFO_KEY_F1);
    ASSERT_EQ(show_second_page(), 'q');
    EXPECT_EQ(vga_palette()[4], background);

    SetUp();
    run_script("wait 2\nkey F1\nwait 3\nkey Enter\n");
    ASSERT_EQ(show_features_page(), INFO_KEY_F1);
    ASSERT_EQ(show_second_page(), INFO_KEY_ENTER);
    EXPECT_EQ(vga_palette()[4], 0);
}

// A button held down answers one page only.
TEST_F(InfoPages, OneClickAnswersOnePage) {
    // The left button is held for three waits: the features page answers that press, and the
    // second page must wait for the typed q rather than take the same press again.
    run_script("wait 2\nmouse 100 100\ndown left\nwait 3\nup left\nwait 1\ntype q\n");
    ASSERT_EQ(show_features_page(), INFO_KEY_ENTER);
    EXPECT_EQ(show_second_page(), 'q');
}
