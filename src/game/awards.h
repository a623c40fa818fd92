// The award screens, the accuracy meter, the speaker symbol, the "go"
// arrows and the target hint.
#pragma once

// 1..5 draws that award screen; 0 puts back what the last one covered.
void award_screen(int award);
void draw_compass_star(int x, int y, int colour);
void draw_bold_char(int x, int y, int c);
// n bars (1..5) of the accuracy meter; 0 or less only clears it.
void accuracy_meter(int n);
// The speaker symbol in the bottom bar: drawn (1) or erased (0).
void draw_speaker(int on);
// The arrow animation at the first round of a game.
void go_arrows();
// Points at where the target will be shown.
void target_hint();
