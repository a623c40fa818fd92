// The results report: its exact text, the numbered results file and its
// pages, failures, the description excerpts and the dialog.
#include "scoring_fixture.h"

#include "state/builtin_cities.h"
#include "ui/save_under.h"
#include "state/city_set.h"

namespace {

class ResultsTest : public GameEndTest {
protected:
    // The report as one Save writes it to a fresh results file.
    std::string saved_report() {
        // Zeroing chosen, created and count and deleting olympiad.000 makes write_results start a
        // fresh file, so the text holds exactly one report with no page break.
        results_file.chosen = results_file.created = results_file.count = 0;
        std::remove("olympiad.000");
        EXPECT_EQ(write_results(0), RESULTS_WRITTEN);
        // The reset runs again so the next call searches for a name afresh instead of appending to
        // this file.
        results_file.chosen = results_file.created = 0;
        std::string text = slurp("olympiad.000");
        std::remove("olympiad.000");
        return text;
    }
    // The screen above the bottom band (prompt line and PC clock).
    static std::vector<uint8_t> above_prompt_line() {
        auto s = screen_copy();
        // Only the first 430 rows are kept; the rows below hold the prompt line and the clock,
        // which change between copies.
        s.resize(430 * VGA_WIDTH);
        return s;
    }
    static std::string first_difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        // The scan reports the first differing pixel as "x,y: a not b", with x = i % VGA_WIDTH and
        // y = i / VGA_WIDTH. An empty string means the copies agree up to the shorter length.
        for (size_t i = 0; i < a.size() && i < b.size(); i++)
            if (a[i] != b[i])
                return std::to_string(i % VGA_WIDTH) + "," + std::to_string(i / VGA_WIDTH) + ": " +
                       std::to_string(a[i]) + " not " + std::to_string(b[i]);
        return "";
    }
    static std::string tail_after_average(const std::string& report) {
        // The rest of the report from "Avg. time:" is returned, or an empty string if that text is
        // absent, so the award ending is compared on its own.
        size_t at = report.find("Avg. time:");
        return at == std::string::npos ? "" : report.substr(at);
    }
};

TEST_F(ResultsTest, ReportTextByteForByte) {
    // Each call takes a round index, its time in hundredths and its fault count.
    set_round(0, 987, 2);    // 9.87 s and two faults
    set_round(1, 1000, 0);   // timed out
    // 3487 = 987 + 1000 + ten untouched rounds of 150, which appear as the ten 1.50 lines below.
    ASSERT_EQ(game_state.total_time, 3487);
    ASSERT_EQ(game_score.award, AWARD_SCROLL);

    // 72 bytes of 0xCD and 0xC4 are the code-page-437 double and single rules.
    std::string rule(72, '\xCD');
    std::string dash(72, '\xC4');
    // Lines end in CRLF, and a round with no faults shows 0xC4 in the fault column. The average is
    // 34.87 / 12 = 2.906, printed as 2.91.
    std::string expected =
        "\r\n\r\n\r\n\r\n"
        "    Results for:  Ted\r\n"
        "    10:00         12/16/1994     Data source: (default data)   Targets: 150\r\n" +
        rule +
        "\r\nNo. \xDA\xC4\xC4 City \xC4\xC4\xBF  Time  Fault\r\n"
        " 1. Addis Ababa   9.87    2\r\n"
        " 2. Alexandria   10.00    \xC4\r\n"
        " 3. Algiers       1.50    \xC4\r\n"
        " 4. Amsterdam     1.50    \xC4\r\n"
        " 5. Anchorage     1.50    \xC4\r\n"
        " 6. Ankara        1.50    \xC4\r\n"
        " 7. Antananarivo  1.50    \xC4\r\n"
        " 8. Athens        1.50    \xC4\r\n"
        " 9. Atlanta       1.50    \xC4\r\n"
        "10. Baghdad       1.50    \xC4\r\n"
        "11. Baltimore     1.50    \xC4\r\n"
        "12. Bangkok       1.50    \xC4\r\n" +
        dash +
        "\r\n    Total time:  34.87    2"
        "\r\n     Avg. time:   2.91    Award: SCROLL "
        "\r\n\r\n";
    EXPECT_EQ(saved_report(), expected);
}

TEST_F(ResultsTest, PlainTextDescriptionsAndUnknownPlayer) {
    // Plain-text mode swaps the box characters for ASCII: the rules become '=' and '-', and a
    // zero-fault mark becomes '-'.
    city_set.plain_text_mode = 1;
    // The name is given in lower case; the report prints EUROPE.CTY, yet the stored name must stay
    // as given.
    std::snprintf(city_set.cty_file_name, sizeof city_set.cty_file_name, "%s", "europe.cty");
    game_state.player_name[0] = 0;
    game_state.target_mode = by_description;
    game_state.target_list[0] = find_city("Bangkok");
    game_state.target_list[1] = find_city("Cairo");
    game_state.target_list[2] = find_city("Toronto");
    int plain = -1;
    // This finds the first city with no description, and its line must carry no excerpt.
    for (int i = 0; i < city_table.count && plain < 0; i++)
        if (description_length(i) == 0) plain = i;
    ASSERT_GE(plain, 0);
    game_state.target_list[3] = plain;
    // Round 1 (Cairo) gets one fault, which the Cairo line shows.
    set_round(1, 150, 1);
    std::string r = saved_report();
    // The name is taken at its full padded width CITY_NAME_LENGTH, as the report columns it.
    std::string plain_line = " 4. " + std::string(city_entry(plain).name, CITY_NAME_LENGTH) + "  1.50    -\r\n";
    EXPECT_NE(r.find(plain_line), std::string::npos) << plain_line;   // no description: no excerpt
    EXPECT_NE(r.find("\r\n    <Unknown>\r\n"), std::string::npos) << r;
    EXPECT_NE(r.find("     Data source: EUROPE.CTY   Targets: 150\r\n"), std::string::npos);
    EXPECT_STREQ(city_set.cty_file_name, "europe.cty");
    EXPECT_NE(r.find(std::string(72, '=') + "\r\nNo. --- City ---  Time  Fault\r\n"), std::string::npos);
    EXPECT_NE(r.find(" 1. Bangkok       1.50    -      C&LC Thailand; Grand Palace,...\r\n"), std::string::npos) << r;
    EXPECT_NE(r.find(" 2. Cairo         1.50    1      C&LC Egypt\r\n"), std::string::npos) << r;
    EXPECT_NE(r.find(" 3. Toronto       1.50    -      LC Canada; CN Twr (1815ft),...\r\n"), std::string::npos) << r;
    EXPECT_NE(r.find(std::string(72, '-') + "\r\n"), std::string::npos);
}

TEST_F(ResultsTest, AwardLineEndings) {
    struct Case {
        int total, faults, ticks, eligible;
        const char* tail;
    } cases[] = {
        // gold in 19.50 s: endorsed
        {1950, 0, 350, 1, "Avg. time:   1.62    Award: GOLD    (w/Sub-20 Endorsement)\r\n\r\n"},
        // silver, one fault, 20.10 s: endorsed only below 360 ticks
        {2010, 1, 359, 1, "Avg. time:   1.68    Award: SILVER  (w/Sub-20 Endorsement)\r\n\r\n"},
        {2010, 1, 362, 1, "Avg. time:   1.68    Award: SILVER \r\n\r\n"},
        // missed, medal-eligible: the sentence
        {3700, 3, 666, 1, "Avg. time:   3.08    Missed Scroll by: 1.00 sec. \r\n\r\n"},
        {3700, 8, 666, 1, "Avg. time:   3.08    Missed Scroll by: 1.00 sec. and 2 faults.\r\n\r\n"},
        {3601, 2, 648, 1, "Avg. time:   3.00    Missed Scroll by: 0.01 sec. \r\n\r\n"},
        // not eligible and nothing earned: ends after the average
        {3700, 3, 666, 0, "Avg. time:   3.08\r\n\r\n"},
    };
    for (const Case& c : cases) {
        game_state.total_time = c.total;
        game_state.total_faults = c.faults;
        // tick_sum drives the Sub-20 endorsement on its own: 20.10 s of total time is still
        // endorsed at 359 ticks but not at 362.
        game_state.tick_sum = c.ticks;
        game_state.medal_eligible = c.eligible;
        // The award is computed by award_of only for medal-eligible cases; the others get 0.
        game_score.award = c.eligible ? award_of(c.total, c.faults) : 0;
        EXPECT_EQ(tail_after_average(saved_report()), c.tail) << c.total << " " << c.faults;
    }
}

TEST_F(ResultsTest, ExcerptRules) {
    struct Case {
        const char* description;
        const char* excerpt;
    } cases[] = {
        {"C&LC Thailand; Grand Palace, Temple of Emerald Buddha", "C&LC Thailand; Grand Palace,..."},
        {"C&LC Egypt; (LC Africa) Hq-Arab League, Egyptian Museum", "C&LC Egypt"},
        {"LC Canada; CN Twr (1815ft), Eaton Ctr, Tor'to Stock Exc", "LC Canada; CN Twr (1815ft),..."},
        // a stop in 24..34 with no break before it
        {"Abcdefghijklmnopqrstuvwxyz.Zyxwvutsrqponm", "Abcdefghijklmnopqrstuvwxyz...."},
        // neither: all 55 characters
        {"Abcdefghijklmnopqrstuvwxyzabcdefghijklmnopq", nullptr},
        // a blank before column 8 does not count
        {"Ab cdefghijklm nopqrstuvwxyz", "Ab cdefghijklm"},
    };
    for (const Case& c : cases) {
        char d[DESCRIPTION_LENGTH];
        // The description fills the whole fixed-width field; out has four more bytes for the "..."
        // and a terminator.
        set_padded_field(d, DESCRIPTION_LENGTH, c.description);
        char out[DESCRIPTION_LENGTH + 4];
        description_excerpt(d, out);
        // nullptr means the excerpt is the entire padded field, unchanged.
        std::string want = c.excerpt ? c.excerpt : std::string(d, DESCRIPTION_LENGTH);
        EXPECT_EQ(std::string(out), want) << c.description;
    }
}

// Existing olympiad.000 and .001 are passed over, so the first free number, 002, is chosen.
TEST_F(ResultsTest, NumberedFileAppendsWithPageBreaks) {
    { std::ofstream("olympiad.000") << "old"; }
    { std::ofstream("olympiad.001") << "old"; }
    EXPECT_EQ(write_results(0), RESULTS_WRITTEN);
    EXPECT_EQ(results_file.chosen, 1);
    EXPECT_STREQ(results_file.name, "olympiad.002");
    std::string one = slurp("olympiad.002");
    ASSERT_FALSE(one.empty());
    EXPECT_EQ(slurp("olympiad.000"), "old");
    // Once a file is chosen, the four further writes append to olympiad.002.
    for (int i = 2; i <= 5; i++) EXPECT_EQ(write_results(0), RESULTS_WRITTEN);
    // form feeds before the 3rd and 5th result
    EXPECT_EQ(slurp("olympiad.002"), one + one + "\f" + one + one + "\f" + one);
    // No new file is opened while a chosen one is in use.
    EXPECT_FALSE(dos_file_exists("olympiad.003"));
}

TEST_F(ResultsTest, ANameThatExistsInAnyFormIsPassedOver) {
    // a copy this user cannot read (here: a link to nowhere) is not replaced
    ASSERT_EQ(symlink("missing/dir/file", "olympiad.000"), 0);
    EXPECT_EQ(write_results(0), RESULTS_WRITTEN);
    EXPECT_STREQ(results_file.name, "olympiad.001");
    char target[64] = "";
    // readlink does not terminate its output; the zeroed buffer and the size minus one leave room
    // for the terminator.
    EXPECT_GT(readlink("olympiad.000", target, sizeof target - 1), 0);
    EXPECT_STREQ(target, "missing/dir/file");
    std::remove("olympiad.000");
}

TEST_F(ResultsTest, AThousandFilesBeepTwiceAndSaveNothing) {
    // All names olympiad.000 through olympiad.999 are taken, so no name is free.
    for (int n = 0; n < 1000; n++) {
        char name[16];
        std::snprintf(name, sizeof name, "olympiad.%03d", n);
        std::ofstream(name) << "x";
    }
    int tones = host_tone_count();
    EXPECT_EQ(write_results(0), RESULTS_FAILED);
    // A failed search sounds two tones.
    EXPECT_EQ(host_tone_count() - tones, 2);
    EXPECT_EQ(results_file.chosen, 0);
    // No taken name is overwritten on failure.
    EXPECT_EQ(slurp("olympiad.999"), "x");
    // a name that became free is used by the next Save
    std::remove("olympiad.999");
    EXPECT_EQ(write_results(0), RESULTS_WRITTEN);
    // A failure leaves chosen at 0, so the next Save searches again and finds the name just freed.
    EXPECT_EQ(results_file.chosen, 1);
    EXPECT_STREQ(results_file.name, "olympiad.999");
    EXPECT_NE(slurp("olympiad.999").find("Results for:  Ted"), std::string::npos);
}

TEST_F(ResultsTest, PrintNowWritesTheWorkFile) {
    // The variable is set only around this call; with it set, printing goes through the work file
    // working.prn.
    setenv("SHORTWAY_PRINTER", "file:printer.out", 1);
    int rc = write_results(1);
    unsetenv("SHORTWAY_PRINTER");
    EXPECT_EQ(rc, RESULTS_WRITTEN);
    EXPECT_NE(slurp("working.prn").find("Results for:  Ted"), std::string::npos);
    // Print Now leaves the numbered-file count at 0 and creates no olympiad file.
    EXPECT_EQ(results_file.count, 0);
    EXPECT_FALSE(dos_file_exists("olympiad.000"));
}

// "Problem opening file." stays until a key or a click, not overwritten at
// once by the dialog's own line.
TEST_F(ResultsTest, PrintNowThatCannotWriteKeepsItsMessage) {
    // A directory with the work file's name makes working.prn impossible to open as a file.
    ASSERT_EQ(mkdir("working.prn", 0755), 0);
    setenv("SHORTWAY_PRINTER", "file:printer.out", 1);
    // Both a key press and a click must dismiss the message.
    for (const char* dismiss : {"key x", "click 300 247"}) {
        // The click at x 200 makes the print attempt. The message is checked at once and again
        // after 3 s, and after the dismissal the dialog's own line "Hits(Faults)" must be back
        // before Esc closes it.
        run_script(std::string("wait 0.5\nclick 200 247\nwait 0.5\nexpect text 30 24 \"Problem opening file.\"\n"
                               "wait 3\nexpect text 30 24 \"Problem opening file.\"\n") +
                   dismiss + "\nwait 0.5\nexpect text 30 16 \"Hits(Faults)\"\nkey Esc\nwait 0.3\n");
        results_dialog();
        finish_script();
        EXPECT_FALSE(dos_file_exists("olympiad.000")) << dismiss;   // the click was not a Save
    }
    unsetenv("SHORTWAY_PRINTER");
    // The printer output is never made when the work file could not be written.
    EXPECT_FALSE(dos_file_exists("printer.out"));
}

TEST_F(ResultsTest, DialogSavesByEnterAndRemembersThePointer) {
    paint_test_pattern();
    // The area above the prompt line is captured so the closed dialog can be checked for restoring
    // it.
    auto before = above_prompt_line();
    // Enter over the gap does nothing; twice on Save writes two results;
    // Exit by a click.
    run_script(
        "wait 0.5\nmouse 260 247\nkey Enter\nwait 0.3\n"
        "mouse 300 247\nkey Enter\nwait 0.5\nkey Enter\nwait 0.5\n"
        "click 420 247\nwait 0.5\n");
    results_dialog();
    std::string one = slurp("olympiad.000");
    ASSERT_FALSE(one.empty());
    // Two Saves in one dialog append to the same file with no form feed between them. The file
    // must therefore be an even length and exactly one report written twice.
    EXPECT_EQ(one.size() % 2, 0u);
    std::string half = one.substr(0, one.size() / 2);
    EXPECT_EQ(one, half + half);
    EXPECT_EQ(first_difference(above_prompt_line(), before), "");
    // the next dialog opens on Save: Enter saves a third result, after a page break
    run_script("wait 0.5\nkey Enter\nwait 0.5\nkey Esc\nwait 0.3\n");
    results_dialog();
    // The third result follows a form feed, as the page break falls after every two results.
    EXPECT_EQ(slurp("olympiad.000"), half + half + "\f" + half);
    EXPECT_EQ(first_difference(above_prompt_line(), before), "");
}

}  // namespace
