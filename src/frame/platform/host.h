// The host under the VGA/DOS layer: an SDL2 window, or the headless runner
// that plays a script on a virtual clock (the default, also used by tests).
// What tests and tools ask of it besides is in host_testing.h.
#pragma once

// Starts the SDL window host. Returns 0, or -1 when no window can be opened.
int host_start_sdl();

// Called by the layer on every entry: advances the virtual clock and runs the
// script (headless), or pumps events and presents (SDL).
void host_poll();
// Called by polling services when the program is only waiting.
void host_idle();
// Current time since the start of the virtual or real day, in microseconds,
// and the calendar date.
long long host_time_of_day_us();
// Microseconds since the host started; never goes back.
long long host_monotonic_us();
// Microseconds that passed without the program running (the <Pause> key, a
// stall in a script, a frozen or suspended process).
long long host_stopped_us();
void host_date(int* year, int* month, int* day, int* day_of_week);
