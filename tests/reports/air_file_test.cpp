// The .AIR report: its name, its exact bytes, the page breaks and the
// command around it (menu, failure to create, the print prompt).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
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
#include "reports/air_file.h"
#include "reports/printing.h"
#include "ui/input_waits.h"
#include "ui/stroke_font.h"
#include "report_fixture.h"
#include "../support/files.h"
#include "../support/machine_setup.h"
#include "../support/scripts.h"
#include "state/overlays.h"
#include "state/selection.h"

namespace {

// One city for install: its name, latitude and longitude in degrees, and a zone value that is
// copied unchanged into the record's zone_time.
struct Place {
    const char* name;
    float latitude, longitude;
    int zone;
};

// Each test here starts in cities-only mode, with heading, equidistant, great-circle and MultiPath
// modes off and no Home or end chosen.
class AirFile : public ReportTest {
protected:
    void prepare_report() override {
        modes.cities_only = 1;
        modes.heading_mode = modes.equidist_mode = modes.great_circle_mode = modes.multipath_mode = 0;
        forget_home_end();
    }
    // Overwrites the table's count and its first count entries. The map point is computed from the
    // coordinates, so a row sits where the projection would draw that city.
    static void install(const Place* places, int count) {
        city_table.count = count;
        for (int i = 0; i < count; i++) {
            CityRecord& c = city_entry(i);
            set_padded_field(c.name, CITY_NAME_LENGTH, places[i].name);
            c.latitude = places[i].latitude;
            c.longitude = places[i].longitude;
            c.zone_time = (int16_t)places[i].zone;
            c.map_point = position_to_pixel(c.latitude, c.longitude);
        }
    }
    // Sets Home the way a selection does, by showing its coordinates as Home rather than only
    // storing the index.
    static void choose_home(int index) {
        selection_state.home_index = index;
        show_point_coordinates(index, COORDS_HOME);
    }
};

// Home Sao Tome at 0 N 0 E in zone 530; destinations on the equator, where
// the distance is plain arithmetic on the equator (24901.55 miles round).
const Place EQUATOR[] = {
    {"Eastpoint", 0, 90, 0},       // quarter round: 6225.39 mi, 5409 NM, 10018 km; -530 = -5 and a half
    {"Sao Tome", 0, 0, 530},       // Home
    {"Westpoint", 0, -45, 2000},   // eighth: 3112.69 mi; 1470 - 2400 = -930
    {"Nearpoint", 0, 30, 540},     // twelfth: 2075.13 mi; +10 = zero hours and the mark
    {"Farpoint", 0, 179.9f, 1030}, // antipodal: 12430, shown as 12429.9; +500 = 5
    {"Midpoint", 0, -90, 330},     // quarter: 6225.39 mi; -200 = -2
};

// Writes the whole report for each mode pair and compares every byte. The return value is the
// average in miles, the same figure printed on the Avg line.
TEST_F(AirFile, ReportBytesForACityHome) {
    // Rules are 79 characters wide. The heavy rule has a code-page byte form and an '=' form for
    // plain text.
    const std::string heavy(79, '\xCD'), heavy_plain(79, '='), dashes(79, '-');
    // average (6225.39 + 3112.69 + 2075.13 + 12430 + 6225.39) / 5 = 6013
    struct Case {
        const char* what;
        int plain, cities;
        std::string expected;
    };
    // The plain-text case also turns cities-only off. In that expectation the zone gets an
    // asterisk and the heading gains an estimated-time note.
    const Case cases[] = {
        {"CitiesOnly, code page 437", 0, 1,
         "\n\n0530   SAO TOME      (  0\xF8" "00'    0\xF8" "00')\n" + heavy +
             "\n\xF1Hrs   Destination   Dir.      Mi.    NM.    Km.\n" + dashes +
             "\n -5\xAB   Eastpoint     090\xF8     6225   5409  10018"
             "\n -9\xAB   Westpoint     270\xF8     3112   2704   5009"
             "\n \xC4\xC4\xAB   Nearpoint     090\xF8     2075   1803   3339"
             "\n  5    Farpoint      090\xF8    12429  10801  20003"
             "\n -2    Midpoint      270\xF8     6225   5409  10018"
             "\n" + heavy + "\n                     Avg:     6013Mi 5225Nm 9676Km\n\f"},
        {"AllSurface, plain text", 1, 0,
         "\n\n0530*  SAO TOME      (  0d00m    0d00m)\n" + heavy_plain +
             "\n Hrs   Destination   Dir.      Mi.    NM.    Km.    *Est'd. time @ GMT = 0000\n" + dashes +
             "\n -5.5  Eastpoint     090      6225   5409  10018"
             "\n -9.5  Westpoint     270      3112   2704   5009"
             "\n --.   Nearpoint     090      2075   1803   3339"
             "\n  5    Farpoint      090     12429  10801  20003"
             "\n -2    Midpoint      270      6225   5409  10018"
             "\n" + heavy_plain + "\n                     Avg:     6013Mi 5225Nm 9676Km\n\f"},
    };
    // Installed once; Home is chosen again inside the loop, after the modes change, so its
    // coordinate line follows the current mode.
    install(EQUATOR, 6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        city_set.plain_text_mode = c.plain;
        modes.cities_only = c.cities;
        choose_home(1);
        // Opened in binary so no text-mode translation adds carriage returns. The expected text
        // has bare newlines and goes through crlf before the comparison.
        std::FILE* f = std::fopen("report.air", "wb");
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(write_air_report(f, nullptr), 6013);
        std::fclose(f);
        EXPECT_EQ(slurp("report.air"), crlf(c.expected));
    }
}

// Checks only the four-character hours field of one destination row, for home and destination
// zones that wrap past midnight. Example: home 1300, destination 0 gives -1300 + 2400 = 1100,
// shown as 11.
TEST_F(AirFile, TimeDifferencesAcrossMidnight) {
    struct Case {
        int home, destination;
        const char* field;
    };
    const Case cases[] = {
        {2000, 100, "  5 "},  // 100 - 2000 + 2400
        {100, 2300, " -2 "},  // 2200 - 2400
        {530, 0, " -5\xAB"},
        {0, 530, "  5\xAB"},
        {1200, 0, " 12 "},   // -1200 + 2400 is not above 1200
        {1300, 0, " 11 "},
        {0, 1300, "-11 "},
        {100, 100, " \xC4\xC4 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // The destination is 10 degrees east of Home on the equator, so it always gets a row.
        const Place places[] = {{"Home", 0, 0, c.home}, {"There", 0, 10, c.destination}};
        install(places, 2);
        choose_home(0);
        std::FILE* f = std::fopen("t.air", "wb");
        write_air_report(f, nullptr);
        std::fclose(f);
        std::string s = slurp("t.air");
        size_t row = s.find("There");
        ASSERT_NE(row, std::string::npos);
        // A row starts with CRLF (2 bytes), the 4-byte hours field and 3 spaces, so the name
        // begins 9 bytes after the line break. The 7 bytes compared are the break, the field and
        // one space.
        EXPECT_EQ(s.substr(row - 9, 7), std::string("\r\n") + c.field + " ");
    }
}

// The file name comes from the Home city. In these cases spaces, commas and apostrophes are left
// out and at most eight characters are kept before ".AIR". A name with nothing kept yields just
// ".AIR".
TEST_F(AirFile, NameFollowsHome) {
    struct Case {
        const char* city;
        const char* file;
    };
    const Case cases[] = {
        {"Los Angeles", "LosAngel.AIR"}, {"StPetersburg", "StPeters.AIR"}, {"Dar es Sal'm", "DaresSal.AIR"},
        {"D\x81sseldorf", "Dusseldo.AIR"}, {"Tenerife,CIs", "Tenerife.AIR"}, {"Oslo", "Oslo.AIR"},
        {"1234 5678", ".AIR"},
    };
    for (const Case& c : cases) {
        const Place places[] = {{c.city, 10, 10, 0}, {"Other", 0, 0, 0}};
        install(places, 2);
        selection_state.home_index = 0;
        // Big enough for eight characters, the extension and the terminator.
        char name[24];
        air_file_name(name, sizeof name);
        EXPECT_STREQ(name, c.file) << c.city;
    }
    // A Home past the city entries is a map point, not a city, and it gets the fixed name.
    selection_state.home_index = city_table.count + HOME_POINT_OFFSET;
    char name[24];
    air_file_name(name, sizeof name);
    EXPECT_STREQ(name, "LANDSEA.AIR");
}

// 150 cities: rows for all but Home, a page break after the rows of 56 and
// 118, moved on by one when Home is there; a map point Home has 150 rows.
TEST_F(AirFile, PageBreaksAndRowCounts) {
    // Place keeps only name pointers, so the names must outlive the loop. Static storage also
    // keeps these large arrays off the stack.
    static char names[150][13];
    static Place places[150];
    for (int i = 0; i < 150; i++) {
        std::snprintf(names[i], sizeof names[i], "C%03d", i);
        // Latitudes cycle from -60 to 59 and longitudes run from -150 to 148 in steps of 2, so
        // every city is distinct.
        places[i] = {names[i], (float)(i % 120 - 60), (float)(i * 2 - 150), 0};
    }
    install(places, 150);
    // The entry past the 150 cities becomes a copy of C003 renamed "Point". Choosing it as Home
    // leaves all 150 cities as rows, and its name does not start with C, so it is never counted.
    CityRecord& point = city_entry(150 + HOME_POINT_OFFSET);
    point = city_entry(3);
    set_padded_field(point.name, CITY_NAME_LENGTH, "Point");
    struct Case {
        int home;
        int rows;
        int after[2];
    };
    // Home 56 or 118 removes a row before that break, so the break moves one city on. Home 5 moves
    // neither break.
    const Case cases[] = {{5, 149, {56, 118}}, {56, 149, {57, 118}}, {118, 149, {56, 119}}, {150, 150, {56, 118}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.home);
        choose_home(c.home);
        std::FILE* f = std::fopen("p.air", "wb");
        write_air_report(f, nullptr);
        std::fclose(f);
        std::string s = slurp("p.air");
        int rows = 0;
        // Starts after the dashed rule and counts each line whose name column, 9 bytes after the
        // CRLF, holds a C.
        for (size_t at = s.find("\r\n", s.find("-----")); at != std::string::npos; at = s.find("\r\n", at + 1))
            if (at + 9 < s.size() && s[at + 9] == 'C') rows++;
        EXPECT_EQ(rows, c.rows);
        std::string breaks;
        // Skips the final form feed at the end of the file. The four bytes taken from 41 bytes
        // back are the name of the last city before each break.
        for (size_t at = s.find('\f'); at + 1 < s.size(); at = s.find('\f', at + 1))
            breaks += s.substr(at - 41, 4) + " ";
        char expected[32];
        std::snprintf(expected, sizeof expected, "C%03d C%03d ", c.after[0], c.after[1]);
        EXPECT_EQ(breaks, expected);
    }
}

// The whole command: <Enter> at the menu, N at the print prompt.
TEST_F(AirFile, CommandWritesTheFileAndOffersToPrint) {
    // great_circle_mode is set before the command so the test can show it is unchanged afterwards.
    install(EQUATOR, 6);
    choose_home(1);
    modes.great_circle_mode = 1;
    run_script(
        "wait 3t\nexpect text 30 1 \"\"\nkey Enter\nwait 3\n"
        "expect text 30 15 \"The file SaoTome.AIR has been created.\"\n"
        "expect text 30 57 \"Print file? \"\nexpect text 3 64 \" (Avg) \"\ntype n\nwait 3t\n");
    // The script presses Enter at the menu, checks the created message and the print prompt, and
    // answers n.
    make_air_file(320, 240, 0);
    finish_script();
    std::string s = slurp("SaoTome.AIR");
    EXPECT_NE(s.find("Eastpoint     090\xF8     6225"), std::string::npos);
    // The file ends with a CRLF and then a form feed.
    EXPECT_EQ(s.substr(s.size() - 3), "\r\n\f");
    EXPECT_EQ(modes.great_circle_mode, 1);
    // The command leaves no end point chosen.
    EXPECT_EQ(selection_state.end_index, -1);
}

TEST_F(AirFile, YesPrintsTheReport) {
    const char* out = "printed.prn";
    // A file: printer value sends the job into that file, so the printed bytes can be read back.
    setenv("SHORTWAY_PRINTER", "file:printed.prn", 1);
    install(EQUATOR, 6);
    choose_home(1);
    run_script("wait 3t\nkey Enter\nwait 3\ntype y\nwait 3t\nexpect text 30 5 \"<AnyKey> to resume.\"\ntype x\nwait 3t\n");
    make_air_file(320, 240, 0);
    finish_script();
    // Cleared so later tests do not print into the file.
    unsetenv("SHORTWAY_PRINTER");
    std::string report = slurp("SaoTome.AIR"), printed;
    // The printed copy is the report with every carriage return dropped and one more form feed
    // after it.
    for (char c : report)
        if (c != '\r') printed += c;
    EXPECT_EQ(slurp(out), printed + "\f");
}

TEST_F(AirFile, CancelAndRefusalsWriteNothing) {
    install(EQUATOR, 6);
    // no Home: clue 22
    run_script("wait 3t\nkey Esc\nwait 3t\n");
    // The Esc ends the message shown when no Home is chosen.
    make_air_file(320, 240, 0);
    finish_script();
    // Esc at the menu
    choose_home(1);
    modes.great_circle_mode = 1;
    run_script("wait 3t\nkey Esc\nwait 3t\n");
    make_air_file(320, 240, 0);
    finish_script();
    // Cancelling at the menu leaves the mode that was set before the command.
    EXPECT_EQ(modes.great_circle_mode, 1);
    // MultiPath on: nothing at all
    modes.multipath_mode = 1;
    // No script is loaded here: with MultiPath on, the command shows nothing that would wait for a
    // key.
    make_air_file(320, 240, 0);
    modes.multipath_mode = 0;
    EXPECT_EQ(slurp("SaoTome.AIR"), "");
    // slurp yields "" for the missing file, so this second check confirms the file is really
    // absent.
    EXPECT_FALSE(dos_file_exists("SaoTome.AIR"));
}

// A name that cannot be created is reported on the prompt line; nothing is
// announced as created and no print is offered.
TEST_F(AirFile, UnableToOpenIsShown) {
    install(EQUATOR, 6);
    choose_home(1);
    // A folder with the report's name makes creating the file fail.
    ASSERT_EQ(mkdir("SaoTome.AIR", 0755), 0);
    int tones = host_tone_count();
    run_script(
        "wait 3t\nkey Enter\nwait 3t\nexpect text 30 24 \"*** Unable to open: SaoTome.AIR ***\"\n"
        "type x\nwait 3t\n");
    make_air_file(320, 240, 0);
    finish_script();
    // The failure is announced with at least one tone.
    EXPECT_GT(host_tone_count(), tones);
    // Every scripted step was used, including the key that ends the message.
    EXPECT_EQ(headless_pending(), 0);
}

// A name that is there but is not a plain file (here a link to a device) is
// reported before anything is written, and left as it was.
TEST_F(AirFile, NameThatIsNotAPlainFileIsLeftAlone) {
    install(EQUATOR, 6);
    choose_home(1);
    // The name already exists as a link to a device that fails every write.
    ASSERT_EQ(symlink("/dev/full", "SaoTome.AIR"), 0);
    run_script(
        "wait 3t\nkey Enter\nwait 3t\nexpect text 30 24 \"*** Unable to open: SaoTome.AIR ***\"\n"
        "type x\nwait 3t\n");
    make_air_file(320, 240, 0);
    finish_script();
    EXPECT_EQ(headless_pending(), 0);
    // readlink writes no terminator, so the buffer starts zeroed and one byte is held back.
    char target[32] = "";
    EXPECT_GT(readlink("SaoTome.AIR", target, sizeof target - 1), 0);
    EXPECT_STREQ(target, "/dev/full");
}

}  // namespace
