// Drawing the round targets: candidates per mode, the reuse countdown and
// the retiring of a game's targets.
#include <cstring>
#include <set>
#include <vector>

#include "rounds_fixture.h"

namespace {

// Fixture for the target-drawing tests; it adds a game-drawing loop and a way to choose exactly
// which cities count as described.
class Targets : public GameTest {
protected:
    // Draws the rounds of a game as play_game does, counting down.
    std::vector<int> draw_game(int rounds) {
        std::vector<int> picks;
        // Clears the marks of any earlier game, so the checks that a pick is marked see only this
        // game's picks.
        std::memset(game_state.picked_this_game, 0, sizeof game_state.picked_this_game);
        seed_targets();
        // The countdown runs from rounds down to 1, so pick_target is called exactly rounds times;
        // for a practice game the test below expects these picks in slots 9, 10 and 11 of
        // target_list.
        for (game_state.rounds_to_go = rounds; game_state.rounds_to_go > 0; game_state.rounds_to_go--)
            picks.push_back(pick_target());
        return picks;
    }
    // Gives each city in described a non-empty description and blanks every other one, then
    // recounts, so that city_table.described_count equals the size of the set (4 for the set used
    // below).
    static void describe_only(std::set<int> described) {
        for (int i = 0; i < city_table.count; i++)
            if (!described.count(i)) set_padded_field(city_entry(i).description, DESCRIPTION_LENGTH, "");
            else set_padded_field(city_entry(i).description, DESCRIPTION_LENGTH, "A place");
        count_described_cities();
    }
};

TEST_F(Targets, ByNameEveryPickIsRecordedAndNoCityComesTwiceInARow) {
    game_state.target_mode = by_name;
    int previous = -1;
    // previous is kept across the twenty games, so a repeat is caught at the join of two games as
    // well as within one.
    for (int game = 0; game < 20; game++) {
        std::vector<int> picks = draw_game(GAME_ROUNDS);
        for (int p : picks) {
            EXPECT_NE(p, previous) << "game " << game;
            previous = p;
        }
        for (int slot = 0; slot < GAME_ROUNDS; slot++) {
            ASSERT_GE(picks[slot], 0);
            ASSERT_LT(picks[slot], city_table.count);
            EXPECT_EQ(game_state.target_list[slot], picks[slot]);
            EXPECT_EQ(game_state.picked_this_game[picks[slot]], 1);
        }
        // Retired between games, as at the end of a real game, so the next draw sees the reuse
        // state a finished game leaves.
        retire_targets();
    }
}

TEST_F(Targets, PracticeUsesTheLastThreeSlots) {
    game_state.target_mode = by_name;
    std::vector<int> picks = draw_game(PRACTICE_ROUNDS);
    for (int i = 0; i < 3; i++) EXPECT_EQ(game_state.target_list[9 + i], picks[i]);
}

TEST_F(Targets, ByDescriptionOnlyDescribedCitiesAndMarksStartOverWhenAllAreUsed) {
    std::set<int> described = {3, 40, 77, 120};
    describe_only(described);
    ASSERT_EQ(city_table.described_count, 4);
    game_state.target_mode = by_description;
    // 12 rounds among 4 candidates: every mark gets cleared on the way
    std::vector<int> picks = draw_game(GAME_ROUNDS);
    for (int p : picks) EXPECT_TRUE(described.count(p)) << p;
    for (size_t i = 1; i < picks.size(); i++)
        if (picks[i] == picks[i - 1]) ADD_FAILURE() << "repeat at round " << i;
}

TEST_F(Targets, NoDescribedCityGivesNoTarget) {
    // With no described city there is no candidate, and pick_target answers -1 instead of a city
    // index.
    describe_only({});
    game_state.target_mode = by_description;
    game_state.rounds_to_go = 12;
    seed_targets();
    EXPECT_EQ(pick_target(), -1);
}

TEST_F(Targets, RetiringTurnsUsedCitiesIntoOneGameSkips) {
    struct Case {
        TargetMode mode;
        int described;
        int used_after;   // a city drawn in the game
    } cases[] = {{by_name, 4, -1}, {by_description, 41, -1}, {by_description, 40, 3}};
    for (const Case& c : cases) {
        std::set<int> described;
        for (int i = 0; i < c.described; i++) described.insert(i);
        describe_only(described);
        game_state.target_mode = c.mode;
        for (int i = 0; i < city_table.count; i++) game_state.target_reuse[i] = 0;
        game_state.target_reuse[0] = 3;
        game_state.target_reuse[1] = -1;
        retire_targets();
        EXPECT_EQ(game_state.target_reuse[0], c.used_after) << c.described;
        EXPECT_EQ(game_state.target_reuse[1], 0);
        EXPECT_EQ(game_state.target_reuse[2], 0);
    }
}

TEST_F(Targets, SameClockGivesTheSameTargets) {
    game_state.target_mode = by_name;
    // The picks are seeded from the clock, so resetting the platform before each draw, and the
    // game state in between, must give the same twelve picks twice.
    platform_reset();
    std::vector<int> a = draw_game(GAME_ROUNDS);
    reset_game_state();
    platform_reset();
    std::vector<int> b = draw_game(GAME_ROUNDS);
    EXPECT_EQ(a, b);
}

}  // namespace
