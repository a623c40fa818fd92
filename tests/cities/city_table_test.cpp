/*
 * Tests the built-in city table and the helpers that prepare it. install_builtin_cities fills 150
 * entries and resets the per-set state; with an argument of 1 it also announces the fallback on
 * the text screen. convert_degrees_minutes turns stored degrees.minutes into decimal degrees, and
 * description_length measures how much of a description counts. Installing twice in a row shows
 * that conversion is never applied to values already converted. Name, nation and description
 * fields are fixed width and padded with blanks, so comparisons copy exact lengths through field.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "state/builtin_cities.h"
#include "state/city_table.h"
#include "frame/platform/host_testing.h"
#include "frame/platform/vga.h"
#include "app/startup.h"
#include "state/city_set.h"

// Copies exactly n bytes, because the fixed-width fields are padded with blanks rather than
// terminated.
static std::string field(const char* p, int n) { return std::string(p, (size_t)n); }

TEST(BuiltinCities, InstallFillsTheTable) {
    // Each field gets a non-default value first, so the checks show that install resets it: the
    // built-in flag, the Top Ten name, label places inside the 150 and beyond them (entry 170),
    // and dots_stale.
    city_set.using_builtin_cities = 0;
    strcpy(city_set.topten_file_name, "other.t10");
    city_entry(5).label_place = 77;
    city_entry(170).label_place = 3;
    city_table.dots_stale = 0;
    install_builtin_cities(0);
    EXPECT_EQ(city_table.count, 150);
    EXPECT_EQ(city_table.described_count, 30);
    EXPECT_EQ(city_set.using_builtin_cities, 1);
    EXPECT_STREQ(city_set.topten_file_name, "default.t10");
    EXPECT_EQ(city_table.dots_stale, 1);
    EXPECT_EQ(city_entry(5).label_place, 0);
    EXPECT_EQ(city_entry(170).label_place, 0);

    // Names are 12 bytes padded with blanks, and bytes above 127 are kept as stored. zone_time
    // reads as hhmm, so 2030 is 20:30, and the range test below checks that the minutes stay under
    // 60.
    struct Expected {
        int index;
        const char* name;
        int zone;
    } names[] = {
        {0, "Addis Ababa ", 300},   {4, "Anchorage   ", 1500},  {41, "Dar es Sal'm", 300},
        {47, "D\x81sseldorf  ", 100}, {48, "Edmunton    ", 1700}, {89, "Montr\x82" "al    ", 1900},
        {108, "Qu\x82" "bec      ", 1900}, {112, "RiodeJaneiro", 2100}, {116, "St.JohnsNfld", 2030},
        {117, "St. Louis   ", 1800}, {137, "Tenerife,CIs", 0},    {143, "Ulaan Bataar", 800},
        {149, "Z\x81rich      ", 100},
    };
    for (const Expected& e : names) {
        EXPECT_EQ(field(city_entry(e.index).name, 12), e.name) << e.index;
        EXPECT_EQ(city_entry(e.index).zone_time, e.zone) << e.index;
    }
    // Entry 141's description fills all 55 bytes with no padding.
    EXPECT_EQ(field(city_entry(141).nation, 12), "Can Ontario ");
    EXPECT_EQ(field(city_entry(141).description, 55), "LC Canada; CN Twr (1815ft), Eaton Ctr, Tor'to Stock Exc");
    EXPECT_EQ(field(city_entry(54).nation, 12), "*Victoria   ");
    // A blank description goes with a blank nation, which DataIsWithinRange checks for every
    // entry.
    EXPECT_EQ(field(city_entry(0).description, 55), std::string(55, ' '));
}

TEST(BuiltinCities, CoordinatesAreConvertedOncePerInstallation) {
    struct Expected {
        int index;
        double latitude, longitude;
    } cases[] = {
        {0, 8.6668, 37.5001},      // Addis Ababa 8.40 37.30
        {4, 61.1667, -149.7001},   // Anchorage 61.10 -149.42
        {94, 40.7835, -73.9669},   // New York 40.47 -73.58
        {29, -33.9168, 18.3667},   // Cape Town -33.55 18.22
        {73, 51.5334, -0.08335},   // London 51.32 -0.05
        {109, -0.1667, -78.3334},  // Quito -0.10 -78.20
    };
    // Both rounds must give the same values. A second conversion would read 40.7835 as 40 degrees
    // and 78.35 minutes, giving about 41.306.
    for (int round = 0; round < 2; round++) {
        install_builtin_cities(0);
        for (const Expected& e : cases) {
            EXPECT_NEAR(city_entry(e.index).latitude, e.latitude, 6e-5) << e.index;
            EXPECT_NEAR(city_entry(e.index).longitude, e.longitude, 6e-5) << e.index;
        }
    }
}

TEST(BuiltinCities, DataIsWithinRange) {
    for (int i = 0; i < BUILTIN_CITY_COUNT; i++) {
        const BuiltinCity& c = builtin_cities[i];
        EXPECT_LE(strlen(c.name), 12u) << i;
        // zone_time must lie between 0 and 2359.
        EXPECT_GE(c.zone_time, 0) << i;
        EXPECT_LE(c.zone_time, 2359) << i;
        EXPECT_LT(c.zone_time % 100, 60) << i;
        for (float v : {c.latitude, c.longitude}) {
            // The fraction of a stored value holds minutes as hundredths, so 51.32 gives about
            // 0.32. It must stay under .60, and .5995 leaves room for float error.
            float minutes = (v < 0 ? -v : v) - (float)(int)(v < 0 ? -v : v);
            EXPECT_LT(minutes, 0.5995f) << i;
        }
        EXPECT_LE(c.latitude < 0 ? -c.latitude : c.latitude, 90.0f) << i;
        EXPECT_LE(c.longitude < 0 ? -c.longitude : c.longitude, 180.0f) << i;
    }
    // The nation is blank exactly where the description is.
    install_builtin_cities(0);
    // Exactly 30 entries have a description, the same number install reports in described_count.
    int noted = 0;
    for (int i = 0; i < city_table.count; i++) {
        bool nation = field(city_entry(i).nation, 12) != std::string(12, ' ');
        bool described = description_length(i) != 0;
        EXPECT_EQ(nation, described) << i;
        noted += described;
    }
    EXPECT_EQ(noted, 30);
}

TEST(CityTable, ConvertDegreesMinutes) {
    // The expected values equal degrees plus minutes × 0.01667, keeping the sign: 40.47 gives 40 +
    // 47 × 0.01667 = 40.7835, and 0.60 gives 1.0002, slightly above 1.
    struct Case {
        float stored;
        double converted;
    } cases[] = {
        {40.47f, 40.7835}, {-33.55f, -33.9168}, {0.60f, 1.0002}, {-0.05f, -0.08335}, {12.0f, 12.0}, {-180.0f, -180.0},
    };
    // With count 3, entry 3 lies outside the table, so conversion must leave its latitude
    // unchanged; it only covers indices below count.
    city_table.count = 3;
    for (const Case& c : cases) {
        city_entry(0).latitude = c.stored;
        // Negating the longitude checks that negative values convert by their magnitude and keep
        // their sign, for example -33.55 becomes -33.9168.
        city_entry(0).longitude = -c.stored;
        city_entry(3).latitude = c.stored;   // a point entry: left alone
        convert_degrees_minutes();
        EXPECT_NEAR(city_entry(0).latitude, c.converted, 6e-5) << c.stored;
        EXPECT_NEAR(city_entry(0).longitude, -c.converted, 6e-5) << c.stored;
        EXPECT_EQ(city_entry(3).latitude, c.stored);
    }
}

TEST(CityTable, DescriptionLength) {
    // The length is 55 minus the index of the first character that counts, and it is 0 when no
    // such character appears in the first 50 bytes. 10 blanks and "Grand Palace" give 55 - 10 =
    // 45; 50 blanks and "abcde" give 0; 49 blanks and "abcdef" give 6. Bytes above 127 are
    // skipped, so " x" after them starts at index 7, giving 48.
    struct Case {
        std::string text;
        int length;
    } cases[] = {
        {std::string(10, ' ') + "Grand Palace", 45},
        {"", 0},
        {std::string(50, ' ') + "abcde", 0},
        {std::string(49, ' ') + "abcdef", 6},
        {"C&LC", 55},
        {std::string(3, ' ') + "\x81\x82\xF8" + " x", 48},   // codes above 127 are not printable here
        {std::string(2, ' ') + "\x7F", 53},
    };
    city_table.count = 1;
    for (const Case& c : cases) {
        set_padded_field(city_entry(0).description, DESCRIPTION_LENGTH, c.text.c_str());
        EXPECT_EQ(description_length(0), c.length) << '"' << c.text << '"';
    }
    // Only entry 0 is in the table, and it still holds the last case (length 53), so one city
    // counts as described.
    count_described_cities();
    EXPECT_EQ(city_table.described_count, 1);
}

TEST(BuiltinCities, FallbackInstallationIsAnnounced) {
    platform_reset();
    install_builtin_cities(1);
    EXPECT_EQ(city_table.count, 150);
    const uint8_t* text = vga_text_memory();
    auto line = [&](int row, int col, int n) {
        std::string s;
        // Text memory holds two bytes per cell, character then attribute, with 80 cells per row;
        // row and column are counted from 1.
        for (int i = 0; i < n; i++) s += (char)text[((row - 1) * 80 + col - 1 + i) * 2];
        return s;
    };
    EXPECT_EQ(line(20, 33, 15), "Using program's");
    EXPECT_EQ(line(21, 33, 14), " default data.");
    // The attribute byte of the announcement is 6 + 16 × 4 = 70, foreground 6 on background 4 in
    // the text-mode attribute layout.
    EXPECT_EQ(text[((20 - 1) * 80 + 32) * 2 + 1], 6 + 16 * 4);
}
