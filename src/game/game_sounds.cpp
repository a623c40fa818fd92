// The speaker's game tones. The old loops made their pitch from counted
// passes; here each keeps its role and its place in the scale.
#include "game/game_sounds.h"

#include "frame/platform/dos.h"
#include "ui/delays.h"

// A click when a round is prepared.
void ready_click() {
    speaker_click();
    delay_fraction(0);
}

// A short high beep when the round clock starts.
void start_beep() {
    speaker_tone(1320, 70);
}

// A rising tone when a round is won; the better the hit (a larger), the
// lower it starts.
void accuracy_tone(int a) {
    if (a < 1) a = 1;
    if (a > 5) a = 5;
    int from = 260 + 110 * (6 - a);    // 370 Hz for a dead-centre hit .. 810 Hz
    int to = from + from / 4;
    int ms = 256 * 1000 / from + 150;
    speaker_sweep(from, to, ms);
}
