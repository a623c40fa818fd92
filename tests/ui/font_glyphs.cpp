#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/platform/host.h"
#include "frame/platform/vga.h"
#include "ui/stroke_font.h"
#include "../support/machine_setup.h"

namespace {

using Art = std::vector<std::string>;

const int X0 = 100, Y0 = 100;

class FontGlyphs : public ScreenTest {
protected:
    // Draws one glyph at (X0, Y0) and returns rows up_top down to up_bottom,
    // columns 0 .. width - 1; anything lit outside that box fails the test.
    Art render(int size, int code, int up_top, int up_bottom, int width) {
        vga_clear_screen();
        vga_set_color(15);
        select_font_size(size);
        set_text_origin(X0, Y0);
        draw_glyph(code);
        Art art;
        for (int up = up_top; up >= up_bottom; up--) {
            std::string row;
            for (int dx = 0; dx < width; dx++) row += vga_get_pixel(X0 + dx, Y0 - up) ? '#' : '.';
            art.push_back(row);
        }
        for (int y = Y0 - 30; y <= Y0 + 30; y++)
            for (int x = X0 - 10; x <= X0 + 30; x++) {
                int up = Y0 - y, dx = x - X0;
                bool inside = up <= up_top && up >= up_bottom && dx >= 0 && dx < width;
                if (!inside) {
                    EXPECT_EQ(vga_get_pixel(x, y), 0) << "stray pixel at dx " << dx << " up " << up;
                }
            }
        return art;
    }
};

TEST_F(FontGlyphs, OneAtNormalAndNarrowestSizes) {
    EXPECT_EQ(render(0, '1', 6, 0, 5), (Art{
        ".##..",
        "..#..",
        "..#..",
        "..#..",
        "..#..",
        "..#..",
        ".###.",
    }));
    // size 6: W4 is 0, so the foot starts and the flag ends at x0
    EXPECT_EQ(render(6, '1', 4, 0, 3), (Art{
        "##.",
        ".#.",
        ".#.",
        ".#.",
        "###",
    }));
}

TEST_F(FontGlyphs, DotsAreOnePixelAtNormalWeightAndTwoByTwoWhenBold) {
    EXPECT_EQ(render(0, '.', 1, 0, 5), (Art{".....", "..#.."}));
    EXPECT_EQ(render(13, '.', 1, 0, 9), (Art{"....##...", "....##..."}));
    EXPECT_EQ(render(0, 'i', 6, 0, 5), (Art{
        "..#..",
        ".....",
        ".##..",
        "..#..",
        "..#..",
        "..#..",
        ".###.",
    }));
    EXPECT_EQ(render(13, '!', 10, 0, 9), (Art{
        "....##...",
        "....##...",
        "....##...",
        "....##...",
        "....##...",
        "....##...",
        "....##...",
        ".........",
        ".........",
        "....##...",
        "....##...",
    }));
    // ':' at a bold size: two 2x2 blocks
    EXPECT_EQ(render(1, ':', 5, 0, 9), (Art{
        "....##...",
        "....##...",
        ".........",
        ".........",
        "....##...",
        "....##...",
    }));
}

TEST_F(FontGlyphs, XAndZTakeTheirWidthFromM2) {
    // size 3: W is 4 but M2 is 6, so both letters are seven pixels wide
    EXPECT_EQ(render(3, 'x', 6, 0, 7), (Art{
        "#.....#",
        ".#...#.",
        "..#.#..",
        "...#...",
        "..#.#..",
        ".#...#.",
        "#.....#",
    }));
    EXPECT_EQ(render(3, 'z', 6, 0, 7), (Art{
        "#######",
        ".....#.",
        "....#..",
        "...#...",
        "..#....",
        ".#.....",
        "#####..",
    }));
    // size 12: W is 8, M2 only 2
    EXPECT_EQ(render(12, 'x', 2, 0, 3), (Art{"#.#", ".#.", "#.#"}));
}

TEST_F(FontGlyphs, DescendersReachBelowTheBaseline) {
    EXPECT_EQ(render(3, 'g', 7, -3, 5), (Art{
        "....#",
        "#####",
        "#...#",
        "#...#",
        "#...#",
        "#...#",
        "#...#",
        "#####",
        "....#",
        "....#",
        ".####",
    }));
    EXPECT_EQ(render(0, ',', 1, -1, 5), (Art{"...#.", "..#..", ".#..."}));
    // Q's tail: down H4 (2 at size 3) and across to W
    Art q = render(3, 'Q', 8, -2, 5);
    EXPECT_EQ(q[9], "..#..");
    EXPECT_EQ(q[10], "..###");
    // p, q and y hang M below; j hangs H4
    for (int code : {'p', 'q', 'y'}) {
        Art a = render(3, code, 8, -3, 5);
        EXPECT_NE(a.back(), ".....") << (char)code;
    }
    EXPECT_NE(render(3, 'j', 8, -2, 5).back(), ".....");
}

TEST_F(FontGlyphs, SigmaAndAccentedLetters) {
    EXPECT_EQ(render(0, 0xE4, 6, 0, 6), (Art{
        "######",
        ".#....",
        "..#...",
        "...#..",
        "..#...",
        ".#....",
        "######",
    }));
    // accents are not drawn: each accented code looks like its plain letter
    const int pairs[][2] = {{130, 'e'}, {133, 'a'}, {135, 'c'}, {141, 'i'}, {148, 'o'},
                            {151, 'u'}, {152, 'y'}, {164, 'n'}, {160, 'a'}};
    for (auto& p : pairs) {
        EXPECT_EQ(render(3, p[0], 8, -3, 7), render(3, p[1], 8, -3, 7)) << p[0];
    }
}

TEST_F(FontGlyphs, UnderscoreJoinsItsNeighbours) {
    // size 3: W + S is 6, the advance 7, so a run of '_' leaves no gap
    vga_clear_screen();
    vga_set_color(15);
    select_font_size(3);
    set_text_origin(X0, Y0);
    draw_text("___");
    for (int x = X0; x < X0 + 21; x++) EXPECT_EQ(vga_get_pixel(x, Y0), 15) << x;
    EXPECT_EQ(vga_get_pixel(X0 + 21, Y0), 0);
}

TEST_F(FontGlyphs, FontUsesTheCurrentColourAndLineStyle) {
    vga_clear_screen();
    vga_set_color(9);
    vga_set_line_style(0xAAAA);
    select_font_size(3);
    set_text_origin(X0, Y0);
    draw_glyph('-');
    vga_set_line_style(0xFFFF);
    int lit = 0;
    for (int x = X0; x <= X0 + 4; x++) {
        int c = vga_get_pixel(x, Y0 - 4);
        EXPECT_TRUE(c == 0 || c == 9);
        lit += c == 9;
    }
    EXPECT_GT(lit, 0);
    EXPECT_LT(lit, 5);
}

}  // namespace
