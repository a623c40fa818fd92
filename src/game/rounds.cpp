#include "game/rounds.h"

void set_game_mouse_area(int) {}
void draw_play_screen() {}
void round_box(int) {}
void update_round_clock() {}
void pause_warning() {}
void show_total_time() {}
void show_total_faults() {}
void show_round_faults() {}
void show_round_counts() {}
void meter_box(int) {}
void play_game() {}
void restore_main_screen(int) {}
int round_box_y0() { return 36; }
