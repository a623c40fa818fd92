// Waits counted in clock ticks, and calibrated sub-tick delays.
#pragma once

// DOS time reads per tick, 0 until measured (or after a reset).
long delay_calibration();
void reset_delay_calibration();

void delay_ticks(int n);
void delay_fraction(int k);      // k = 0 is about half a tick
