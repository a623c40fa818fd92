// Which host runs under the layer, and the calls every service makes into it.
#include "frame/platform/host.h"

#include <cstdio>
#include <set>
#include <string>

#include "frame/platform/devices.h"
#include "frame/platform/host_internal.h"
#include "frame/platform/host_testing.h"
#include "frame/platform/vga_render.h"

// the headless host's own service
void headless_reset();

namespace {
const Frame screen{};   // what every poll hands the host
// The host installed, and what the layer keeps of it.
struct Hosting {
    // The headless host serves until host_install replaces it, and again after host_shutdown.
    const HostOps* active = &headless_host;
    bool echo_headless = false;   // a script run, or one that only prints
    // Counts every tone asked for, even on a host with no play_tone, so host_tone_count sees them
    // all.
    int tones_played = 0;
};

Hosting hosting;
}  // namespace

void host_install(const HostOps* host) { hosting.active = host; }

int host_start_script_mode(const char* path) {
    hosting.echo_headless = true;
    return host_start_script(path);
}

void host_start_terminal_mode() { hosting.echo_headless = true; }

void host_poll() {
    hosting.active->poll(false, screen);
    // A Ctrl-C the host requested during the poll runs the program's handler only here, after the
    // host has returned.
    ctrl_c_dispatch();
}

void host_idle() {
    hosting.active->poll(true, screen);
    ctrl_c_dispatch();
}

long long host_time_of_day_us() { return hosting.active->time_of_day_us(); }
long long host_time_of_day_minutes_us() {
    const HostOps* h = hosting.active;
    // A host with no minutes reader is given the ordinary time-of-day read.
    return h->time_of_day_minutes_us ? h->time_of_day_minutes_us() : h->time_of_day_us();
}
long long host_monotonic_us() { return hosting.active->monotonic_us(); }
long long host_stopped_us() { return hosting.active->stopped_us(); }

void setting_note(const char* name, const char* value, const char* instead) {
    static std::set<std::string> noted;
    // Keyed by setting name alone: a second bad value for the same setting is not reported.
    if (!noted.insert(name).second) return;
    std::fprintf(stderr, "shortway: %s=\"%s\" is not understood; using %s\n", name, value, instead);
}

void host_date(int* year, int* month, int* day, int* day_of_week) { hosting.active->date(year, month, day, day_of_week); }

bool host_is_headless() { return hosting.active == &headless_host; }
// Echo is on under any window host; under the headless one only after script or terminal mode was
// started.
bool host_echo_enabled() { return !host_is_headless() || hosting.echo_headless; }

void host_play_tone(int hz_from, int hz_to, int ms) {
    hosting.tones_played++;
    if (hosting.active->play_tone) hosting.active->play_tone(hz_from, hz_to, ms);
}

int host_tone_count() { return hosting.tones_played; }

void host_shutdown(int& status) {
    if (hosting.active->shutdown) hosting.active->shutdown(screen);
    // Put back so that calls made after shutdown still find a host.
    hosting.active = &headless_host;
    // Any failed script check turns the exit status into 3, whatever it was before.
    if (headless_failures() > 0) status = 3;
}

// Brings the headless clock and script, video, keyboard, mouse and printer back to their power-on
// state; the mouse is marked present before its own power-on.
void platform_reset() {
    headless_reset();
    vga_power_on();
    kbd_power_on();
    mouse_host_set_present(true);
    mouse_power_on();
    printer_power_on();
}
