// The speaker's sounds; each waits for its own duration, as the busy loops
// that made them did.
#include "frame/platform/dos.h"
#include "frame/platform/host.h"
#include "frame/platform/host_internal.h"

static void wait_ms(int ms) {
    long long end = host_monotonic_us() + (long long)ms * 1000;
    while (host_monotonic_us() < end) host_idle();
}

void speaker_tone(int hz, int ms) {
    if (ms <= 0) return;
    host_play_tone(hz, hz, ms);
    wait_ms(ms);
}

void speaker_sweep(int hz_from, int hz_to, int ms) {
    if (ms <= 0) return;
    host_play_tone(hz_from, hz_to, ms);
    wait_ms(ms);
}

void speaker_click() { speaker_tone(1200, 4); }
void speaker_beep() { speaker_tone(880, 160); }
