// show_prompt_line: which messages clear the line, where each piece goes and
// in which colour, and the stroke-letter key strip.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "frame/platform/host.h"
#include "frame/platform/vga.h"
#include "ui/input_waits.h"
#include "ui/prompt_line.h"
#include "ui/stroke_font.h"
#include "../support/machine_setup.h"

class PromptLine : public ScreenTest {
protected:
    // The dimmed flag is reset before and after each test, so the dimming set in one test cannot
    // carry over to the next.
    void prepare() override { set_prompt_meter_dimmed(0); }
    void finish() override { set_prompt_meter_dimmed(0); }
};

// True when a cell of row 30 shows no character (a blank left from an
// earlier message counts as none).
static bool cell_empty(int col) {
    int ch = vga_cell_char(30, col);
    // vga_cell_char gives -1 for a cell with no character.
    return ch == -1 || ch == ' ';
}

// Characters written on text row 30 from col, as far as n cells.
static std::string row30(int col, int n) {
    std::string s;
    for (int c = col; c < col + n; c++) {
        int ch = vga_cell_char(30, c);
        // Cells without a character become '~', so a gap shows up in the string comparison.
        s += ch < 0 ? '~' : (char)ch;
    }
    return s;
}

// Colour of the first lit pixel of a cell of row 30, or -1.
static int cell_colour(int col) {
    // Row 30 covers pixel rows 464 to 479, and column c covers x from (c - 1) * 8 to c * 8 - 1;
    // column 5 is x 32 to 39. Colour 0 counts as unlit.
    for (int y = 464; y < 480; y++)
        for (int x = (col - 1) * 8; x < col * 8; x++)
            if (int p = vga_get_pixel(x, y)) return p;
    return -1;
}

static void paint_bottom(int colour) {
    // The fill starts at pixel row 462, one row above the text line, so tests can see whether the
    // prompt leaves that row alone.
    vga_set_color(colour);
    vga_rectangle(VGA_FILL, 0, 462, 639, 479);
}

static std::set<int> colours_in(int x1, int y1, int x2, int y2) {
    // The rectangle is inclusive, and colour 0 is left out of the set.
    std::set<int> found;
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++)
            if (int p = vga_get_pixel(x, y)) found.insert(p);
    return found;
}

// Unused piece slots are zero-initialised, so a null text ends the list. A colour of -1 skips the
// colour check, as for the blank piece of message 18. The colour is read at the first non-space
// cell because spaces light no pixel.
TEST_F(PromptLine, PiecesColumnsAndColours) {
    struct Piece { int col; int colour; const char* text; };
    struct Case { int n; Piece pieces[5]; };
    const Case cases[] = {
        {2, {{57, 13, "<S> "}, {61, 2, "\xAEPath?\xAF "}, {69, 14, "<Enter>"}}},
        {5, {{56, 14, "<S> "}, {60, 2, "\xAERadius?\xAF "}, {70, 6, "<Enter>"}}},
        {7, {{52, 15, " <S>ave path "}, {65, 6, "/ "}, {67, 2, "<Enter> erase"}}},
        {8, {{24, 7, "[L]|<\x1B\x18\x19\x1A>   "}, {37, 13, "<Enter>Draw  "}, {50, 11, "[Exit]|<Esc>"}}},
        {14, {{1, 13, "Move: mouse, keys <\x1B\x18\x19\x1A><1379> "}, {32, 15, " <Space> repos mouse  "},
              {54, 11, "[L] or <Esc> to end."}}},
        {15, {{24, 2, "Press mouse [L] to prep..."}, {50, 6, "Release [L] to begin.     "}, {76, 11, "Esc"}}},
        {18, {{5, 1, ".............."}, {24, 11, "Timed out.   "}, {37, 2, "10 sec. max. "},
              {50, -1, "             "}, {63, 1, "<AnyKey>"}}},
        {20, {{1, 6, "To receive medals: target-ID mode needs 60+ entries. "},
              {54, 2, "(Otherwise, game is same.)"}}},
        {21, {{24, 11, "Problem opening file."}, {50, 2, "Check disk space."}}},
        {23, {{2, 10, "\x18"}, {3, 7, "\x18"}, {4, 6, "\x18"}, {5, 15, "Accuracy Meter"},
              {24, 6, "(FYI) Mouse now points to exactly: 0\xF8x 0\xF8       "}}},
        {25, {{24, 2, "Use keys <7>,<4>,<1> or <9>,<6>,<3> to cross Dateline."}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        show_prompt_line(c.n);
        // Starting at 81, past the last column, first ends as the leftmost piece column. For
        // message 2 that is 57, so columns 1 to 56 must be empty.
        int first = 81;
        for (const Piece& p : c.pieces) {
            if (!p.text) break;
            std::string text = p.text;
            if (p.col < first) first = p.col;
            EXPECT_EQ(row30(p.col, (int)text.size()), text);
            if (p.colour >= 0) {
                size_t k = text.find_first_not_of(' ');
                EXPECT_EQ(cell_colour(p.col + (int)k), p.colour) << text;
            }
        }
        // Nothing before the first piece.
        for (int col = 1; col < first; col++) EXPECT_TRUE(cell_empty(col)) << col;
    }
}

TEST_F(PromptLine, AccuracyMeterLabelDimsInPractice) {
    // The label at column 5 is colour 15 until dimming is on, and then it is 2. The <AnyKey> at
    // column 72 stays colour 2.
    show_prompt_line(23);
    EXPECT_EQ(cell_colour(5), 15);
    EXPECT_EQ(row30(72, 8), "<AnyKey>");
    EXPECT_EQ(cell_colour(72), 2);
    set_prompt_meter_dimmed(1);
    show_prompt_line(23);
    EXPECT_EQ(cell_colour(5), 2);
}

// Both messages draw over the painted bottom without clearing it: colour 5 stays at the corners,
// and the text takes whichever text colour is in force, 12 and then 9. Message 115 shows the two
// texts of message 15 without its Esc.
TEST_F(PromptLine, MessagesThreeAndOneFifteenAddWithoutClearing) {
    paint_bottom(5);
    vga_set_text_color(12);
    show_prompt_line(3);
    EXPECT_EQ(row30(16, 16), "[L]|[R]|<AnyKey>");
    EXPECT_EQ(cell_colour(16), 12);   // the text colour in force
    EXPECT_EQ(vga_get_pixel(0, 470), 5);
    EXPECT_EQ(vga_get_pixel(639, 479), 5);

    paint_bottom(5);
    vga_set_text_color(9);
    show_prompt_line(115);
    EXPECT_EQ(row30(24, 52), "Press mouse [L] to prep...Release [L] to begin.     ");
    EXPECT_EQ(cell_colour(24), 9);
    EXPECT_EQ(cell_colour(50), 9);
    EXPECT_TRUE(cell_empty(76));   // no "Esc"
    EXPECT_EQ(vga_get_pixel(639, 479), 5);
}

TEST_F(PromptLine, ClearingMessagesAndUnknownNumbers) {
    // Zero, 26, 100 and -1 all clear pixel rows 463 to 479 and every cell of row 30.
    for (int n : {0, 26, 100, -1}) {
        SCOPED_TRACE(n);
        paint_bottom(5);
        show_prompt_line(n);
        EXPECT_TRUE(colours_in(0, 463, 639, 479).empty());
        EXPECT_EQ(vga_get_pixel(320, 462), 5);   // the row above is left alone
        for (int col = 1; col <= 80; col++) ASSERT_TRUE(cell_empty(col)) << col;
    }
    // A message replaces the previous one entirely.
    show_prompt_line(14);
    show_prompt_line(10);
    EXPECT_EQ(row30(24, 12), "CreatingFile");
    EXPECT_TRUE(cell_empty(1));
    EXPECT_TRUE(cell_empty(60));
}

TEST_F(PromptLine, KeyStripInStrokeLetters) {
    struct Case { int n; int first_colour; int other_colour; };
    // These messages draw in stroke letters, not text cells. The strip up to x 180 is in one
    // colour and from x 184 on in another, and x 0 to 30 stays blank. Message 99 uses colours 2
    // and 1 instead of 13 and 6.
    for (const Case& c : {Case{1, 13, 6}, Case{6, 13, 6}, Case{99, 2, 1}}) {
        SCOPED_TRACE(c.n);
        paint_bottom(5);
        show_prompt_line(c.n);
        EXPECT_EQ(colours_in(0, 463, 180, 479), std::set<int>{c.first_colour});
        EXPECT_EQ(colours_in(184, 463, 639, 479), std::set<int>{c.other_colour});
        EXPECT_TRUE(colours_in(0, 463, 30, 479).empty());
        // Every label leaves a mark where it starts.
        for (int x : {184, 237, 288, 392, 497, 601})
            EXPECT_FALSE(colours_in(x, 463, x + 8, 479).empty()) << x;
        for (int col = 1; col <= 80; col++) ASSERT_TRUE(cell_empty(col)) << col;
    }
}

TEST_F(PromptLine, LeavesTheFontSizeAndShowsTheMouse) {
    // The font size chosen before the call must still be current afterwards.
    select_font_size(11);
    show_prompt_line(1);
    EXPECT_EQ(current_font_size(), 11);
    EXPECT_EQ(mouse_cursor_shown(), 1);
}
