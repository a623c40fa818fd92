// Waits counted in clock ticks, and calibrated sub-tick delays.
#pragma once

extern long delay_calibration;   // DOS time reads per tick, 0 until measured

void delay_ticks(int n);
void delay_fraction(int k);      // k = 0 is about half a tick
