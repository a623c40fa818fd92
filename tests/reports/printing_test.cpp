// Printing a report: the bytes the printer gets, the refusals, the warning
// strip, the formfeed option and the tint of a report in progress.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "cities/city_window.h"
#include "state/modes.h"
#include "frame/platform/dos.h"
#include "frame/platform/host_testing.h"
#include "frame/platform/vga.h"
#include "state/game_state.h"
#include "map/palette_scheme.h"
#include "reports/printing.h"
#include "ui/input_waits.h"
#include "ui/stroke_font.h"
#include "../support/files.h"
#include "../support/machine_setup.h"
#include "../support/scripts.h"
#include "state/overlays.h"
#include "state/selection.h"

namespace {

// Printing goes to OUT because prepare sets SHORTWAY_PRINTER to "file:" plus that name. REPORT is
// the file handed to print_file.
const char* const OUT = "printing_test_out.prn";
const char* const REPORT = "printing_test_report.txt";

class Printing : public MachineTest {
protected:
    // Each test starts with automatic formfeed on, no old output, and the printer pointed at OUT.
    void prepare() override {
        modes.cities_only = 0;
        overlays.clock_shown = 0;
        set_automatic_formfeed(1);
        std::remove(OUT);
        setenv("SHORTWAY_PRINTER", (std::string("file:") + OUT).c_str(), 1);
    }
    // The variable is unset so that later suites do not print into the file.
    void finish() override {
        unsetenv("SHORTWAY_PRINTER");
        std::remove(OUT);
        std::remove(REPORT);
    }
    // One pixel the stroke font sets for a text (found on a scratch screen).
    static std::string a_pixel_of(int size, int x, int y, const char* text) {
        // The scratch rows 440–479 are cleared, the text is drawn there in colour 15, and the
        // first colour-15 pixel in row order is returned as "x y", or "" if there is none. The
        // rows are cleared again afterwards.
        vga_set_color(0);
        vga_rectangle(VGA_FILL, 0, 440, 639, 479);
        select_font_size(size);
        vga_set_color(15);
        set_text_origin(x, y);
        draw_text(text);
        std::string found;
        for (int yy = 440; yy < 480 && found.empty(); yy++)
            for (int xx = 0; xx < 640 && found.empty(); xx++)
                if (vga_get_pixel(xx, yy) == 15) found = std::to_string(xx) + " " + std::to_string(yy);
        vga_set_color(0);
        vga_rectangle(VGA_FILL, 0, 440, 639, 479);
        return found;
    }
};

TEST_F(Printing, SendsTheFileAsATextModeReadAndEndsThePage) {
    struct Case {
        const char* what;
        std::string file;
        int formfeed;
        std::string printed;
    };
    // Each case gives the report's bytes and what reaches the printer. The page ends with a
    // formfeed, or with two line feeds when formfeed is off.
    const Case cases[] = {
        {"CR LF becomes LF", "one\r\ntwo\r\n", 1, "one\ntwo\n\f"},
        {"without formfeed: two line feeds", "one\r\n", 0, "one\n\n\n"},
        {"empty file: only the ending", "", 1, "\f"},
        {"empty file without formfeed", "", 0, "\n\n"},
        {"Ctrl-Z ends the file", "ab\r\n\x1A" "cd\r\n", 1, "ab\n\f"},
        {"a lone CR and a CR at the end stay", "a\rb\r", 1, "a\rb\r\f"},
        {"code-page-437 bytes and NULs pass", std::string("\xCD\xF8\x00x", 4), 1, std::string("\xCD\xF8\x00x\f", 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::remove(OUT);
        write_file(REPORT, c.file);
        set_automatic_formfeed(c.formfeed);
        // The script answers the resume prompt with q, and print_file returns that key.
        run_script("wait 3t\nexpect text 30 5 \"<AnyKey> to resume.\"\ntype q\n");
        EXPECT_EQ(print_file(REPORT), 'q');
        finish_script();
        EXPECT_EQ(slurp(OUT), c.printed);
    }
}

TEST_F(Printing, RefusesAPrinterThatIsNotReady) {
    write_file(REPORT, "text\r\n");
    // A printer command that cannot run makes the printer not ready.
    setenv("SHORTWAY_PRINTER", "no-such-printer-command-here", 1);
    // <AnyKey> blinks between colours 14 and 1 every 6 ticks
    std::string blink = a_pixel_of(3, 414, 476, "<AnyKey>");
    ASSERT_FALSE(blink.empty());
    std::string strip =
        "wait 2t\n"
        "expect text 30 14 \"CAUTION: \"\nexpect text 30 63 \"WARNING:\"\n"
        "expect pixel 34 466 11\nexpect pixel 639 477 0\nexpect pixel 579 466 11\nexpect pixel 639 466 0\n"
        "expect pixel " + blink + " 14\nwait 6t\nexpect pixel " + blink + " 1\nwait 6t\nexpect pixel " + blink + " 14\n"
        "type x\nwait 3t\n";
    run_script(strip);
    // The strip ends on the typed x, and print_file reports PRINT_NOT_READY without writing to
    // OUT.
    EXPECT_EQ(print_file(REPORT), PRINT_NOT_READY);
    finish_script();
    EXPECT_EQ(slurp(OUT), "");
    EXPECT_EQ(kbd_hit(), 0);   // the key that ended the strip is used up
}

TEST_F(Printing, MissingFileBeepsAndPrintsNothing) {
    std::remove(REPORT);
    // A missing report returns PRINT_NO_FILE and leaves OUT empty.
    EXPECT_EQ(print_file(REPORT), PRINT_NO_FILE);
    EXPECT_EQ(slurp(OUT), "");
}

TEST_F(Printing, CityWindowStateIsPutBackAndTheGamesLeftAlone) {
    write_file(REPORT, "x\r\n");
    modes.cities_only = 1;
    // In cities-only mode with no game on, print_file puts city_window.busy back to the 0 it was.
    selection_state.window_city = 0;
    city_window.busy = 0;
    game_state.meter_box_drawn = 0;
    run_script("wait 3t\ntype a\n");
    print_file(REPORT);
    finish_script();
    EXPECT_EQ(city_window.busy, 0);

    city_window.busy = 2;   // the game's own state is left alone
    game_state.meter_box_drawn = 1;
    run_script("wait 3t\ntype a\n");
    print_file(REPORT);
    finish_script();
    EXPECT_EQ(city_window.busy, 2);
    // These are reset so that later tests start with no game shown.
    game_state.meter_box_drawn = 0;
    city_window.busy = 0;
}

TEST_F(Printing, FormfeedKeyTogglesAndSaysSo) {
    run_script("wait 2t\nexpect text 30 24 \"Automatic formfeed: OFF\"\n");
    // prepare turned formfeed on, so the first toggle turns it off; each toggle shows its state at
    // column 30, row 24.
    toggle_formfeed();
    EXPECT_EQ(automatic_formfeed(), 0);
    run_script("wait 2t\nexpect text 30 24 \"Automatic formfeed: ON\"\n");
    toggle_formfeed();
    EXPECT_EQ(automatic_formfeed(), 1);
    finish_script();
    // the message is gone and the key strip is back
    EXPECT_EQ(vga_cell_char(30, 24), -1);
    EXPECT_EQ(mouse_cursor_shown(), 1);
}

TEST_F(Printing, BusyTintComesInPairsAndPutsTheColoursBack) {
    struct Case { int alt, grid; int32_t land; };
    // The land colour depends only on the alternative colour set, while the grid decides whether
    // entries 8 and 9 are tinted with the ocean.
    const Case cases[] = {
        {0, 0, vga_rgb(16, 19, 15)}, {1, 0, vga_rgb(23, 10, 0)}, {0, 1, vga_rgb(16, 19, 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alt * 10 + c.grid);
        modes.colors_alt = c.alt;
        overlays.grid_on = c.grid;
        load_palette_table();
        const int32_t* pal = vga_palette();
        int32_t before[16];
        for (int i = 0; i < 16; i++) before[i] = pal[i];
        // The ocean entry in palette_table is read before the tint, so the test can check it is
        // the same afterwards.
        int32_t ocean = palette_table[4];
        busy_tint(1);
        busy_tint(1);   // a repeated call takes no more blue
        EXPECT_EQ(pal[5], c.land);
        // The tint takes 6 off the ocean colour's component at bit 16 once, however many times
        // busy_tint(1) is called.
        EXPECT_EQ(pal[4], ocean - (6 << 16));
        EXPECT_EQ(pal[8], c.grid ? before[8] : ocean - (6 << 16));
        EXPECT_EQ(pal[9], c.grid ? before[9] : ocean - (6 << 16));
        busy_tint(0);
        busy_tint(0);
        // Two calls to busy_tint(0) put all 16 hardware entries back as they were and leave
        // palette_table untouched.
        EXPECT_EQ(palette_table[4], ocean);
        for (int i = 0; i < 16; i++) EXPECT_EQ(pal[i], before[i]) << i;
    }
    // The colour set and the grid go back to their defaults: colours_alt 0 and grid on.
    modes.colors_alt = 0;
    overlays.grid_on = 1;
}

}  // namespace
