// The clue and OneLine note tables: exact layout and code-page-437 bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ui/clue_texts.h"
#include "ui/oneline_notes.h"

static std::string clue_line(int n, int k) {
    return std::string(&clue_texts[n][28 * k], CLUE_LINE_LENGTH);
}

TEST(ClueTexts, EveryClueIsThreeLinesOf27BytesWithTerminators) {
    for (int n = 0; n < CLUE_COUNT; n++) {
        SCOPED_TRACE(n);
        for (int i = 0; i < CLUE_TEXT_BYTES; i++) {
            // Terminators sit at 28 * k + 27 for k = 0, 1, 2, and every other byte must be
            // non-zero, so no line ends early.
            bool terminator = i == 27 || i == 55 || i == 83;
            if (terminator) EXPECT_EQ(clue_texts[n][i], '\0') << "byte " << i;
            else EXPECT_NE(clue_texts[n][i], '\0') << "byte " << i;
        }
        // Each line reads as a C string of exactly 27 characters.
        for (int k = 0; k < 3; k++) EXPECT_EQ(std::strlen(&clue_texts[n][28 * k]), 27u);
    }
}

TEST(ClueTexts, SelectedLinesAndCodePageBytes) {
    struct Case { int clue, line; const char* text; };
    const Case cases[] = {
        {0, 1, "Toggle city-display lights."},
        {2, 2, "the same offset as GMT.    "},
        {26, 0, "    SUM of DISTANCES (\xE4)   "},
        {27, 0, " The sum-of-distances (\xE4)  "},
        {28, 2, "Exit \xE4 - return to program "},
        {25, 0, "    Change Mouse \"Speed\"   "},
        {42, 2, "Desc: \"Eternal City\" C&LC,I"},
        {44, 0, " First-time Olympians:     "},
        {53, 1, "(\"[R]\") for a clue (such as"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clue);
        // The comparison covers all 27 bytes, so the trailing spaces count.
        EXPECT_EQ(clue_line(c.clue, c.line), std::string(c.text));
    }
}

TEST(ClueTexts, ColourTable) {
    const int expected[CLUE_COUNT] = {
        7, 6, 6, 15, 6, 14, 7, 13, 0, 14, 14, 14, 6, 13, 14, 14, 14, 6, 11, 15,
        6, 6, 10, 15, 14, 15, 13, 6, 6, 13, 6, 7, 14, 13, 6, 6, 15, 13, 10, 15,
        9, 6, 6, 6, 6, 6, 6, 0, 6, 15, 6, 6, 13, 15};
    // There is one colour per clue, indexed like clue_texts.
    for (int n = 0; n < CLUE_COUNT; n++) EXPECT_EQ(clue_text_colour[n], expected[n]) << n;
}

TEST(OneLineNotes, EveryNoteIs65Characters) {
    // Every note has exactly 65 characters; note 23 below shows that the padding spaces count.
    for (int n = 0; n < ONELINE_NOTE_COUNT; n++)
        EXPECT_EQ(std::strlen(oneline_notes[n]), 65u) << n;
}

TEST(OneLineNotes, CodePageBytes) {
    struct Case { int note, pos; unsigned char byte; };
    const Case cases[] = {
        {0, 41, 0x19},    // <↓>
        {1, 0, 0xAE},     // «
        {1, 64, 0xAF},    // »
        {14, 21, 0xE4},   // Σ
        {14, 28, 0x18},   // the arrow in "ga↑her"
        {28, 47, 0xF7},   // ≈
    };
    // pos is a zero-based index into the note string.
    for (const Case& c : cases)
        EXPECT_EQ((unsigned char)oneline_notes[c.note][c.pos], c.byte) << c.note << ":" << c.pos;
    EXPECT_EQ(std::string(oneline_notes[23]),
              "              STOP!   Quit program.     (Also: <Q>)              ");
}

TEST(OneLineNotes, OutlinesAndColours) {
    struct Case { int note; NoteOutline o; };
    // The initialisers fill restore_colour, x1, y1, x2 and y2 in that order.
    const Case cases[] = {
        {0, {0, 333, 462, 545, 478}},
        {2, {6, 179, 358, 387, 374}},
        {23, {12, 597, 380, 632, 415}},
        {30, {12, 47, 77, 594, 97}},
        {44, {0, 23, 429, 24, 430}},
    };
    for (const Case& c : cases) {
        const NoteOutline& o = oneline_outlines[c.note];
        EXPECT_EQ(o.restore_colour, c.o.restore_colour) << c.note;
        EXPECT_EQ(o.x1, c.o.x1) << c.note;
        EXPECT_EQ(o.y1, c.o.y1) << c.note;
        EXPECT_EQ(o.x2, c.o.x2) << c.note;
        EXPECT_EQ(o.y2, c.o.y2) << c.note;
    }
    for (int n = 0; n < ONELINE_NOTE_COUNT; n++) {
        const NoteOutline& o = oneline_outlines[n];
        // Each outline must be a proper rectangle inside 640 by 480. The highlight colour is 3 for
        // note 2 only and 13 for every other note.
        EXPECT_TRUE(o.x1 < o.x2 && o.y1 < o.y2 && o.x2 < 640 && o.y2 < 480) << n;
        EXPECT_EQ(oneline_highlight_colour(n), n == 2 ? 3 : 13);
    }
    EXPECT_EQ(oneline_text_colour(0), 14);
    EXPECT_EQ(oneline_text_colour(1), 2);
    EXPECT_EQ(oneline_text_colour(44), 2);
    EXPECT_EQ(oneline_text_colour(10), 6);
}
