// The OneLine Notes viewer: a tour of one-line notes on the prompt line,
// each outlining the screen element it talks about.
#pragma once

enum { NOTES_FROM_KEY = 0, NOTES_FROM_ICON = 1 };

// The note shown last; the next tour starts there.

// Runs the tour until Esc, Q or F1 (or the ESC box in the icon form).
void show_oneline_notes(int form);
