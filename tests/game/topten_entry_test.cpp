// Entering a Game's total: the slot it takes, ties, the one-fault entry,
// and the text of the record.
#include <vector>

#include "topten_fixture.h"

namespace {

class TopTenEntry : public TopTenTest {
protected:
    // Loads the top-ten table after the base set-up, so each test starts from the file that set-up
    // leaves.
    void SetUp() override {
        TopTenTest::SetUp();
        topten_load();
    }
    // Collects the times of slots 0 to 9 that hold an entry, in slot order; slot 10 is the
    // one-fault entry and is checked apart.
    static std::vector<float> no_fault_times() {
        std::vector<float> v;
        for (int i = 0; i < 10; i++)
            if (topten_table.topten_time[i] < TOPTEN_EMPTY_TIME) v.push_back(topten_table.topten_time[i]);
        return v;
    }
};

TEST_F(TopTenEntry, SlotsFollowTheTotalsAndFaults) {
    struct Game { int total, faults, newest; };
    struct Case {
        const char* what;
        std::vector<Game> games;
        std::vector<float> times;   // the no-fault list afterwards
        float one_fault;
    };
    std::vector<Game> ten;
    // Ten no-fault games from 20.00 s to 29.00 s, each worse than the last, so each goes in below
    // the others and its newest slot is its index.
    for (int i = 0; i < 10; i++) ten.push_back({2000 + 100 * i, 0, i});
    auto with = [&](std::vector<Game> more) {
        std::vector<Game> v = ten;
        v.insert(v.end(), more.begin(), more.end());
        return v;
    };
    // Each game lists its expected newest slot after entry: -1 for no entry, 10 for the one-fault
    // slot.
    const Case cases[] = {
        {"first game on a new set", {{2345, 0, 0}}, {23.45f}, TOPTEN_EMPTY_TIME},
        {"better goes above", {{3000, 0, 0}, {2500, 0, 0}}, {25.0f, 30.0f}, TOPTEN_EMPTY_TIME},
        {"worse goes below", {{2500, 0, 0}, {3000, 0, 1}}, {25.0f, 30.0f}, TOPTEN_EMPTY_TIME},
        {"a tie goes above the equal one", {{2500, 0, 0}, {3000, 0, 1}, {3000, 0, 1}},
         {25.0f, 30.0f, 30.0f}, TOPTEN_EMPTY_TIME},
        {"an eleventh worse total makes no entry", with({{3000, 0, -1}}),
         {20, 21, 22, 23, 24, 25, 26, 27, 28, 29}, TOPTEN_EMPTY_TIME},
        {"a tie with the tenth drops the old tenth", with({{2900, 0, 9}}),
         {20, 21, 22, 23, 24, 25, 26, 27, 28, 29}, TOPTEN_EMPTY_TIME},
        {"a better total drops the tenth", with({{1000, 0, 0}}),
         {10, 20, 21, 22, 23, 24, 25, 26, 27, 28}, TOPTEN_EMPTY_TIME},
        {"one fault: first and strictly better only", {{3000, 1, 10}, {3000, 1, -1}, {3100, 1, -1}, {2999, 1, 10}},
         {}, 29.99f},
        {"two faults: nothing", {{1000, 2, -1}, {1000, 5, -1}}, {}, TOPTEN_EMPTY_TIME},
        {"faulted totals stay out of the no-fault list", {{2500, 0, 0}, {1000, 1, 10}}, {25.0f}, 10.0f},
        {"a fault entry leaves the other list alone after it", {{1000, 1, 10}, {2500, 0, 0}}, {25.0f}, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing the file and loading again gives an empty table, so no case sees another's
        // entries.
        std::remove(file.c_str());   // every case starts empty
        topten_load();
        for (size_t i = 0; i < c.games.size(); i++) {
            game(c.games[i].total, c.games[i].faults);
            EXPECT_EQ(topten_table.topten_newest, c.games[i].newest) << "game " << i;
        }
        std::vector<float> got = no_fault_times();
        ASSERT_EQ(got.size(), c.times.size());
        for (size_t i = 0; i < got.size(); i++) EXPECT_FLOAT_EQ(got[i], c.times[i]) << i;
        EXPECT_FLOAT_EQ(topten_table.topten_time[10], c.one_fault);
    }
}

TEST_F(TopTenEntry, TiedEntryIsTheNewOneAbove) {
    game(3000, 0, "Old");
    game(3000, 0, "New");
    EXPECT_EQ(topten_table.topten_newest, 0);
    // The record begins with the total and a blank ("30.00 "), so the name starts at character 6.
    EXPECT_EQ(std::string(topten_table.records[0].text).substr(6, 3), "New");
    EXPECT_EQ(std::string(topten_table.records[1].text).substr(6, 3), "Old");
}

TEST_F(TopTenEntry, RecordTextHasTotalNameDateAndMode) {
    struct Case {
        int total;
        const char* name;
        TargetMode mode;
        const char* text;
    };
    // A record is the total in seconds, the name padded with blanks, the date, and -N for by_name
    // or -D for by_description.
    const Case cases[] = {
        {2345, "Ted", by_name, "23.45 Ted                    12/16/94 -N"},
        {999, "Ann Lee", by_description, "9.99 Ann Lee                12/16/94 -D"},
        {12000, "Twenty-one characters", by_name, "120.00 Twenty-one characters  12/16/94 -N"},
        // control and non-ASCII bytes become blanks
        {1500, "A\tB\x82" "C", by_name, "15.00 A B C                  12/16/94 -N"},
        // no name: <UnKnown>
        {1500, "", by_name, "15.00 <UnKnown>              12/16/94 -N"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::remove(file.c_str());
        topten_load();
        game_state.target_mode = c.mode;
        game(c.total, 0, c.name);
        EXPECT_STREQ(topten_table.records[0].text, c.text);
        // The record text ends by byte 42 in every case, even with the longest name and a
        // six-character total.
        EXPECT_EQ(topten_table.records[0].text[42], 0);
    }
    // the name stays <UnKnown> afterwards
    EXPECT_STREQ(game_state.player_name, "<UnKnown>");
}

TEST_F(TopTenEntry, GarbageAfterTheNameIsNotWritten) {
    game_state.total_faults = 0;
    // Copies 22 bytes with a terminator after "Bo": only the name before the terminator may reach
    // the record.
    std::memcpy(game_state.player_name, "Bo\0Zzzzzzzzzzzzzzzzzzz", 22);
    // Entered directly at 1234 hundredths, shown as 12.34.
    topten_enter(1234);
    EXPECT_STREQ(topten_table.records[0].text, "12.34 Bo                     12/16/94 -N");
}

}  // namespace
