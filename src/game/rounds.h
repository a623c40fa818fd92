// Round play: the play screen, the round loop with its clock, hits,
// faults and fouls, and the restoration of the main screen.
#pragma once

// 1 confines the mouse to the map; 0 restores the normal range.
void set_game_mouse_area(int on);
void draw_play_screen();
// 0 saves the background, 1 READY, 2 ROUND.
void round_box(int form);
void update_round_clock();
void pause_warning();
void show_total_time();
void show_total_faults();
void show_round_faults();
void show_round_counts();
// The accuracy-meter box (1 draw, 0 erase).
void meter_box(int on);
// The play screen, every round and the end of the game.
void play_game();
// End of game: back to the main screen; retire 1 retires the targets.
void restore_main_screen(int retire);
// y0 of the round box in the current target mode.
int round_box_y0();

// The hit test of a click at (mx, my) during timing: 1 when the round ends
// (a hit, or the third miss).
int click_test(int mx, int my);
// One pass of the timing loop's clock; 1 when the display was updated.
int round_clock_pass();
