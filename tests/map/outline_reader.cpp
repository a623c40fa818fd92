/*
 * Tests trace_outline, which reads an int16 table of a 0x2020 header then (code, x) records placed
 * at screen (320 + x, 240 - row). A code from -135 to 135 draws to that row, a larger one moves
 * with row code - 1500, one down to -2850 stores a fill seed with row code + 1500, and a lower one
 * moves with row code + 3000 and turns later lines from colour 5 to ice colour 6. It returns the
 * number of records read, stopping at an end-marker record or the table's end. Each test starts
 * from a reset platform in 640-pixel VGA mode.
 */
#include <gtest/gtest.h>

#include <vector>

#include "frame/platform/host_testing.h"
#include "frame/platform/vga.h"
#include "map/world_outline.h"

namespace {

class OutlineReader : public ::testing::Test {
protected:
    void SetUp() override {
        platform_reset();
        ASSERT_NE(vga_set_mode(VGA_MODE_VGA640), 0);
    }

    static int pixel(int x, int y) { return vga_pixels()[y * VGA_WIDTH + x]; }

    static int read(const std::vector<int16_t>& t, OutlineSeeds* seeds) {
        return trace_outline(t.data(), (int)t.size(), seeds);
    }
};

TEST_F(OutlineReader, MovesDrawsAndCollectsSeeds) {
    // move to (300, 230); draw to (340, 230); seed at (320, 240); draw to (340, 250)
    std::vector<int16_t> t = {0x2020, 1510, -20, 10, 20, -1500, 0, -10, 20, 9999, 9999};
    OutlineSeeds seeds;
    EXPECT_EQ(read(t, &seeds), 4);
    for (int x = 300; x <= 340; x++) EXPECT_EQ(pixel(x, 230), 5) << x;
    for (int y = 230; y <= 250; y++) EXPECT_EQ(pixel(340, y), 5) << y;
    EXPECT_EQ(pixel(320, 240), 0) << "a seed draws nothing";
    EXPECT_EQ(pixel(299, 230), 0);
    ASSERT_EQ(seeds.count, 1);
    EXPECT_EQ(seeds.x[0], 320);
    EXPECT_EQ(seeds.y[0], 240);
    int px, py;
    vga_get_pen(&px, &py);
    EXPECT_EQ(px, 340);
    EXPECT_EQ(py, 250);
}

TEST_F(OutlineReader, FirstDrawStartsAtTheCurrentPosition) {
    vga_move_to(100, 100);
    // 0, -200 draws to row 0 at x -200, which is (120, 240), starting from the pen at (100, 100).
    std::vector<int16_t> t = {0x2020, 0, -200, 9999, 9999};
    OutlineSeeds seeds;
    EXPECT_EQ(read(t, &seeds), 1);
    EXPECT_EQ(pixel(100, 100), 5);
    EXPECT_EQ(pixel(120, 240), 5);
    EXPECT_EQ(seeds.count, 0);
}

TEST_F(OutlineReader, ColourSwitchMovesAndTurnsLaterLinesToIce) {
    // move (300, 200), draw (310, 200); switch: move (300, 300); draw (310, 300);
    // move (300, 320), draw (310, 320)
    std::vector<int16_t> t = {0x2020, 1540, -20, 40, -10, -3060, -20, -60, -10,
                              1420, -20, -80, -10, 9999, 9999};
    OutlineSeeds seeds;
    // -3060, -20 is row -60 at x -20, so the switch moves to (300, 300) without drawing.
    EXPECT_EQ(read(t, &seeds), 6);
    EXPECT_EQ(pixel(305, 200), 5);
    EXPECT_EQ(pixel(305, 250), 0) << "the switch record only moves";
    EXPECT_EQ(pixel(300, 300), 6);
    EXPECT_EQ(pixel(310, 300), 6);
    EXPECT_EQ(pixel(305, 320), 6) << "every line after the switch is ice";
}

TEST_F(OutlineReader, StopsAfterTheRecordBeforeTheEndMarker) {
    // Each of these values ends reading; the draw after the end pair would run to (360, 240)
    // through x 330.
    for (int16_t end : {9001, 9999, 32767}) {
        vga_clear_screen();
        // move (300, 240), draw (310, 240), end, then a draw that must not be read
        std::vector<int16_t> t = {0x2020, 1500, -20, 0, -10, end, end, 0, 40, 9999, 9999};
        OutlineSeeds seeds;
        EXPECT_EQ(read(t, &seeds), 2) << end;
        EXPECT_EQ(pixel(310, 240), 5) << end;
        EXPECT_EQ(pixel(330, 240), 0) << end;
    }
}

TEST_F(OutlineReader, KeepsAtMostEightySeeds) {
    std::vector<int16_t> t = {0x2020};
    // Seed i sits at row i and x i, so seed 79 is at (399, 161); all 85 records still count though
    // only MAX_OUTLINE_SEEDS seeds are kept.
    for (int i = 0; i < 85; i++) {
        t.push_back(-1500 + i);
        t.push_back(i);
    }
    t.insert(t.end(), {9999, 9999});
    OutlineSeeds seeds;
    EXPECT_EQ(read(t, &seeds), 85);
    ASSERT_EQ(seeds.count, MAX_OUTLINE_SEEDS);
    EXPECT_EQ(seeds.x[79], 320 + 79);
    EXPECT_EQ(seeds.y[79], 240 - 79);
}

TEST_F(OutlineReader, TableWithoutEndMarkerStopsAtItsEnd) {
    std::vector<int16_t> t = {0x2020, 1500, -20, 0, -10};
    OutlineSeeds seeds;
    EXPECT_EQ(read(t, &seeds), 2);
    EXPECT_EQ(pixel(310, 240), 5);
}

// The built-in table's shape: records within the map, one colour switch that
// starts the Antarctic coast at the west edge, Greenland last.
TEST(BuiltInOutline, KeepsItsFormat) {
    const int16_t* t = world_outline;
    const int n = world_outline_words;
    ASSERT_GE(n, 5);
    EXPECT_EQ(t[0], 0x2020);
    EXPECT_EQ(t[n - 2], 9999);
    EXPECT_EQ(t[n - 1], 9999);
    // The header and two end words leave an even number of words for the pairs.
    EXPECT_EQ((n - 3) % 2, 0);
    int draws = 0, moves = 0, seeds = 0, switches = 0, switch_at = -1, last_seed = -1;
    // Records are classed by the code ranges the tests above exercise; at 1.5 pixels a degree, x
    // within 270 and row within 135 keep them inside 180 degrees of longitude and 90 of latitude.
    for (int i = 1; i < n - 2; i += 2) {
        int c = t[i], x = t[i + 1];
        EXPECT_GE(x, -270) << i;
        EXPECT_LE(x, 270) << i;
        int row;
        if (c >= -135 && c <= 135) {
            draws++;
            row = c;
            if (i == 1) ADD_FAILURE() << "the table starts with a draw";
        } else if (c > 135) {
            moves++;
            row = c - 1500;
        } else if (c >= -2850) {
            seeds++;
            row = c + 1500;
            last_seed = i;
        } else {
            switches++;
            switch_at = i;
            row = c + 3000;
        }
        EXPECT_GE(row, -135) << i;
        EXPECT_LE(row, 135) << i;
    }
    EXPECT_EQ(switches, 1);
    EXPECT_LE(seeds, MAX_OUTLINE_SEEDS);
    EXPECT_GE(seeds, 14);
    int records = (n - 3) / 2;
    EXPECT_GT(records, 800);
    EXPECT_LT(records, 1400);
    EXPECT_GT(draws, 5 * moves);
    // the coast starts on the Dateline at the shelf front
    EXPECT_EQ(t[switch_at + 1], -270);
    // -3000 - 117 is row -117, about 78 degrees south, at the west edge x -270.
    EXPECT_EQ(t[switch_at], -3000 - 117);
    // Greenland's seed comes last, after the switch
    EXPECT_GT(last_seed, switch_at);
    // The bounds put Greenland's seed between 75 and 15 degrees west and 60 and 84 degrees north.
    int gx = 320 + t[last_seed + 1], gy = 240 - (t[last_seed] + 1500);
    EXPECT_GT(gx, 320 - 75 * 1.5);
    EXPECT_LT(gx, 320 - 15 * 1.5);
    EXPECT_GT(gy, 240 - 84 * 1.5);
    EXPECT_LT(gy, 240 - 60 * 1.5);
}

}  // namespace
