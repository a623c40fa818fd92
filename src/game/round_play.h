// What the round files share while a game is played: the images kept under
// the round box, the description and the southern strip, the marks left on
// the map, and the screen's pieces drawn between rounds.
#pragma once

#include <cstdint>

#include "ui/save_under.h"

struct RoundPlay {
    SaveBuffer round_box;
    SaveBuffer description;
    // The map under the southern strip that Description games paint between
    // rounds, put back when the game ends.
    SaveBuffer southern_strip;
    // Colours under the reveal cross: the row and the column (-22..22) and
    // the two diagonals (-6..6).
    uint8_t cross_row[45], cross_column[45], cross_down[13], cross_up[13];
    // Colours under the small round marker; marker_shown while it is drawn.
    uint8_t marker_row[9], marker_column[9];
    int marker_shown, marker_x, marker_y;
    int label_shown;
    int release_x, release_y;   // pointer when the round started
    int shown_seconds;          // the seconds the round box shows
};

extern RoundPlay round_play;

// Forgets the marks and the images kept; the buffers stay allocated.
void reset_round_play();

// Keeps the PC clock going while a round waits.
void keep_game_clock();
// The map's tint while READY shows (1) or not (0).
void ready_tint(int on);
void prep_message();
void sound_state_message();
// The timing loop of a round: 1 when the game was fouled out.
int timing_loop();
// Takes the round's marker and label off the map.
void put_back_round_marks();
// Back to the main screen after the last round.
void game_end();
