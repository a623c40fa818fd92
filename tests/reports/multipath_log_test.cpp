// The MultiPath log: exact bytes of distance.log, labels of cities and map
// points, page breaks, numbered copies and the failures.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "state/city_table.h"
#include "state/modes.h"
#include "frame/platform/dos.h"
#include "frame/platform/host_testing.h"
#include "frame/platform/vga.h"
#include "app/startup.h"
#include "state/city_set.h"
#include "paths/coordinate_readout.h"
#include "geo/projection.h"
#include "map/overlays.h"
#include "reports/multipath_log.h"
#include "ui/input_waits.h"
#include "ui/stroke_font.h"
#include "../support/file_size_limit.h"
#include "report_fixture.h"
#include "../support/files.h"
#include "../support/machine_setup.h"
#include "../support/scripts.h"
#include "state/overlays.h"
#include "state/selection.h"

namespace {

// Fixture with three cities whose latitude and longitude are 0, 10 and 20 degrees; each city's map
// point comes from position_to_pixel. finish puts the distance unit back to 1 and multipath mode
// back to 0, then lets the report fixture leave its working folder.
class MultiPathLog : public ReportTest {
protected:
    void prepare_report() override {
        // The names differ in length and hold a dot and a space, so the padding and the plain-text
        // substitutions show in the expected bytes.
        const char* names[3] = {"St. Louis", "Oslo", "Rome 2"};
        city_table.count = 3;
        for (int i = 0; i < 3; i++) {
            CityRecord& c = city_entry(i);
            set_padded_field(c.name, CITY_NAME_LENGTH, names[i]);
            // City i sits at (10i, 10i) degrees; for example, Rome 2 is at (20, 20).
            c.latitude = 10.0f * i;
            c.longitude = 10.0f * i;
            c.map_point = position_to_pixel(c.latitude, c.longitude);
        }
    }
    void finish() override {
        modes.distance_unit = 1;
        modes.multipath_mode = 0;
        ReportTest::finish();
    }
    // A map point as the selection leaves it: in its entry, its text kept.
    static int map_point(int offset, float latitude, float longitude) {
        // Map points are stored past the last city, at count + offset. The index is returned so
        // that leg() can use the point as Home or End like any city.
        int index = city_table.count + offset;
        CityRecord& c = city_entry(index);
        c.latitude = latitude;
        c.longitude = longitude;
        // HOME_POINT_OFFSET selects the Home readout and any other offset selects the End one.
        show_point_coordinates(index, offset == HOME_POINT_OFFSET ? COORDS_HOME : COORDS_END);
        return index;
    }
    // An empty log left unsaved, and a numbered copy asked for: made or not,
    // the log's name after it; a copy made leaves nothing unsaved behind.
    static void expect_copy_of_unsaved_log(bool made, const char* name) {
        // An empty log is opened and finished so that distance.log exists before the copy is asked
        // for.
        ASSERT_EQ(multipath_log(LOG_OPEN), 1);
        multipath_log(LOG_FINISH);
        // The flag is set by hand so the test can see whether save_log_copy clears it.
        journey_log.unsaved = 1;
        EXPECT_EQ(save_log_copy(), made ? 1 : 0);
        EXPECT_STREQ(journey_log.file_name, name);
        EXPECT_EQ(journey_log.unsaved, made ? 0 : 1);
        // Once a copy is made, distance.log no longer exists under that name; when no copy is made
        // it stays.
        EXPECT_EQ(dos_file_exists("distance.log"), !made);
    }
    // One log line: LOG_LABELS writes the Home and End labels from selection_state, then
    // LOG_DISTANCES writes the distance in miles. Every test calls the two in this order.
    static void leg(int from, int to, double miles) {
        selection_state.home_index = from;
        selection_state.end_index = to;
        multipath_log(LOG_LABELS);
        multipath_log(LOG_DISTANCES, miles);
    }
};

// F is one fill byte and fills(n) gives n of them; the labels are padded with them to their
// 16-byte column.
const std::string F(1, '\xFA');
std::string fills(int n) { return std::string((size_t)n, '\xFA'); }

TEST_F(MultiPathLog, TwoLegsWithSummary) {
    const std::string rule5(35, '\xC4'), rule10(10, '\xC4'), heavy5(35, '\xCD'), heavy4(40, '\xCD');
    // Each label is 16 bytes: 2 fills, the name, then fills to the end (2+9+5 and 2+4+10).
    const std::string st_louis = fills(2) + "St. Louis" + fills(5), oslo = fills(2) + "Oslo" + fills(10);
    const std::string pole = fills(3) + "--No.Pole--" + fills(2);
    struct Case {
        const char* what;
        int unit;
        std::string header_units, second_cumulative;
    };
    // The starred header column follows the chosen unit, and the second line's cumulative figure
    // is given in that unit: 1000 + 500 = 1500 miles, or 2414 km.
    const Case cases[] = {
        {"miles", 1, "     *Mi       NM        Km    ", "    1500  "},
        {"kilometres", 2, "      Mi       NM       *Km    ", "    2414  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        modes.distance_unit = c.unit;
        ASSERT_EQ(multipath_log(LOG_OPEN), 1);
        // The North Pole is a map point in the End slot, so the second leg ends at a point with no
        // city name.
        int north_pole = map_point(END_POINT_OFFSET, 90, 0);
        leg(0, 1, 1000.0);
        leg(1, north_pole, 500.0);
        multipath_log(LOG_FINISH);
        // The first leg's cumulative cell is "---". Two legs bring the summary: the totals in all
        // three units, and the average, 1500 / 2 = 750.0 miles. The page ends with a formfeed.
        std::string expected =
            "\n  ORIGIN            DESTINATION       \xDA\xC4\xC4\xC4\xC4\xC4\xC4 Distances \xC4\xC4\xC4\xC4\xC4\xC4\xBF"
            "   Cumulative*\n" + rule5 + c.header_units + rule10 +
            "\n" + st_louis + F + F + oslo + F + " " + "   1000.0  " + "   868   " + "   1609   " + "    --- " +
            "\n" + oslo + F + F + pole + F + " " + "    500.0  " + "   434   " + "    804   " + c.second_cumulative +
            "\n" + heavy5 + "  " + heavy4 + "\n  Paths:  2         \xE4 of distances:  " +
            "  1500 Mi" + "   1303 NM" + "   2414 Km" +
            "\n\n                           Average:  " + "   750.0 " + "    651   " + "   1207   " + "\n\f";
        // The log writes CR LF line ends, so the expected text goes through crlf.
        EXPECT_EQ(slurp("distance.log"), crlf(expected));
    }
}

// Plain-text mode writes '-' for the rule bytes and '.' for the fill and for the space in "Rome
// 2".
TEST_F(MultiPathLog, OneLegHasNoSummaryAndPlainTextCharacters) {
    city_set.plain_text_mode = 1;
    ASSERT_EQ(multipath_log(LOG_OPEN), 1);
    leg(2, 0, 20000.0);   // longer than half the earth: held at 12429.9
    multipath_log(LOG_FINISH);
    // A single leg writes no summary; the formfeed follows the data line directly.
    std::string expected =
        "\n  ORIGIN            DESTINATION       ------- Distances -------   Cumulative*\n" +
        std::string(35, '-') + "     *Mi       NM        Km    " + std::string(10, '-') +
        "\n..Rome.2........" ".." "..St. Louis....." ". " "  12429.9  " " 10801   " "  20003   " "    --- " "\n\f";
    EXPECT_EQ(slurp("distance.log"), crlf(expected));
}

TEST_F(MultiPathLog, MapPointLabels) {
    struct Case {
        float latitude, longitude;
        std::string label;
    };
    const Case cases[] = {
        {90, 0, fills(3) + "--No.Pole--" + fills(2)},
        {-90, 0, fills(3) + "--So.Pole--" + fills(2)},
        // "N 5°30' W  0°06'": each letter moves against its number
        {5.5f, -0.1f, F + "N5\xF8" "30'" + fills(3) + "W0\xF8" "06'"},
        {-45.25f, 120.5f, "S45\xF8" "15'" + F + "E120\xF8" "30'"},
        // on the Dateline the longitude has no letter
        {10, 180, "N10\xF8" "00'" + fills(2) + "180\xF8" "00'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_EQ(multipath_log(LOG_OPEN), 1);
        leg(0, map_point(END_POINT_OFFSET, c.latitude, c.longitude), 100.0);
        multipath_log(LOG_FINISH);
        std::string s = slurp("distance.log");
        // After the 9 bytes of "St. Louis" come the origin's 5 trailing fills and the 2 separator
        // fills; the destination label starts there.
        size_t at = s.rfind("St. Louis");
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(s.substr(at + 9 + 5 + 2, 16), c.label);
    }
}

// 112 legs fill two pages of 55 lines and start a third.
TEST_F(MultiPathLog, LabelsAfterEveryFiftyFifthLeg) {
    ASSERT_EQ(multipath_log(LOG_OPEN), 1);
    for (int i = 0; i < 112; i++) leg(0, 1, 100.0);
    multipath_log(LOG_FINISH);
    std::string s = slurp("distance.log");
    // A line at the top of a page carries the unit letters after its figures.
    std::string labelled = "    100.0Mi    86 NM    160 Km";
    size_t first = s.find("\f\r\n");
    ASSERT_NE(first, std::string::npos);
    // the 55th line ends the page; the 56th carries the labels
    EXPECT_EQ(s.substr(first - 10, 10), "    5500  ");
    // The 36 skipped bytes are origin 16 + 2 fills + destination 16 + 1 fill + a space. The
    // labelled line also tags its cumulative figure (5600) with "Mi".
    EXPECT_EQ(s.substr(first + 3 + 36, labelled.size() + 10), labelled + "    5600Mi");
    size_t second = s.find("\f\r\n", first + 1);
    ASSERT_NE(second, std::string::npos);
    // The second page ends at 110 legs, so the cumulative figure is 11000.
    EXPECT_EQ(s.substr(second - 10, 10), "   11000  ");
    EXPECT_EQ(s.substr(second + 3 + 36, labelled.size()), labelled);
    // and the line after it is an ordinary one again
    size_t next = s.find("\r\n", second + 3);
    EXPECT_EQ(s.substr(next + 2 + 36, 11), "    100.0  ");
}

TEST_F(MultiPathLog, NumberedCopies) {
    // The first copy of an unsaved log takes the lowest number.
    ASSERT_NO_FATAL_FAILURE(expect_copy_of_unsaved_log(true, "distance.000"));
    ASSERT_EQ(multipath_log(LOG_OPEN), 1);
    multipath_log(LOG_FINISH);
    // The counter moves on, so the next copy is .001 and .000 is kept.
    EXPECT_EQ(save_log_copy(), 1);
    EXPECT_STREQ(journey_log.file_name, "distance.001");
    EXPECT_TRUE(dos_file_exists("distance.000"));

    // names in use are passed over, even one that cannot be read (here a
    // link to nowhere); the twentieth try says so
    journey_log.save_counter = 0;
    for (int i = 0; i < 20; i++) {
        char name[16];
        std::snprintf(name, sizeof name, "distance.%03d", i);
        if (i == 5) {
            std::remove(name);
            ASSERT_EQ(symlink("nowhere/at/all", name), 0);
        } else {
            std::fclose(std::fopen(name, "wb"));
        }
    }
    ASSERT_EQ(multipath_log(LOG_OPEN), 1);
    multipath_log(LOG_FINISH);
    std::string log = slurp("distance.log");
    EXPECT_EQ(save_log_copy(), 1);
    // The copy holds the log's exact bytes, and the counter ends one past the number it used.
    EXPECT_STREQ(journey_log.file_name, "distance.020");
    EXPECT_EQ(slurp("distance.020"), log);
    EXPECT_EQ(journey_log.save_counter, 21);
    char target[32] = "";
    // The dangling link is left as it was, not replaced by the copy.
    EXPECT_GT(readlink("distance.005", target, sizeof target - 1), 0);
    EXPECT_STREQ(target, "nowhere/at/all");
}

// Every name taken: the search ends, the log keeps its name and stays unsaved.
TEST_F(MultiPathLog, NoFreeNameLeft) {
    // All 1000 three-digit names are taken.
    for (int i = 0; i < 1000; i++) {
        char name[16];
        std::snprintf(name, sizeof name, "distance.%03d", i);
        std::fclose(std::fopen(name, "wb"));
    }
    expect_copy_of_unsaved_log(false, "distance.log");
}

// Why is said on the prompt line, until a key; a pipe of that name must not
// block.
TEST_F(MultiPathLog, LogThatCannotBeCreated) {
    // A folder named distance.log makes the create fail.
    ASSERT_EQ(mkdir("distance.log", 0755), 0);
    int tones = host_tone_count();
    // The script is queued first and plays while multipath_log waits for its key: it expects the
    // message at column 30, row 24, then types x.
    run_script("wait 3t\nexpect text 30 24 \"*** Unable to create: distance.log (a folder) ***\"\ntype x\nwait 3t\n");
    EXPECT_EQ(multipath_log(LOG_OPEN), -1);
    finish_script();
    // No step is left over or failed, and at least one tone sounded.
    EXPECT_EQ(headless_pending(), 0);
    EXPECT_EQ(headless_failures(), 0);
    EXPECT_GT(host_tone_count(), tones);
    ASSERT_EQ(rmdir("distance.log"), 0);
    // A FIFO gives the message "not a file" rather than "a folder".
    ASSERT_EQ(mkfifo("distance.log", 0644), 0);
    run_script("wait 3t\nexpect text 30 24 \"*** Unable to create: distance.log (not a file) ***\"\ntype x\nwait 3t\n");
    EXPECT_EQ(multipath_log(LOG_OPEN), -1);
    finish_script();
    EXPECT_EQ(headless_failures(), 0);
    leg(0, 1, 100.0);                      // nothing to write into
    // Finishing a log that was never opened returns 0.
    EXPECT_EQ(multipath_log(LOG_FINISH), 0);
}

// A log that runs out of disk says so when it is closed.
TEST_F(MultiPathLog, WriteFailureIsShown) {
    // The file size is capped at 100 bytes while full lives, which is less than the header alone
    // needs.
    FileSizeLimit full(100);
    ASSERT_EQ(multipath_log(LOG_OPEN), 1);
    leg(0, 1, 100.0);
    int tones = host_tone_count();
    run_script("wait 3t\nexpect text 30 24 \"*** Unable to write: distance.log ***\"\ntype x\nwait 3t\n");
    // Multipath mode is set so the test can see LOG_END_CHOICE clear it.
    modes.multipath_mode = 1;
    EXPECT_EQ(multipath_log(LOG_FINISH), 0);
    finish_script();
    EXPECT_EQ(headless_pending(), 0);
    EXPECT_GT(host_tone_count(), tones);
    // the broken log is gone and nothing offers or claims it
    EXPECT_FALSE(dos_file_exists("distance.log"));
    // With the broken log gone, the end choice clears the mode without showing its strip (no
    // script plays here).
    multipath_log(LOG_END_CHOICE);
    EXPECT_EQ(modes.multipath_mode, 0);
    EXPECT_EQ(journey_log.unsaved, 0);
}

// The end strip: Save File, then Exit.
TEST_F(MultiPathLog, EndChoiceSavesAndLeaves) {
    modes.multipath_mode = 1;
    ASSERT_EQ(multipath_log(LOG_OPEN), 1);
    leg(0, 1, 100.0);
    leg(1, 2, 100.0);
    multipath_log(LOG_FINISH);
    run_script(
        "wait 3t\nexpect text 30 1 \"\"\nclick 430 466\nwait 3t\n"
        "expect text 30 1 \"Data saved in file: distance.000\"\nclick 530 466\nwait 3t\n");
    multipath_log(LOG_END_CHOICE);
    finish_script();
    EXPECT_EQ(modes.multipath_mode, 0);
    EXPECT_EQ(journey_log.unsaved, 0);
    EXPECT_TRUE(dos_file_exists("distance.000"));
    // The numbered copy holds the whole log, including the two-leg summary.
    EXPECT_NE(slurp("distance.000").find("Paths:  2"), std::string::npos);
}

// Esc leaves the strip without saving: the log keeps its own name, stays unsaved, and no numbered
// copy is made.
TEST_F(MultiPathLog, EndChoiceEscLeavesTheLogUnsaved) {
    modes.multipath_mode = 1;
    ASSERT_EQ(multipath_log(LOG_OPEN), 1);
    leg(0, 1, 100.0);
    multipath_log(LOG_FINISH);
    run_script("wait 3t\nkey Esc\nwait 3t\n");
    multipath_log(LOG_END_CHOICE);
    finish_script();
    EXPECT_EQ(journey_log.unsaved, 1);
    EXPECT_TRUE(dos_file_exists("distance.log"));
    EXPECT_FALSE(dos_file_exists("distance.000"));
}

}  // namespace
