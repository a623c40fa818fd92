// The OneLine notes: a tour of one-line notes, each outlining the screen
// element it talks about.
#pragma once

constexpr int ONELINE_NOTE_COUNT = 45;
constexpr int ONELINE_NOTE_LENGTH = 65;

// The outlined rectangle (inclusive corners) and the colour it is redrawn in
// when the viewer moves on.
struct NoteOutline {
    int restore_colour;
    int x1, y1, x2, y2;
};

// Note text, code page 437, NUL-terminated.
extern const char oneline_notes[ONELINE_NOTE_COUNT][ONELINE_NOTE_LENGTH + 1];
extern const NoteOutline oneline_outlines[ONELINE_NOTE_COUNT];

// Colour of the outline while note n is shown.
int oneline_highlight_colour(int n);
// Text colour of note n on the prompt line.
int oneline_text_colour(int n);
