// Which host runs under the layer, and the calls every service makes into it.
#include "frame/platform/host.h"

#include <cstdio>
#include <set>
#include <string>

#include "frame/platform/devices.h"
#include "frame/platform/host_internal.h"
#include "frame/platform/vga_render.h"

// headless host
void headless_poll(bool idle);
void headless_reset();
long long headless_time_of_day_us();
long long headless_monotonic_us();
long long headless_stopped_us();
void headless_date(int* year, int* month, int* day, int* dow);
int headless_failures();
// window host
void sdl_poll(bool idle);
long long sdl_time_of_day_us();
long long sdl_monotonic_us();
long long sdl_stopped_us();
void sdl_date(int* year, int* month, int* day, int* dow);
void sdl_shutdown();
void sdl_play_tone(int hz_from, int hz_to, int ms);

namespace {
bool sdl_active = false;
bool script_active = false;
}

void host_mark_sdl_active() { sdl_active = true; }

int host_start_script_mode(const char* path) {
    script_active = true;
    return host_start_script(path);
}

void host_poll() {
    if (sdl_active) sdl_poll(false);
    else headless_poll(false);
    ctrl_c_dispatch();
}

void host_idle() {
    if (sdl_active) sdl_poll(true);
    else headless_poll(true);
    ctrl_c_dispatch();
}

long long host_time_of_day_us() { return sdl_active ? sdl_time_of_day_us() : headless_time_of_day_us(); }
long long host_monotonic_us() { return sdl_active ? sdl_monotonic_us() : headless_monotonic_us(); }
long long host_stopped_us() { return sdl_active ? sdl_stopped_us() : headless_stopped_us(); }

void setting_note(const char* name, const char* value, const char* instead) {
    static std::set<std::string> noted;
    if (!noted.insert(name).second) return;
    std::fprintf(stderr, "shortway: %s=\"%s\" is not understood; using %s\n", name, value, instead);
}

void host_date(int* year, int* month, int* day, int* day_of_week) {
    if (sdl_active) sdl_date(year, month, day, day_of_week);
    else headless_date(year, month, day, day_of_week);
}

bool host_is_headless() { return !sdl_active; }
bool host_echo_enabled() { return sdl_active || script_active; }

namespace {
int tones_played = 0;
}

void host_play_tone(int hz_from, int hz_to, int ms) {
    tones_played++;
    if (sdl_active) sdl_play_tone(hz_from, hz_to, ms);
}

int host_tone_count() { return tones_played; }

void host_shutdown(int& status) {
    if (sdl_active) {
        sdl_shutdown();
        sdl_active = false;
    }
    if (headless_failures() > 0) status = 3;
}

void platform_reset() {
    headless_reset();
    vga_power_on();
    kbd_power_on();
    mouse_host_set_present(true);
    mouse_power_on();
    printer_power_on();
}
