/*
 * Tests reading and parsing .CTY city files and loading them into the city table. parse_bytes
 * feeds bytes through the same two stages a file goes through. read_source_text turns CR LF into
 * LF and stops at Ctrl-Z. parse_source_text checks the SHORTWAY signature and the fixed-position
 * fields, and returns a result code with a record count or the index of the first bad record. The
 * CtyLoader tests write real files into a scratch directory and set city_set.cty_file_name. They
 * then check what load_city_file returns, the outcome code, the table and set state, and the
 * text-screen messages, including the fallback to the built-in set.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "cities/city_loader.h"
#include "state/city_table.h"
#include "frame/platform/host_testing.h"
#include "frame/platform/vga.h"
#include "app/startup.h"
#include "state/city_set.h"
#include "loader_fixture.h"
#include "state/selection.h"

namespace {

struct Parsed {
    int result;
    int count;
    int bad;
    SourceRecords records;
};

Parsed parse_bytes(const std::string& bytes) {
    // The text buffer and the result are static, so each call reuses and overwrites them; callers
    // take the result by value.
    static char text[CTY_TEXT_MAX];
    FILE* f = fmemopen((void*)bytes.data(), bytes.size(), "rb");
    int n = read_source_text(f, text, CTY_TEXT_MAX);
    std::fclose(f);
    static Parsed p;
    // Only SOURCE_BAD_RECORD cases read bad, which then holds the zero-based index of the first
    // bad record.
    p.bad = -1;
    p.result = parse_source_text(text, n, &p.records, &p.bad);
    p.count = p.records.count;
    return p;
}

std::string field(const char* p, int n) { return std::string(p, (size_t)n); }

std::string screen_text(int row, int col, int n) {
    const uint8_t* mem = vga_text_memory();
    std::string s;
    // Cells are two bytes, character then attribute, with TEXT_COLS cells per row; row and column
    // are counted from 1.
    for (int k = 0; k < n; k++) s += (char)mem[((row - 1) * TEXT_COLS + col - 1 + k) * 2];
    return s;
}

void start_text_screen() {
    // Resets the platform and switches to text mode, so screen_text sees only what the test itself
    // causes.
    platform_reset();
    vga_set_mode(VGA_MODE_TEXT);
}

}  // namespace

TEST(CtyParse, HostileAndOddInputsNeverBreakTheReader) {
    // The numbers are longitude, latitude and zone, in that order, as FieldsAreTakenByPosition
    // shows.
    std::string one = cty_record("London", "-0.05 51.32 0", "LC UK", "UK England");
    std::string two = cty_record("Paris", "2.20 48.52 100");
    // count holds the number of records for SOURCE_OK, and the expected index of the bad record
    // for SOURCE_BAD_RECORD.
    struct Case {
        const char* what;
        std::string bytes;
        int result, count;
    } cases[] = {
        {"empty file", "", SOURCE_BAD_SIGNATURE, 0},
        {"truncated signature", "SHORTWA", SOURCE_BAD_SIGNATURE, 0},
        {"other signature", "SHORTCUT" + one, SOURCE_BAD_SIGNATURE, 0},
        {"signature in lower case", "shortWay" + one, SOURCE_OK, 1},
        {"signature alone", "SHORTWAY", SOURCE_OK, 0},
        {"signature and a line end", "SHORTWAY\n", SOURCE_OK, 0},
        {"LF records", "SHORTWAY" + one + two, SOURCE_OK, 2},
        {"CR LF records", "SHORTWAY" + cty_record("London", "-0.05 51.32 0", "", "", "\r\n") +
                              cty_record("Paris", "2.20 48.52 100", "", "", "\r\n"),
         SOURCE_OK, 2},
        {"no line end after the last record", "SHORTWAY" + one + two.substr(0, 102), SOURCE_OK, 2},
        {"Ctrl-Z ends the data", "SHORTWAY" + one + two + "\x1A" + two, SOURCE_OK, 2},
        {"trailing blank line", "SHORTWAY" + one + "\n\n  \n", SOURCE_OK, 1},
        {"record cut inside the numbers", "SHORTWAY" + one + two.substr(0, 14), SOURCE_OK, 1},
        {"record cut after the numbers", "SHORTWAY" + one + two.substr(0, 40), SOURCE_OK, 2},
        {"zone 2400", "SHORTWAY" + one + cty_record("X", "1.00 1.00 2400"), SOURCE_BAD_RECORD, 1},
        {"zone -100", "SHORTWAY" + cty_record("X", "1.00 1.00 -100"), SOURCE_BAD_RECORD, 0},
        {"zone 2359", "SHORTWAY" + cty_record("X", "1.00 1.00 2359"), SOURCE_OK, 1},
        {"zone missing", "SHORTWAY" + cty_record("X", "1.00 1.00"), SOURCE_BAD_RECORD, 0},
        {"numbers missing", "SHORTWAY" + cty_record("X", "") + one, SOURCE_BAD_RECORD, 0},
        {"letters for numbers", "SHORTWAY" + one + cty_record("X", "east north 0"), SOURCE_BAD_RECORD, 1},
        {"nan", "SHORTWAY" + cty_record("X", "nan 1.00 0"), SOURCE_BAD_RECORD, 0},
        {"infinity", "SHORTWAY" + cty_record("X", "1.00 -inf 0"), SOURCE_BAD_RECORD, 0},
        {"huge longitude", "SHORTWAY" + cty_record("X", "1e30 1.00 0"), SOURCE_BAD_RECORD, 0},
        {"latitude past the pole", "SHORTWAY" + cty_record("X", "1.00 90.30 0"), SOURCE_BAD_RECORD, 0},
        {"both poles and the Dateline", "SHORTWAY" + cty_record("N", "-180.00 90.00 0") +
                                           cty_record("S", "180.00 -90.00 0"),
         SOURCE_OK, 2},
        {"zone too large for an int", "SHORTWAY" + cty_record("X", "1.00 1.00 99999999999999999999"),
         SOURCE_BAD_RECORD, 0},
        {"250 records", cty_text(250), SOURCE_OK, 190},
        {"250 CR LF records", cty_text(250, "\r\n"), SOURCE_OK, 190},
        {"binary noise after the signature", "SHORTWAY" + std::string(300, '\xFF'), SOURCE_BAD_RECORD, 0},
    };
    // A record cut at 14 characters holds only the name, a blank and one digit, so it is dropped
    // without error. Cut at 40 characters it has all three numbers and is kept. Beyond 190 records
    // the rest are dropped rather than reported.
    for (const Case& c : cases) {
        Parsed p = parse_bytes(c.bytes);
        EXPECT_EQ(p.result, c.result) << c.what;
        // The index counts the good records before the bad one: 1 when London comes first, 0
        // otherwise.
        if (c.result == SOURCE_BAD_RECORD) EXPECT_EQ(p.bad, c.count) << c.what;
        else EXPECT_EQ(p.count, c.count) << c.what;
    }
}

TEST(CtyParse, FieldsAreTakenByPosition) {
    std::string name = "Z\x81rich\x01\tCity";   // code page 437 and two control characters
    Parsed p = parse_bytes("SHORTWAY" + cty_record(name, "8.32 47.22 100", "Bahnhofstrasse \xE1", "Switzerland") +
                           cty_record("London", "-0.05 51.32 0", "", "UK England", "\r\n"));
    ASSERT_EQ(p.result, SOURCE_OK);
    ASSERT_EQ(p.count, 2);
    const CityRecord& z = p.records.records[0];
    // The two control characters each become one blank, so the name stays 12 bytes; the byte above
    // 127 is kept.
    EXPECT_EQ(field(z.name, 12), "Z\x81rich  City");
    // The first number is the longitude. Values are kept as stored degrees.minutes; parsing does
    // not convert them.
    EXPECT_FLOAT_EQ(z.longitude, 8.32f);
    EXPECT_FLOAT_EQ(z.latitude, 47.22f);
    EXPECT_EQ(z.zone_time, 100);
    // The 16-byte description is padded with blanks to 55.
    EXPECT_EQ(field(z.description, 55), "Bahnhofstrasse \xE1" + std::string(55 - 16, ' '));
    EXPECT_EQ(field(z.nation, 12), "Switzerland ");
    EXPECT_EQ(field(p.records.records[1].name, 12), "London      ");
    EXPECT_EQ(field(p.records.records[1].nation, 12), "UK England  ");
}

TEST(CtyParse, ReaderKeepsAtMostTheRoomItHas) {
    std::string big = cty_text(190) + std::string(100000, 'x');
    static char text[CTY_TEXT_MAX];
    FILE* f = fmemopen((void*)big.data(), big.size(), "rb");
    // Input longer than the room returns exactly the room's size.
    EXPECT_EQ(read_source_text(f, text, CTY_TEXT_MAX), CTY_TEXT_MAX);
    std::fclose(f);
    // a lone CR is kept; CR LF becomes LF; Ctrl-Z ends the text; the room
    // counts characters kept, so a CR LF at its end still becomes LF
    struct Case {
        std::string bytes;
        int room;
        std::string kept;
    };
    const Case cases[] = {
        {"A\rB\r\nC\r", CTY_TEXT_MAX, "A\rB\nC\r"},
        {"\r\r\n\x1a\r\n", CTY_TEXT_MAX, "\r\n"},
        {"A\r\x1a", CTY_TEXT_MAX, "A\r"},
        {"", CTY_TEXT_MAX, ""},
        {"AB\r\nC", 3, "AB\n"},
        {"AB\r\nC", 2, "AB"},
        {"\r\n\r\n\r\n\r\n", 4, "\n\n\n\n"},
        {"\r\r\r\n", 3, "\r\r\n"},
        {"\r\r\r\r", 2, "\r\r"},
        {"ABC", 0, ""},
    };
    // With room 3, "AB" CR LF "C" keeps "AB" and the LF made from CR LF; with room 2 the CR LF is
    // never reached, and with room 0 nothing is kept.
    for (const Case& c : cases) {
        std::string bytes = c.bytes;
        f = fmemopen((void*)bytes.data(), bytes.size(), "rb");
        ASSERT_NE(f, nullptr);
        int n = read_source_text(f, text, c.room);
        std::fclose(f);
        EXPECT_EQ(std::string(text, (size_t)n), c.kept) << testing::PrintToString(c.bytes) << " in " << c.room;
    }
}

TEST(CtyParse, TopTenNameReplacesTheLastThreeCharacters) {
    char out[32];
    for (auto [from, to] : {std::pair{"SEAPORT.CTY", "SEAPORT.t10"}, {"seaport.cty", "seaport.t10"},
                            {"ab", "t10"}, {"A.B", "t10"}}) {
        // The last three characters become t10, whatever they were. A name of three characters or
        // fewer, such as "ab" or "A.B", yields just "t10".
        topten_name_for(from, out, sizeof out);
        EXPECT_STREQ(out, to) << from;
    }
}

TEST(CtyLoader, StartupFormInstallsTheFile) {
    ScratchDirectory dir;
    std::string text = "SHORTWAY" + cty_record("London", "-0.05 51.32 0", "LC UK; Tower", "UK England");
    for (int i = 1; i < 12; i++) text += cty_record("Town" + std::to_string(i), "10.30 20.15 100");
    dir.write("seaport.cty", text);
    start_text_screen();
    install_builtin_cities(0);
    std::strcpy(city_set.cty_file_name, "SEAPORT.CTY");   // letter case as DOS ignores it
    city_entry(3).label_place = 9;
    selection_state.window_city = 40;
    // The return value is the number of cities loaded, and the outcome is LOAD_READ.
    EXPECT_EQ(load_city_file(LOAD_AT_STARTUP), 12);
    EXPECT_EQ(last_load_outcome(), LOAD_READ);
    EXPECT_EQ(city_table.count, 12);
    // page_step works out as count / 10 rounded up: 12 cities give 2, and 190 give 19 in
    // LargeFileIsCutAt190.
    EXPECT_EQ(city_table.page_step, 2);
    EXPECT_EQ(city_table.described_count, 1);
    EXPECT_EQ(city_set.using_builtin_cities, 0);
    // Loading resets the window city and clears label places, as install does.
    EXPECT_EQ(selection_state.window_city, 0);
    EXPECT_EQ(city_table.dots_stale, 1);
    EXPECT_EQ(city_entry(3).label_place, 0);
    // the names as they are on disk
    EXPECT_STREQ(city_set.cty_file_name, "seaport.cty");
    EXPECT_STREQ(city_set.set_name, "seaport.cty");
    EXPECT_STREQ(city_set.topten_file_name, "seaport.t10");
    EXPECT_FALSE(std::filesystem::exists("seaport.t10"));   // start-up reads it later
    // Coordinates are converted after loading: 51.32 becomes 51.5334 and -0.05 becomes -0.0834.
    EXPECT_NEAR(city_entry(0).latitude, 51.5334, 6e-5);
    EXPECT_NEAR(city_entry(0).longitude, -0.0834, 6e-5);
    EXPECT_EQ(field(city_entry(0).nation, 12), "UK England  ");
    // The load writes its wait message and a text line to the text screen.
    EXPECT_EQ(screen_text(24, 34, 14), "Please Standby");
    EXPECT_EQ(screen_text(20, 14, 20), "  A great circle is ");
}

// One set, one Top Ten file, however the set was named: typed in another
// letter case, chosen with F2 (stem and ".cty"), or with its folder.
TEST(CtyLoader, TopTenFileIsNamedAfterTheFileOnDisk) {
    ScratchDirectory dir;
    dir.write("WORLD.CTY", cty_text(6));
    std::filesystem::create_directory("maps");
    dir.write("maps/World.cty", cty_text(6));
    // The stored Top Ten name takes the letter case of the file found on disk, keeps the folder as
    // a prefix, and replaces only the last three characters with t10.
    struct Case {
        const char* folder;
        const char* name;
        const char* topten;
    } cases[] = {
        {"", "world.CTY", "WORLD.t10"},
        {"", "WORLD.cty", "WORLD.t10"},
        {"maps/", "WORLD.CTY", "maps/World.t10"},
    };
    for (const Case& c : cases) {
        start_text_screen();
        std::strcpy(city_set.cty_file_dir, c.folder);
        std::strcpy(city_set.cty_file_name, c.name);
        EXPECT_EQ(load_city_file(LOAD_AT_STARTUP), 6) << c.name;
        EXPECT_STREQ(city_set.topten_file_name, c.topten) << c.name;
    }
    // Clears the folder so that later loads look in the current directory.
    city_set.cty_file_dir[0] = 0;
}

TEST(CtyLoader, PlainTextModeSimplifiesEverySetLoaded) {
    ScratchDirectory dir;
    // substr(8) drops the second SHORTWAY, so five generated records follow the first.
    dir.write("ACCENT.CTY", "SHORTWAY" + cty_record("Z\x81rich", "8.32 47.22 100") + cty_text(5).substr(8));
    start_text_screen();
    // The mode is set only for this load and cleared right after, so the plain-letter name can
    // only have come from the load itself.
    city_set.plain_text_mode = 1;
    std::strcpy(city_set.cty_file_name, "ACCENT.CTY");
    EXPECT_EQ(load_city_file(LOAD_AT_STARTUP), 6);
    city_set.plain_text_mode = 0;
    EXPECT_EQ(field(city_entry(0).name, 12), "Zurich      ");
}

TEST(CtyLoader, LargeFileIsCutAt190) {
    ScratchDirectory dir;
    // 250 CR LF records are cut to the 190 that the table takes.
    dir.write("BIG.CTY", cty_text(250, "\r\n"));
    start_text_screen();
    std::strcpy(city_set.cty_file_name, "BIG.CTY");
    EXPECT_EQ(load_city_file(LOAD_AT_STARTUP), 190);
    EXPECT_EQ(city_table.page_step, 19);
    EXPECT_EQ(field(city_entry(189).name, 12), "City189     ");
}

TEST(CtyLoader, StartupFailuresFallBackToTheBuiltInSet) {
    ScratchDirectory dir;
    // SHORTCUT is not the signature, so this file gives LOAD_BAD_SIGNATURE.
    dir.write("WRONG.CTY", "SHORTCUT" + cty_record("X", "1.00 1.00 0"));
    // there, but not a file that can be read; a pipe must not block
    std::filesystem::create_directory("FOLDER.CTY");
    ASSERT_EQ(mkfifo("PIPE.CTY", 0644), 0);
    // A directory and a FIFO both report LOAD_NOT_FOUND, but with an "Unreadable" message rather
    // than "Not Found".
    struct Case {
        const char* name;
        int outcome;
        int message_col;
        const char* message;
    } cases[] = {
        {"MISSING.CTY", LOAD_NOT_FOUND, 25, " *** Not Found: MISSING.CTY  *** "},
        {"wrong.cty", LOAD_BAD_SIGNATURE, 25, "*** Format error: WRONG.CTY ***"},
        {"FOLDER.CTY", LOAD_NOT_FOUND, 25, " *** Unreadable: FOLDER.CTY   *** "},
        {"pipe.cty", LOAD_NOT_FOUND, 25, " *** Unreadable: pipe.cty     *** "},
    };
    for (const Case& c : cases) {
        start_text_screen();
        // count 7 and a cleared flag beforehand show that the fallback refilled the table with the
        // 150 built-in cities.
        city_table.count = 7;
        city_set.using_builtin_cities = 0;
        std::strcpy(city_set.cty_file_name, c.name);
        // Every failure here returns -1 and installs the built-in set with its announcement.
        EXPECT_EQ(load_city_file(LOAD_AT_STARTUP), -1) << c.name;
        EXPECT_EQ(last_load_outcome(), c.outcome) << c.name;
        EXPECT_EQ(city_table.count, 150) << c.name;
        EXPECT_EQ(city_set.using_builtin_cities, 1) << c.name;
        EXPECT_STREQ(city_set.topten_file_name, "default.t10") << c.name;
        EXPECT_EQ(screen_text(23, c.message_col, (int)std::strlen(c.message)), c.message) << c.name;
        EXPECT_EQ(screen_text(20, 33, 15), "Using program's") << c.name;
        EXPECT_EQ(screen_text(21, 33, 14), " default data.") << c.name;
    }
}

// Without permission to read it (root reads any file).
TEST(CtyLoader, UnreadableFileIsSaidSo) {
    if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
    ScratchDirectory dir;
    dir.write("EUROPE.CTY", cty_text(6));
    // Mode 0 takes away every permission, so opening the file fails.
    ASSERT_EQ(chmod("EUROPE.CTY", 0), 0);
    start_text_screen();
    std::strcpy(city_set.cty_file_name, "EUROPE.CTY");
    EXPECT_EQ(load_city_file(LOAD_AT_STARTUP), -1);
    EXPECT_EQ(screen_text(23, 25, 34), " *** Unreadable: EUROPE.CTY   *** ");
}

TEST(CtyLoader, NoNameDoesNothing) {
    start_text_screen();
    city_table.count = 7;
    // An empty name returns -1 with LOAD_NO_NAME and leaves the table and the screen untouched;
    // unlike the failures above, there is no fallback.
    city_set.cty_file_name[0] = 0;
    EXPECT_EQ(load_city_file(LOAD_AT_STARTUP), -1);
    EXPECT_EQ(last_load_outcome(), LOAD_NO_NAME);
    EXPECT_EQ(city_table.count, 7);
    EXPECT_EQ(screen_text(23, 25, 10), std::string(10, ' '));
}

TEST(CtyLoader, SignatureAloneGivesNoCities) {
    ScratchDirectory dir;
    // A signature in mixed case with CR LF and no records loads 0 cities, not -1.
    dir.write("EMPTY.CTY", "ShortWay\r\n");
    start_text_screen();
    std::strcpy(city_set.cty_file_name, "EMPTY.CTY");
    EXPECT_EQ(load_city_file(LOAD_AT_STARTUP), 0);
}

TEST(CtyLoaderDeathTest, ZoneOutOfRangeEndsTheProgram) {
    // The threadsafe style re-runs the test binary for the death test, so the child process starts
    // in a fresh state.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ScratchDirectory dir;
    dir.write("ZONE.CTY", "SHORTWAY" + cty_record("A", "1.00 1.00 100") + cty_record("B", "1.00 1.00 2400"));
    start_text_screen();
    std::strcpy(city_set.cty_file_name, "ZONE.CTY");
    // At startup, a zone out of range ends the program with exit code 1 instead of falling back.
    EXPECT_EXIT(load_city_file(LOAD_AT_STARTUP), testing::ExitedWithCode(1), "");
}
