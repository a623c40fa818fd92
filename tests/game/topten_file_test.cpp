// The Top Ten file: created when missing, written byte for byte, read
// back, never trusted when damaged, and read only when it is a plain file.
#include <sys/stat.h>

#include <cmath>
#include <vector>

#include "topten_fixture.h"
#include "state/city_set.h"

namespace {

class TopTenFile : public TopTenTest {};

TEST_F(TopTenFile, MissingFileIsCreatedAndEmptySlotsAreWrittenAs999) {
    topten_load();
    EXPECT_EQ(topten_table.file_state, TOPTEN_FILE_READ);
    for (int i = 0; i < TOPTEN_ENTRIES; i++) EXPECT_EQ(topten_table.topten_time[i], TOPTEN_EMPTY_TIME);
    std::string expected;
    for (int i = 0; i < 11; i++) expected += empty_record();
    EXPECT_EQ(slurp(file), expected);

    // read back: 999.9 everywhere, and the panel shows none of them
    topten_load();
    for (int i = 0; i < TOPTEN_ENTRIES; i++) EXPECT_FLOAT_EQ(topten_table.topten_time[i], 999.9f);
}

TEST_F(TopTenFile, EntriesAreWrittenInPlaceAndReadBack) {
    topten_load();
    game(2345, 0, "Ted");
    game(3000, 1, "Ann");
    // every entry rewrites the whole file
    std::string bytes = slurp(file);
    ASSERT_EQ(bytes.size(), 473u);
    EXPECT_EQ(bytes.substr(0, 43), record("23.45 Ted                    12/16/94 -N"));
    EXPECT_EQ(bytes.substr(43, 43), empty_record());
    EXPECT_EQ(bytes.substr(430, 43), record("30.00 Ann                    12/16/94 -N"));

    topten_load();
    EXPECT_FLOAT_EQ(topten_table.topten_time[0], 23.45f);
    EXPECT_FLOAT_EQ(topten_table.topten_time[1], 999.9f);
    EXPECT_FLOAT_EQ(topten_table.topten_time[10], 30.0f);
    EXPECT_STREQ(topten_table.records[0].text, "23.45 Ted                    12/16/94 -N");
    EXPECT_STREQ(topten_table.records[10].text, "30.00 Ann                    12/16/94 -N");
    // saving again gives the same bytes
    EXPECT_TRUE(topten_save());
    EXPECT_EQ(slurp(file), bytes);
}

TEST_F(TopTenFile, ShortCorruptAndHostileFilesLoadSafely) {
    struct Case {
        const char* what;
        std::string bytes;
        float first;      // expected time of slot 0; -1 any
        int filled;       // slots with a time below 9999
    };
    std::string ten_a(43, 'A');
    std::string no_nul = "7.50" + std::string(39, 'x');
    std::string many;
    for (int i = 0; i < 20; i++) many += record(std::to_string(10 + i) + ".00 P");
    std::string binary;
    for (int i = 0; i < 600; i++) binary.push_back((char)(i * 37 + 11));
    const Case cases[] = {
        {"empty file", "", TOPTEN_EMPTY_TIME, 0},
        {"one short record", "12.5 Bo", 12.5f, 1},
        {"one record and a torn one", record("11.00 X") + "13.0", 11.0f, 2},
        {"text without a number", record("hello"), TOPTEN_EMPTY_TIME, 0},
        {"all letters, no NUL", ten_a + ten_a, TOPTEN_EMPTY_TIME, 0},
        {"a number and no NUL", no_nul + no_nul, 7.5f, 2},
        {"not a number", record("nan N"), TOPTEN_EMPTY_TIME, 0},
        {"infinite", record("inf N"), TOPTEN_EMPTY_TIME, 0},
        {"negative", record("-3.00 N"), TOPTEN_EMPTY_TIME, 0},
        {"huge", record("1e30 N"), TOPTEN_EMPTY_TIME, 0},
        {"more than eleven records", many, 10.0f, 11},
        {"binary junk", binary, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write_file(file, c.bytes);
        topten_load();
        ASSERT_EQ(topten_table.file_state, TOPTEN_FILE_READ);
        int filled = 0;
        for (int i = 0; i < TOPTEN_ENTRIES; i++) {
            const TopTenRecord& r = topten_table.records[i];
            EXPECT_EQ(r.text[42], 0);
            EXPECT_LE(std::strlen(r.text), 42u);
            float t = topten_table.topten_time[i];
            EXPECT_TRUE(std::isfinite(t) && t >= 0 && t <= TOPTEN_EMPTY_TIME);
            filled += t < TOPTEN_EMPTY_TIME;
        }
        if (c.first >= 0) {
            EXPECT_FLOAT_EQ(topten_table.topten_time[0], c.first);
        }
        if (c.filled >= 0) {
            EXPECT_EQ(filled, c.filled);
        }
        // the table is written back whole, whatever came in
        EXPECT_TRUE(topten_save());
        EXPECT_EQ(slurp(file).size(), 473u);
    }
    // a long text without a NUL keeps only 42 characters
    write_file(file, no_nul);
    topten_load();
    EXPECT_EQ(std::string(topten_table.records[0].text), no_nul.substr(0, 42));
}

TEST_F(TopTenFile, UnusableFileKeepsTheTableInMemoryAndSaysSoOnce) {
    graphics_screen();
    std::snprintf(city_set.topten_file_name, sizeof city_set.topten_file_name, "%s", "no_dir/x.t10");
    // one message, one key: the next failing saves are silent
    run_script("wait 0.5\nexpect text 30 2 \"*** Scores cannot be saved: no_dir/x.t10 ***\"\nkey x\n");
    topten_load();
    finish_script();
    game(2000, 0);
    EXPECT_EQ(topten_table.topten_newest, 0);
    EXPECT_FLOAT_EQ(topten_table.topten_time[0], 20.0f);
    EXPECT_FALSE(topten_save());
    EXPECT_FALSE(dos_file_exists("no_dir/x.t10"));
}

TEST_F(TopTenFile, OnlyAPlainFileIsReadOrReplaced) {
    // a pipe of that name would block the start; a folder reads as nothing
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    topten_load();
    EXPECT_EQ(topten_table.file_state, TOPTEN_FILE_UNUSABLE);
    EXPECT_FALSE(topten_save());
    struct stat st;
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    std::remove(file.c_str());
}

TEST_F(TopTenFile, ClosingASetWritesBackOnlyATouchedTable) {
    // untouched since start-up: the file is left as it is
    write_file(file, "junk");
    topten_load();
    topten_close_set();
    EXPECT_EQ(slurp(file), "junk");

    // touched (an entry attempt, even one that made no entry): written back
    topten_load();
    game(1500, 3);
    EXPECT_EQ(topten_table.topten_newest, TOPTEN_NEWEST_NONE);
    topten_close_set();
    EXPECT_EQ(slurp(file).size(), 473u);
}

}  // namespace
