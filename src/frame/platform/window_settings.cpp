// The window host's settings and what it says when no window can open.
#include "frame/platform/window_settings.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "frame/platform/host_internal.h"
#include "frame/platform/vga.h"

// The driver SDL_VIDEODRIVER asks for, if any.
bool driver_requested(const char* name) {
    const char* v = std::getenv("SDL_VIDEODRIVER");
    return v && SDL_strcasecmp(v, name) == 0;
}

// 1/true/yes turn a switch on, 0/false/no or nothing leave it off.
bool switch_setting(const char* name) {
    const char* v = std::getenv(name);
    if (!v || !*v) return false;
    for (const char* on : {"1", "true", "yes"})
        if (SDL_strcasecmp(v, on) == 0) return true;
    for (const char* off : {"0", "false", "no"})
        if (SDL_strcasecmp(v, off) == 0) return false;
    setting_note(name, v, "no");
    return false;
}

// The largest whole scale whose window fits the usable desktop; a requested
// scale is kept to what fits.
int window_scale() {
    int fits = 8;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        // leave room for the window's frame and title bar
        fits = std::min((usable.w - 16) / VGA_WIDTH, (usable.h - 48) / VGA_HEIGHT);
        fits = std::clamp(fits, 1, 8);
    }
    const char* s = std::getenv("SHORTWAY_SCALE");
    if (!s || !*s) return fits;
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    if (*end || v < 1 || v > 8) {
        char instead[32];
        std::snprintf(instead, sizeof instead, "%d", fits);
        setting_note("SHORTWAY_SCALE", s, instead);
        return fits;
    }
    if (v > fits) {
        std::fprintf(stderr, "shortway: SHORTWAY_SCALE=%ld does not fit the screen; using %d\n", v, fits);
        return fits;
    }
    return (int)v;
}

// Why no window could be opened: the display that would not open, or none.
void say_no_display(const char* detail) {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (x && *x) std::fprintf(stderr, "shortway: cannot open the display %s\n", x);
    else if (wayland && *wayland) std::fprintf(stderr, "shortway: cannot open the Wayland display %s\n", wayland);
    else if (detail) std::fprintf(stderr, "shortway: cannot open a window: %s\n", detail);
    else std::fprintf(stderr, "shortway: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set).\n");
    std::fprintf(stderr, "Run it on a desktop, or set SHORTWAY_SCRIPT to play a script without a window.\n");
}

// SHORTWAY_SLOW_PRESENT=MS: every present takes MS milliseconds more, as on
// a slow machine.
long long slow_present_setting() {
    const char* v = std::getenv("SHORTWAY_SLOW_PRESENT");
    if (!v || !*v) return 0;
    char* end = nullptr;
    long ms = std::strtol(v, &end, 10);
    if (*end || ms < 0 || ms > 10000) {
        setting_note("SHORTWAY_SLOW_PRESENT", v, "0");
        return 0;
    }
    return ms * 1000LL;
}
