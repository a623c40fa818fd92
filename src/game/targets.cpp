/*
 * Each round's target city is drawn with a 15-bit linear congruential generator, kept apart from
 * the C library's own generator. game_state.target_reuse steers the draw: 0 is free, a positive
 * count marks a recent target, and -1 marks a city retired from the last game. pick_target walks
 * forward from a random index to the next usable city, then marks and records it. retire_targets
 * runs between games, and seed_targets at game start.
 */
#include "game/targets.h"

#include "state/city_table.h"
#include "frame/platform/dos.h"
#include "state/game_state.h"

// Linear congruential generator with 15-bit results, as the C library's.
namespace {

struct TargetRandom {
    unsigned long target_seed = 1;
    unsigned long seed_multiplier = 1;
};

TargetRandom target_random;

}  // namespace

void target_srand(unsigned seed) { target_random.target_seed = seed; }

int target_rand() {
    target_random.target_seed = target_random.target_seed * 1103515245UL + 12345UL;
    return (int)((target_random.target_seed >> 16) & 0x7FFF);
}

void seed_targets() {
    DosTime t;
    dos_get_time(&t);
    // The product of hundredths and seconds can be 0, so a few clock readings all give the same
    // seed.
    target_srand((unsigned)(t.hundredths * t.second));
    target_random.seed_multiplier = 1;
}

static int has_description(int idx) { return description_length(idx) > 0; }

int pick_target() {
    GameState& g = game_state;
    if (city_table.count <= 0) return -1;
    int idx = target_rand() % city_table.count;
    if (g.target_mode == by_description) {
        int any = 0;
        for (int i = 0; i < city_table.count && !any; i++) any = has_description(i);
        if (!any) return -1;
        int passes = 0;
        // A city is taken only if it has a description and is free. After count steps without one,
        // every mark is cleared and the walk goes on, so it ends once any described city exists.
        while (!has_description(idx) || g.target_reuse[idx] != 0) {
            if (++passes >= city_table.count) {
                for (int i = 0; i < city_table.count; i++) g.target_reuse[i] = 0;
                passes = 0;
            }
            idx = (idx + 1) % city_table.count;
        }
    } else {
        // Each busy city passed is counted down, and a retired (-1) city is freed at once, so the
        // walk always ends. For example, reuse values {3, -1, 0} from index 0 give index 2,
        // leaving {2, 0, 0}.
        while (g.target_reuse[idx] != 0) {
            if (g.target_reuse[idx] > 0) g.target_reuse[idx]--;
            else g.target_reuse[idx] = 0;
            idx = (idx + 1) % city_table.count;
        }
    }
    g.target_reuse[idx] = 3;
    int slot = GAME_ROUNDS - g.rounds_to_go;
    if (slot >= 0 && slot < GAME_ROUNDS) g.target_list[slot] = idx;
    g.picked_this_game[idx] = 1;
    // Every third round the generator is reseeded from the clock times a multiplier from the
    // previous reseed, then reseeded again with its own first value.
    if (g.rounds_to_go % 3 == 0) {
        DosTime t;
        dos_get_time(&t);
        target_srand((unsigned)(t.hundredths * t.second * target_random.seed_multiplier));
        target_random.seed_multiplier = (unsigned long)(t.hundredths >> 4) + 1;
        target_srand((unsigned)target_rand());
    }
    return idx;
}

void retire_targets() {
    GameState& g = game_state;
    // Without retiring, this game's positive marks stay and keep counting down, while anything not
    // positive becomes free.
    int retire = g.target_mode == by_name || city_table.described_count > 40;
    for (int i = 0; i < city_table.count; i++) {
        if (g.target_reuse[i] > 0) {
            if (retire) g.target_reuse[i] = -1;
        } else {
            g.target_reuse[i] = 0;
        }
    }
}
