#include "game/game_sounds.h"

void ready_click() {}
void start_beep() {}
void accuracy_tone(int) {}
