// The host under the VGA/DOS layer: an SDL2 window, or the headless runner
// that plays a script on a virtual clock (the default, also used by tests).
#pragma once

// Starts the SDL window host. Returns 0, or -1 when no window can be opened.
int host_start_sdl();
// Loads a script file for the headless host. Returns 0, or 2 after reporting
// a malformed line on standard error.
int host_start_script(const char* path);
// Tests: replace the script with the given text (same language as files).
// Returns 0, or 2 when a line is malformed.
int headless_load_script(const char* text);
// Lines of the script still to run (0 when finished).
int headless_pending();
// Number of failed expectations so far.
int headless_failures();
// Tests: put the screen, devices and virtual clock back to their power-on
// state (clock at SHORTWAY_TIME or 2000-01-01 12:00:00; no script).
void platform_reset();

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
bool host_is_headless();
// Sounds started so far (heard only with the window host).
int host_tone_count();
