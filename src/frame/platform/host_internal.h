// Between the layer and its hosts: what a host is given and what it must do.
//
// Order of calls. The headless host is installed from the start; a window or
// page host replaces it once, with host_install(), before the program runs,
// and stays until host_shutdown(). Then the layer calls the host's entries
// only from the program's own thread, one at a time:
// - poll(false, frame) from its other entries (drawing, reading the screen,
//   setting up or showing the pointer, the date, the printer, console
//   output): the program is busy;
// - poll(true, frame) where it waits or looks for input or time (the
//   keyboard, the mouse driver's position and buttons, the clock, the
//   speaker's waits): the program is idle, and may be shown to be so;
// - the time and date reads, any number of times between polls;
//   time_of_day_minutes_us (may be null: time_of_day_us serves) returns the
//   same time as time_of_day_us, read where the program shows only hours and
//   minutes: a host that rests may wake it for such reads at the next
//   change of minute (next_minute_change_us) instead of the next tick;
// - play_tone whenever a sound starts (may be null: no sound);
// - shutdown(frame) once, last (may be null); the headless host is back
//   after it.
//
// The frame. The layer owns the screen; a host gets a read-only view of it
// (Frame, vga_render.h) with each poll and with shutdown, and reads the
// picture, palette, border and pointer only through it, only during that
// call. It shows the screen live: input a poll passes on (moving the
// pointer) is in the picture the same poll presents. A host keeps its own
// copies of what it has shown.
//
// Presenting. A host may show the picture only inside poll and shutdown,
// never while frame.drawing() (inside vga_begin_update/vga_end_update, a
// drawing that must not be seen half done; picture_changed() answers false
// then). The window host presents when the program is idle (a drawing is
// then complete) and at most once a frame while it is busy, never sooner
// after a present than that present took; the page host at most once a
// frame, and while it rests inside a poll it may show the two blink phases
// of the text screen in turn from its own copies; the headless host presents
// nothing (a script's snap renders the frame). Presenting never changes what
// the program can observe.
//
// What every host guarantees:
// - monotonic_us never goes back, and time_of_day_us moves with it (until
//   midnight); stopped_us only grows, and counts time the program did not
//   run (a <Pause>, a frozen or hidden process, a script's stall), which is
//   also in monotonic_us;
// - input (keys, pointer motion and buttons, Ctrl-C) reaches the devices
//   (devices.h) only during a poll;
// - the program never runs inside a poll: a poll returns, and may sleep
//   first, but calls nothing of the program (a Ctrl-C it requests runs the
//   program's handler after it returns).
//
// Replaying exactly. A run can be replayed only if what the program observes
// depends on nothing but its idle polls. The headless host is so by
// construction: its virtual clock moves one step per idle poll and not at
// busy ones, and script lines run only at idle polls, after the step. A
// window host that records (recorder.h) does the same: while
// recorder::active(), its time and date reads return the recorder's clock,
// each idle poll calls recorder::step() exactly once (after sleeping what
// recorder::sleep_before_step_us() asks) and no busy poll does, input goes to
// the devices only through the recorder::* calls and only at idle polls,
// after the step, and time the program did not run goes to recorder::stall().
#pragma once

#include "frame/platform/dos.h"
#include "frame/platform/vga_render.h"

// Closes the host; may replace the status the process ends with.
void host_shutdown(int& status);
bool host_is_headless();
bool host_echo_enabled();
// Queues a tone (hz_to != hz_from glides) on the audio device, if any.
void host_play_tone(int hz_from, int hz_to, int ms);

// What a host gives the layer; chosen once: the headless host runs until
// another one installs itself.
struct HostOps {
    void (*poll)(bool idle, const Frame& frame);   // idle: the program only waits
    long long (*time_of_day_us)();
    long long (*monotonic_us)();
    long long (*stopped_us)();
    void (*date)(int* year, int* month, int* day, int* day_of_week);
    void (*play_tone)(int hz_from, int hz_to, int ms);
    void (*shutdown)(const Frame& frame);
    long long (*time_of_day_minutes_us)() = nullptr;
};
extern const HostOps headless_host;
// The computer's clock and calendar, for the hosts that run in real time.
long long wall_time_of_day_us();
// The time DOS reads at the time of day us (microseconds), and when after us
// the tick count it is made from changes next, and its minute.
DosTime dos_time_at(long long us);
long long next_tick_us(long long us);
long long next_minute_change_us(long long us);
void wall_date(int* year, int* month, int* day, int* day_of_week);
void host_install(const HostOps* host);
// Headless with a script file (echoes console text to standard output).
int host_start_script_mode(const char* path);
// Headless without a script, for a run that only prints (echoes console
// text to standard output).
void host_start_terminal_mode();
// Notes once on standard error that a setting's value was not understood
// and what is used instead.
void setting_note(const char* name, const char* value, const char* instead);
