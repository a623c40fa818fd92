// A session written down as it happens, in the headless runner's script
// language, so that SHORTWAY_SCRIPT replays it to the same screens and files.
//
// While it records, a host shows the program the recorder's clock instead of
// the computer's: like the runner's, it moves only when the program waits or
// looks for input or time, by one fixed step each time, and by a `jump` when
// real time has run further ahead than JUMP_LAG_US (a slow frame, a busy
// machine). Input reaches the devices only at those moments, through the
// record_* calls, each written with the time the program saw it at. What the
// program observes is then exactly what the script gives the runner.
#pragma once

#include <string>

namespace recorder {

constexpr long long STEP_US = 1000;          // one wait or look
constexpr long long JUMP_LAG_US = 20000;     // real time may run this far ahead

// Opens FILE (created or replaced; never a FIFO or device) and writes the
// start of the clock. On failure says why on standard error and returns false.
bool start(const char* path, int argc, char** argv);
bool active();
// Writes what is pending and closes the file.
void stop();

// How long the host should sleep before a step so that the clock does not
// run ahead of real time (real_us: the host's elapsed real time).
long long sleep_before_step_us(long long real_us);
// A wait or look: the clock takes its step, then the time the program was
// stopped before it (a stall), then a jump when real time is still ahead
// by more than the lag.
void step(long long real_us, long long stopped_us = 0);
// Time during which the program did not run (a stop, <Pause>), written at
// the clock's present time: call it only after the step of a wait or look.
void stall(long long us);

long long elapsed_us();
long long stopped_us();
long long time_of_day_us();
void date(int* year, int* month, int* day, int* day_of_week);

// Input as the host gives it to the devices; each is written, then passed on.
void key(int make_code, bool down, int ascii, int extended);
void modifier(int shift_bit, bool down);
void toggle(int shift_bit);
void motion(double mickeys_x, double mickeys_y);
// The pointer put at (x, y) (the page's direct mouse and touch).
void move_to(int x, int y);
void buttons(int buttons);
void ctrl_c();
// An F12 screenshot: the replay takes a snapshot of the same name there.
void snap(const std::string& name);

// Script text for a key event (press/release NAME, key NAME, or keycode);
// exposed for tests.
std::string key_line(int make_code, bool down, int ascii, int extended);

}  // namespace recorder
