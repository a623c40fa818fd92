// The game's tones: the prep click, the start beep and the accuracy tone.
#pragma once

void ready_click();
void start_beep();
// a = 1..5; a better hit gives a lower tone.
void accuracy_tone(int a);
