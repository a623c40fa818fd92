// The three-line clues shown in a box on a right click, and their colours.
#pragma once

constexpr int CLUE_COUNT = 54;
constexpr int CLUE_LINE_LENGTH = 27;
constexpr int CLUE_TEXT_BYTES = 84;   // three lines of 27, each with a NUL, and one NUL more

// Clue n: line k starts at clue_texts[n][28 * k]; the bytes are code page 437.
extern const char clue_texts[CLUE_COUNT][CLUE_TEXT_BYTES];
// Text colour of each clue (also picks the frame colour of the clue box).
extern const int clue_text_colour[CLUE_COUNT];
