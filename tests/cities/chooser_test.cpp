/*
 * Tests the city-file helpers. city_source_stem turns a file name into the stem the chooser lists,
 * or returns -1. find_city_sources lists the stems of .CTY files found. open_city_source opens a
 * name in any letter case and reports the path it matched. The listing and opening tests write
 * files through a ScratchDirectory and create folders and a FIFO by relative path.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "cities/cty_files.h"
#include "loader_fixture.h"

// Accepted names give the stem length and the stem, with the extension matched in either case. The
// stems that pass here are up to eight letters, digits or hyphens. Names with bytes above 127, a
// space, nine characters, an empty or dot-led stem, or another extension all return -1.
TEST(CtyFiles, ListedNameIsTheWholeNameBeforeTheExtension) {
    struct Case {
        const char* file;
        int length;
        const char* stem;
    } cases[] = {
        {"SEAPORT.CTY", 7, "SEAPORT"},   {"SEA-PORT.CTY", 8, "SEA-PORT"}, {"ABCDEFGH.cty", 8, "ABCDEFGH"},
        // names that could not be chosen by what the list shows
        {"Z\xC3\xBCrich.CTY", -1, ""}, {"Z\x81rich.cty", -1, ""},      {"my set.cty", -1, ""},
        {"ABCDEFGHI.CTY", -1, ""},       {".cty", -1, ""},               {".hidden.cty", -1, ""},
        {"notes.txt", -1, ""},
    };
    for (const Case& c : cases) {
        char stem[CTY_STEM_LENGTH + 1] = "";
        EXPECT_EQ(city_source_stem(c.file, stem), c.length) << c.file;
        // The stem is compared only for accepted names, since a rejected name promises nothing
        // about the buffer.
        if (c.length > 0) EXPECT_STREQ(stem, c.stem) << c.file;
    }
}

TEST(CtyFiles, ListsPlainCtyFilesSortedAndAtMostThirty) {
    ScratchDirectory dir;
    for (const char* name : {"seaport.CTY", "Alpha.cty", "SEA-PORT.CTY", "notes.txt", "cty", "x.cty.bak",
                             ".hidden.cty", "longername.cty", "Z\xC3\xBCrich.CTY"})
        dir.write(name, "SHORTWAY");
    std::filesystem::create_directory("FOLDER.CTY");
    char stems[CTY_LIST_MAX][CTY_STEM_LENGTH + 1];
    int n = find_city_sources(stems);
    // Only three of the nine files qualify. The sub-directory FOLDER.CTY, the ten-letter stem and
    // the non-.cty names are all left out.
    ASSERT_EQ(n, 3);
    EXPECT_STREQ(stems[0], "Alpha");
    EXPECT_STREQ(stems[1], "SEA-PORT");
    EXPECT_STREQ(stems[2], "seaport");

    for (int i = 0; i < 40; i++) {
        char name[32];
        // The names are written from S39 down to S00, so the order checked below comes from the
        // sort, not from creation order.
        std::snprintf(name, sizeof name, "S%02d.CTY", 39 - i);
        dir.write(name, "SHORTWAY");
    }
    n = find_city_sources(stems);
    // Forty-three stems qualify but only CTY_LIST_MAX are kept, the first ones in sorted order.
    // Alpha and S00..S28 fill the thirty places, and S29..S39, SEA-PORT and seaport are dropped.
    ASSERT_EQ(n, CTY_LIST_MAX);
    EXPECT_STREQ(stems[0], "Alpha");
    EXPECT_STREQ(stems[1], "S00");
    EXPECT_STREQ(stems[29], "S28");
}

TEST(CtyFiles, OpensANameInAnyLetterCaseAndSaysWhichFile) {
    ScratchDirectory dir;
    dir.write("SeaPort.CTY", "SHORTWAY");
    std::filesystem::create_directory("maps");
    dir.write("maps/World.cty", "SHORTWAY");
    struct Case {
        const char* name;
        const char* found;   // null: not opened
    } cases[] = {
        {"SeaPort.CTY", "SeaPort.CTY"}, {"SEAPORT.cty", "SeaPort.CTY"}, {"seaport.cty", "SeaPort.CTY"},
        {"maps/WORLD.CTY", "maps/World.cty"}, {"./maps/world.cty", "./maps/World.cty"},
        {"SEAPORTS.CTY", nullptr}, {"", nullptr}, {"maps/", nullptr}, {"nowhere/SeaPort.CTY", nullptr},
    };
    for (const Case& c : cases) {
        char found[64] = "";
        FILE* f = open_city_source(c.name, found, sizeof found);
        EXPECT_EQ(f != nullptr, c.found != nullptr) << c.name;
        if (f) std::fclose(f);
        if (c.found) EXPECT_STREQ(found, c.found) << c.name;
    }
    char found[64];
    std::filesystem::create_directory("dir.cty");
    // A directory ending in .cty is not opened, whichever case is used to name it.
    EXPECT_EQ(open_city_source("DIR.CTY", found, sizeof found), nullptr);
    EXPECT_EQ(open_city_source("dir.cty", found, sizeof found), nullptr);
    // The FIFO has to be refused without calling fopen on it, since opening a FIFO that has no
    // writer blocks.
    ASSERT_EQ(mkfifo("pipe.cty", 0600), 0);
    EXPECT_EQ(open_city_source("pipe.cty", found, sizeof found), nullptr);   // would block in fopen
}
