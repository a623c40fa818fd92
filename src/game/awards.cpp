#include "game/awards.h"

void award_screen(int) {}
void draw_compass_star(int, int, int) {}
void draw_bold_char(int, int, int) {}
void accuracy_meter(int) {}
void draw_speaker(int) {}
void go_arrows() {}
void target_hint() {}
