// The host under the VGA/DOS layer: an SDL2 window, or the headless runner
// that plays a script on a virtual clock (the default, also used by tests).
// What tests and tools ask of it besides is in host_testing.h.
#pragma once

// Starts the SDL window host. Returns 0, or -1 when no window can be opened.
int host_start_sdl();

// Called by the layer's other entries (drawing, reading the screen, setting
// up or showing the pointer, the date, the printer, console output): the
// window and page hosts pump events and present the screen; on the headless
// host no time passes and no script line runs.
void host_poll();
// Called where the program waits or looks for input or time: the keyboard
// (kbd_hit, kbd_read, the shift state, port 60h), the mouse driver's
// position, button and release reads, the time (dos_get_time, bios_ticks)
// and the speaker's waits. The window and page hosts also let the computer
// rest; the headless host advances its virtual clock one step (100 us, or a
// jitter step) and runs the script lines that are due. A program that
// busy-polls any of these sees time pass.
void host_idle();
// Current time since the start of the virtual or real day, in microseconds,
// and the calendar date.
long long host_time_of_day_us();
// The same, read where only the hours and minutes are shown.
long long host_time_of_day_minutes_us();
// Microseconds since the host started; never goes back.
long long host_monotonic_us();
// Microseconds that passed without the program running (the <Pause> key, a
// stall in a script, a frozen or suspended process).
long long host_stopped_us();
void host_date(int* year, int* month, int* day, int* day_of_week);
