#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "cities/cty_files.h"
#include "loader_fixture.h"

TEST(CtyFiles, StemStopsAtTheFirstSeparatorOrHighByte) {
    struct Case {
        const char* file;
        int length;
        const char* stem;
    } cases[] = {
        {"SEAPORT.CTY", 7, "SEAPORT"}, {"SEA-PORT.CTY", 3, "SEA"},  {"my set.cty", 2, "my"},
        {"Z\x81rich.cty", 1, "Z"},     {"ABCDEFGH.CTY", 8, "ABCDEFGH"},
        {"ABCDEFGHI.CTY", -1, ""},     {"-x.cty", -1, ""},         {".cty", -1, ""},
    };
    for (const Case& c : cases) {
        char stem[CTY_STEM_LENGTH + 1] = "";
        EXPECT_EQ(city_source_stem(c.file, stem), c.length) << c.file;
        if (c.length > 0) EXPECT_STREQ(stem, c.stem) << c.file;
    }
}

TEST(CtyFiles, ListsPlainCtyFilesSortedAndAtMostThirty) {
    ScratchDirectory dir;
    for (const char* name : {"seaport.CTY", "Alpha.cty", "SEA-PORT.CTY", "notes.txt", "cty", "x.cty.bak",
                             ".hidden.cty", "longername.cty"})
        dir.write(name, "SHORTWAY");
    std::filesystem::create_directory("FOLDER.CTY");
    char stems[CTY_LIST_MAX][CTY_STEM_LENGTH + 1];
    int n = find_city_sources(stems);
    ASSERT_EQ(n, 3);
    EXPECT_STREQ(stems[0], "Alpha");
    EXPECT_STREQ(stems[1], "SEA");
    EXPECT_STREQ(stems[2], "seaport");

    for (int i = 0; i < 40; i++) {
        char name[32];
        std::snprintf(name, sizeof name, "S%02d.CTY", 39 - i);
        dir.write(name, "SHORTWAY");
    }
    n = find_city_sources(stems);
    ASSERT_EQ(n, CTY_LIST_MAX);
    EXPECT_STREQ(stems[0], "Alpha");
    EXPECT_STREQ(stems[1], "S00");
    EXPECT_STREQ(stems[29], "S28");
}

TEST(CtyFiles, OpensANameInAnyLetterCase) {
    ScratchDirectory dir;
    dir.write("SeaPort.CTY", "SHORTWAY");
    for (const char* name : {"SeaPort.CTY", "SEAPORT.cty", "seaport.cty"}) {
        FILE* f = open_city_source(name);
        EXPECT_NE(f, nullptr) << name;
        if (f) std::fclose(f);
    }
    EXPECT_EQ(open_city_source("SEAPORTS.CTY"), nullptr);
    EXPECT_EQ(open_city_source(""), nullptr);
    std::filesystem::create_directory("dir.cty");
    EXPECT_EQ(open_city_source("DIR.CTY"), nullptr);
    EXPECT_EQ(open_city_source("dir.cty"), nullptr);
    ASSERT_EQ(mkfifo("pipe.cty", 0600), 0);
    EXPECT_EQ(open_city_source("pipe.cty"), nullptr);   // would block in fopen
}
