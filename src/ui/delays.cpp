/*
 * Busy-waits by polling the DOS clock; a long enough wait measures reads per tick, which sizes the
 * short delays.
 */
#include "ui/delays.h"

#include "frame/platform/dos.h"

namespace {
long calibration = 0;   // DOS time reads per tick
}

long delay_calibration() { return calibration; }
void reset_delay_calibration() { calibration = 0; }

void delay_ticks(int n) {
    if (n < 0) return;
    DosTime t;
    int last = -1;
    int changes = 0;
    long passes = 0;
    for (;;) {
        dos_get_time(&t);
        passes++;
        // The first read always counts as a change, so n ticks end at change n+1, and the last
        // tick is whole only when n is above 1.
        if (t.hundredths != last) {
            last = t.hundredths;
            changes++;
            // the passes of the last whole tick are the calibration
            if (changes == n + 1) {
                if (n > 1) calibration = passes;
                return;
            }
            passes = 0;
        }
    }
}

void delay_fraction(int k) {
    if (calibration < 2) return;
    // For example, with 400 reads per tick, k = 0 gives 200 reads and k = 1 gives 100.
    long reads = calibration >> (k + 1);
    DosTime t;
    for (long i = 0; i < reads; i++) dos_get_time(&t);
}
