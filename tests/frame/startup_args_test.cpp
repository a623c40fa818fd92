// The command line: TEXT, signature switches, city file names.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <cstdio>
#include <cstring>
#include <string>

#include "state/city_table.h"
#include "frame/platform/host_testing.h"
#include "app/startup.h"
#include "state/city_set.h"

namespace {

// The arguments are copied into static 64-byte buffers because parse_command_line takes char*.
// City state is reset first, so each call starts with the built-in set, no file name and no cities
// installed.
int parse(std::initializer_list<const char*> args) {
    static char storage[4][64];
    char* argv[4];
    int argc = 0;
    for (const char* a : args) {
        std::snprintf(storage[argc], sizeof storage[argc], "%s", a);
        argv[argc] = storage[argc];
        argc++;
    }
    city_set.cty_file_name[0] = 0;
    city_set.cty_file_dir[0] = 0;
    city_set.city_name_too_long = 0;
    city_set.using_builtin_cities = 1;
    city_table.count = 0;
    return parse_command_line(argc, argv);
}

// Missing, extra, "-" and "/x" arguments keep the 150 built-in cities. A bare name gets ".CTY"
// added, while a name with a dot keeps its own ending. Twelve characters are accepted and thirteen
// refused, and "*" returns 1 with nothing installed.
TEST(CommandLine, ArgumentsAndOutcomes) {
    platform_reset();
    struct Case {
        std::initializer_list<const char*> args;
        int result;
        int builtin;          // city_set.using_builtin_cities afterwards
        const char* name;     // city_set.cty_file_name afterwards
        int installed;        // city_table.count afterwards
    } cases[] = {
        {{"shortway"}, 0, 1, "", 150},
        {{"shortway", "a", "b"}, 0, 1, "", 150},
        {{"shortway", "-"}, 0, 1, "", 150},
        {{"shortway", "/x"}, 0, 1, "", 150},
        {{"shortway", "TEXTS"}, 0, 0, "TEXTS.CTY", 0},
        {{"shortway", "europe"}, 0, 0, "europe.CTY", 0},
        {{"shortway", "asia.dat"}, 0, 0, "asia.dat", 0},
        {{"shortway", "abcdefghijkl"}, 0, 0, "abcdefghijkl.CTY", 0},
        // a name too long to keep: said so, and the built-in set
        {{"shortway", "abcdefghijklm"}, 0, 1, "", 150},
        {{"shortway", "../maps/abcdefghijklm"}, 0, 1, "", 150},
        // a path: the folder for opening, the last part as the name
        {{"shortway", "../maps/SEAPORT"}, 0, 0, "SEAPORT.CTY", 0},
        {{"shortway", "./maps.v2/asia"}, 0, 0, "asia.CTY", 0},
        {{"shortway", "*"}, 1, 1, "", 0},
        {{"shortway", "*@"}, 1, 1, "", 0},
        {{"shortway", "ab"}, 0, 0, "ab.CTY", 0},
    };
    for (const Case& c : cases) {
        std::string line;
        // The arguments are joined into one command line for SCOPED_TRACE, so a failing case names
        // its input.
        for (const char* a : c.args) line += std::string(" ") + a;
        SCOPED_TRACE("command line:" + line);
        EXPECT_EQ(parse(c.args), c.result);
        EXPECT_EQ(city_set.using_builtin_cities, c.builtin);
        EXPECT_STREQ(city_set.cty_file_name, c.name);
        EXPECT_EQ(city_table.count, c.installed);
    }
    // These checks cover the fields the table leaves out: a path's folder keeps its trailing
    // slash, and only the refused 13-character name sets city_name_too_long.
    parse({"shortway", "../maps/SEAPORT"});
    EXPECT_STREQ(city_set.cty_file_dir, "../maps/");
    EXPECT_EQ(city_set.city_name_too_long, 0);
    parse({"shortway", "abcdefghijklm"});
    EXPECT_STREQ(city_set.cty_file_dir, "");
    EXPECT_EQ(city_set.city_name_too_long, 1);
}

TEST(CommandLine, TextInAnyCaseCreatesTheMarkerFile) {
    platform_reset();
    for (const char* arg : {"TEXT", "text", "tExT"}) {
        // The file is removed before each spelling, so finding it empty afterwards proves this
        // parse created it.
        std::remove("SHORTWAY.TXT");
        EXPECT_EQ(parse({"shortway", arg}), 1);
        FILE* f = std::fopen("SHORTWAY.TXT", "rb");
        ASSERT_NE(f, nullptr) << arg;
        EXPECT_EQ(std::fgetc(f), EOF);
        std::fclose(f);
    }
    std::remove("SHORTWAY.TXT");
    // a folder of that name: nothing created, and the status says so
    ASSERT_EQ(mkdir("SHORTWAY.TXT", 0755), 0);
    EXPECT_EQ(parse({"shortway", "TEXT"}), 2);
    EXPECT_TRUE(std::filesystem::is_directory("SHORTWAY.TXT"));
    rmdir("SHORTWAY.TXT");
}

TEST(CommandLine, SimplifiedNameCharacters) {
    struct Case {
        unsigned char in;
        char out;
    } cases[] = {{129, 'u'}, {163, 'u'}, {130, 'e'}, {138, 'e'}, {131, 'a'}, {160, 'a'}, {135, 'c'}, {161, 'i'},
                 {147, 'o'}, {162, 'o'}, {152, 'y'}, {164, 'n'}, {128, (char)128}, {165, '_'}, {255, '_'}, {'A', 'A'}};
    // The expected outputs show high bytes mapped to a plain lowercase letter or '_'. Byte 128 and
    // ASCII letters come back unchanged.
    for (auto c : cases) EXPECT_EQ(simplify_name_char((char)c.in), c.out) << (int)c.in;
}

}  // namespace
