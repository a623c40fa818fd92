// Which screen element a mouse position falls on: the clue of a right click
// and the toggle or mode box of a left click.
#pragma once

constexpr int NO_CLUE = -1;

// The clue number (0..53) for a right click at (x, y), or NO_CLUE in the
// gaps between the top boxes and between the mode boxes.
int clue_for_position(int x, int y);
// The box under a left click: 1 Cities, 2 Grid, 3 Set GMT, 4 Antipode,
// 5..8 the mode boxes from the left; 0 when none.
int toggle_box_code_at(int x, int y);
