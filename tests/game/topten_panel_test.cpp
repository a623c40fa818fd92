// The All-Time TOP TEN panel: ranks, highlights, the set's title, and the
// screen put back afterwards.
#include <string>
#include <utility>
#include <vector>

#include "topten_fixture.h"
#include "../support/machine_setup.h"
#include "../support/scripts.h"
#include "../support/text_pixels.h"
#include "map/palette_scheme.h"
#include "ui/prompt_line.h"
#include "state/city_set.h"
#include "state/modes.h"
#include "state/overlays.h"
#include "state/selection.h"

namespace {

class TopTenPanel : public TopTenTest {
protected:
    void SetUp() override {
        TopTenTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(graphics_screen());
        ASSERT_NO_FATAL_FAILURE(start_test_mouse());
        forget_home_end();
        overlays.clock_shown = 0;
        modes.colors_alt = 0;
        topten_load();
    }
    void TearDown() override {
        EXPECT_EQ(headless_failures(), 0);
        mouse_cursor(0);
        TopTenTest::TearDown();
    }

    static std::string expect_all(const Pixels& p, int colour) {
        std::string s;
        for (auto [x, y] : p) s += "expect pixel " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(colour) + "\n";
        return s;
    }
};

TEST_F(TopTenPanel, RanksHighlightsAndTitle) {
    game(2500, 0, "Amy");
    game(3000, 0, "Bob");
    game(3000, 0, "Cy");   // ties with Bob: above him, the newest
    game(4000, 1, "Dee");
    game(5000, 1, "Eve");  // not better: no entry
    game(3500, 0, "Fay");
    game(3000, 0, "Cy");   // a third 30.00, the newest
    ASSERT_EQ(topten_table.topten_newest, 1);
    std::snprintf(city_set.topten_file_name, sizeof city_set.topten_file_name, "%s", "europe.t10");

    std::string checks;
    checks += expect_all(glyph_pixels(2, 267, 54, " 1)"), 2);
    checks += expect_all(glyph_pixels(2, 267, 65, " 2)"), 10);    // newest rank
    checks += expect_all(glyph_pixels(2, 267, 76, " 3)"), 12);    // tied: no rank of its own
    checks += expect_all(glyph_pixels(2, 267, 87, " 3)"), 12);
    checks += expect_all(glyph_pixels(2, 267, 98, " 5)"), 2);     // after the ties, its own place
    checks += expect_all(glyph_pixels(2, 293, 54, "25.00"), 13);
    checks += expect_all(glyph_pixels(2, 293, 65, "30.00"), 10);  // newest text
    checks += expect_all(glyph_pixels(2, 293, 183, "40.00"), 2);  // one fault
    checks += expect_all(glyph_pixels(2, 402, 26, "EUROPE"), 1);  // centred title
    checks += expect_all(glyph_pixels(13, 378, 110, "No Data"), 12);
    checks += expect_all(glyph_pixels(2, 393, 195, "<AnyKey>"), 11);
    checks += "expect palette 10 3 63 3\n";
    checks += "expect text 30 5 \"Best times with no faults.      Best time with one fault.      <AnyKey>\"\n";

    paint_test_pattern();
    std::vector<uint8_t> before = screen_copy();
    vga_remap_palette(10, vga_rgb(40, 38, 42));
    run_script("wait 3t\n" + checks + "key Space\n");
    topten_display();
    finish_script();

    // the panel's area below the top band is back as it was; the band is black
    const uint8_t* now = vga_pixels();
    int changed = 0;
    for (int y = 65; y <= 200; y++)
        for (int x = 260; x <= 580; x++) changed += now[y * VGA_WIDTH + x] != before[y * VGA_WIDTH + x];
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(vga_get_pixel(639, 65), 0);
    EXPECT_EQ(vga_get_pixel(450, 5), 0);
}

TEST_F(TopTenPanel, EmptyTableSaysNoDataAndAClickCloses) {
    std::string checks = expect_all(glyph_pixels(13, 378, 110, "No Data"), 11);
    modes.colors_alt = 1;
    checks += expect_all(glyph_pixels(2, 393, 195, "<AnyKey>"), 10);
    run_script("wait 3t\n" + checks + "mouse 100 300\nclick 100 300\nwait 3t\n");
    topten_display();
    int x, y;
    // the closing click is over when the panel returns
    EXPECT_EQ(mouse_state(&x, &y), 0);
    EXPECT_EQ(headless_pending(), 0);
    finish_script();
}

TEST_F(TopTenPanel, ViewReturnsThePointerAndTheStatusLine) {
    run_script("wait 3t\nexpect pixel 600 230 0\nkey Esc\nwait 3t\n");
    topten_view(150, 222);
    finish_script();
    int x, y;
    mouse_state(&x, &y);
    EXPECT_EQ(x, 150);
    EXPECT_EQ(y, 222);
    EXPECT_EQ(mouse_cursor_shown(), 1);
    EXPECT_EQ(vga_get_pixel(600, 230), 12);   // the icon is off again
}

}  // namespace
