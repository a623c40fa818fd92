// The window host: shows the screen in an SDL2 window, turns window input
// into keyboard and mouse-driver events, plays the speaker's tones.
#include <SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>
#include <vector>

#include "frame/platform/devices.h"
#include "frame/platform/dos.h"
#include "frame/platform/host.h"
#include "frame/platform/host_internal.h"
#include "frame/platform/key_names.h"
#include "frame/platform/recorder.h"
#include "frame/platform/vga.h"
#include "frame/platform/vga_render.h"
#include "frame/platform/window_icon.h"

namespace {

using steady = std::chrono::steady_clock;

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    SDL_AudioDeviceID audio = 0;
    int audio_rate = 44100;
    bool audio_failed = false;
    bool focused = false;
    bool fullscreen = false;
    bool captured = false;
    bool released_by_user = false;   // Ctrl-F10: stays released until asked back
    bool paused = false;             // <Pause>: the program waits for a key
    long long stopped_us = 0;
    steady::time_point start;
    steady::time_point last_pump, last_present, left_host;
    bool left_host_once = false;
    long long frame_us = 16667;
    PictureState shown;
    uint32_t idle_changes = ~0u;
    int quiet_polls = 0;
    int buttons = 0;
    uint8_t picture[VGA_WIDTH * VGA_HEIGHT];
    uint32_t rgba[VGA_WIDTH * VGA_HEIGHT];
};

Window win;

long long since_start_us() {
    return std::chrono::duration_cast<std::chrono::microseconds>(steady::now() - win.start).count();
}

void show_title() {
    const char* title = win.paused     ? "ShortWay - Paused (any key resumes)"
                        : win.captured ? "ShortWay - Ctrl-F10 releases the mouse"
                                       : "ShortWay";
    SDL_SetWindowTitle(win.window, title);
}

// The pointer is captured (hidden, moves the program's pointer) or free.
void set_capture(bool on) {
    SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
    win.captured = on;
    if (!on) {
        win.buttons = 0;
        recorder::buttons(0);
    }
    show_title();
}

// F12: a numbered picture in the working folder, never over an older one.
void save_screenshot() {
    char name[80];
    if (vga_save_screenshot(nullptr, name, sizeof name) == 0) recorder::snap(name);
}

// Full screen fills the height with square pixels (any scale); a window
// shows whole multiples of the picture.
void set_fullscreen(bool on) {
    win.fullscreen = on;
    SDL_SetWindowFullscreen(win.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_RenderSetIntegerScale(win.renderer, on ? SDL_FALSE : SDL_TRUE);
    win.shown = PictureState{};
}

// The window's keys as PC keys (US layout).
bool translate_key(const SDL_KeyboardEvent& e, KeySpec* k) {
    SDL_Keycode sym = e.keysym.sym;
    Uint16 mod = e.keysym.mod;
    bool shift = mod & KMOD_SHIFT, ctrl = mod & KMOD_CTRL, alt = mod & KMOD_ALT;
    const char* name = nullptr;
    switch (sym) {
    case SDLK_RETURN: case SDLK_KP_ENTER: name = "Enter"; break;
    case SDLK_ESCAPE: name = "Esc"; break;
    case SDLK_BACKSPACE: name = "Backspace"; break;
    case SDLK_TAB: name = "Tab"; break;
    case SDLK_F1: name = "F1"; break;
    case SDLK_F2: name = "F2"; break;
    case SDLK_F3: name = "F3"; break;
    case SDLK_F4: name = "F4"; break;
    case SDLK_F5: name = "F5"; break;
    case SDLK_F6: name = "F6"; break;
    case SDLK_F7: name = "F7"; break;
    case SDLK_F8: name = "F8"; break;
    case SDLK_F9: name = "F9"; break;
    case SDLK_F10: name = "F10"; break;
    case SDLK_UP: name = "Up"; break;
    case SDLK_DOWN: name = "Down"; break;
    case SDLK_LEFT: name = "Left"; break;
    case SDLK_RIGHT: name = "Right"; break;
    case SDLK_HOME: name = "Home"; break;
    case SDLK_END: name = "End"; break;
    case SDLK_PAGEUP: name = "PgUp"; break;
    case SDLK_PAGEDOWN: name = "PgDn"; break;
    case SDLK_INSERT: name = "Ins"; break;
    case SDLK_DELETE: name = "Del"; break;
    case SDLK_LSHIFT: case SDLK_RSHIFT: name = "Shift"; break;
    case SDLK_LCTRL: case SDLK_RCTRL: name = "Ctrl"; break;
    case SDLK_LALT: case SDLK_RALT: name = "Alt"; break;
    default: break;
    }
    if (name) {
        key_by_name(name, k);
        if (k->modifier == SHIFT_LEFT && sym == SDLK_RSHIFT) {
            k->modifier = SHIFT_RIGHT;
            k->make = 0x36;
        }
        return true;
    }
    // the numeric keypad: digits with NumLock, else the cursor keys
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_0) {
        static const char* const nav[] = {"End", "Down", "PgDn", "Left", nullptr, "Right", "Home", "Up", "PgUp", "Ins"};
        int i = sym - SDLK_KP_1;
        if ((mod & KMOD_NUM) || !nav[i]) {
            char d[2] = {(char)(i == 9 ? '0' : '1' + i), 0};
            key_by_name(d, k);
        } else {
            key_by_name(nav[i], k);
        }
        return true;
    }
    if (sym == SDLK_KP_PERIOD) return key_by_name((mod & KMOD_NUM) ? "." : "Del", k);
    if (sym == SDLK_KP_PLUS) return key_by_name("+", k);
    if (sym == SDLK_KP_MINUS) return key_by_name("-", k);
    if (sym == SDLK_KP_MULTIPLY) return key_by_name("*", k);
    if (sym == SDLK_KP_DIVIDE) return key_by_name("/", k);
    if (sym == SDLK_SPACE) return key_by_name("Space", k);
    // a layout without Latin letters (Russian, Greek...): the key's place
    // on a US keyboard names the letter
    if ((sym < 32 || sym > 126) && e.keysym.scancode >= SDL_SCANCODE_A && e.keysym.scancode <= SDL_SCANCODE_Z)
        sym = 'a' + (e.keysym.scancode - SDL_SCANCODE_A);
    if (sym < 32 || sym > 126) return false;
    int c = (int)sym;
    if (c >= 'a' && c <= 'z') {
        bool upper = shift != (bool)(mod & KMOD_CAPS);
        if (alt) {
            char n[6] = {'A', 'l', 't', '-', (char)c, 0};
            return key_by_name(n, k);
        }
        if (ctrl) {
            char n[7] = {'C', 't', 'r', 'l', '-', (char)c, 0};
            return key_by_name(n, k);
        }
        if (upper) c -= 32;
    } else if (shift) {
        static const char from[] = "1234567890-=[]\\;',./`";
        static const char to[] = "!@#$%^&*()_+{}|:\"<>?~";
        const char* p = std::strchr(from, c);
        if (p) c = to[p - from];
    }
    char n[2] = {(char)c, 0};
    return key_by_name(n, k);
}

bool is_modifier(SDL_Keycode sym) {
    switch (sym) {
    case SDLK_LSHIFT: case SDLK_RSHIFT: case SDLK_LCTRL: case SDLK_RCTRL: case SDLK_LALT: case SDLK_RALT:
    case SDLK_LGUI: case SDLK_RGUI: case SDLK_NUMLOCKCLEAR: case SDLK_CAPSLOCK: case SDLK_MODE:
        return true;
    default:
        return false;
    }
}

void key_event(const SDL_KeyboardEvent& e) {
    bool down = e.type == SDL_KEYDOWN;
    if (win.paused) {
        // as on a PC, the key that ends the pause is not passed on
        if (down && !e.repeat && !is_modifier(e.keysym.sym)) {
            win.paused = false;
            show_title();
        }
        if (!is_modifier(e.keysym.sym)) return;
    }
    if (e.keysym.sym == SDLK_PAUSE) {
        if (down && !e.repeat) {
            win.paused = true;
            show_title();
        }
        return;
    }
    if (e.keysym.sym == SDLK_F12) {
        if (down && !e.repeat) save_screenshot();
        return;
    }
    if (e.keysym.sym == SDLK_F11) {
        if (down && !e.repeat) set_fullscreen(!win.fullscreen);
        return;
    }
    if (e.keysym.sym == SDLK_F10 && (e.keysym.mod & KMOD_CTRL)) {
        if (down && !e.repeat) {
            win.released_by_user = win.captured;
            set_capture(!win.captured && win.focused);
        }
        return;
    }
    if (e.keysym.sym == SDLK_NUMLOCKCLEAR) {
        if (down && !e.repeat) recorder::toggle(SHIFT_NUMLOCK);
        return;
    }
    KeySpec k;
    if (!translate_key(e, &k)) return;
    if (k.ctrl_c) {
        if (down) recorder::ctrl_c();
        return;
    }
    if (k.modifier) {
        recorder::modifier(k.modifier, down);
        return;
    }
    recorder::key(k.make, down, k.ascii, k.extended);
}

void pump_events() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            win.paused = false;
            recorder::ctrl_c();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            win.quiet_polls = 0;
            key_event(e.key);
            break;
        case SDL_MOUSEMOTION:
            win.quiet_polls = 0;
            if (win.focused && win.captured && !win.paused) recorder::motion(e.motion.xrel * 2.0, e.motion.yrel * 2.0);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            win.quiet_polls = 0;
            if (!win.captured) {
                // a click on the free pointer takes it back
                if (e.type == SDL_MOUSEBUTTONDOWN && win.focused) {
                    win.released_by_user = false;
                    set_capture(true);
                }
                break;
            }
            if (win.paused) break;
            int bit = e.button.button == SDL_BUTTON_LEFT ? 1 : e.button.button == SDL_BUTTON_RIGHT ? 2 : 0;
            if (e.type == SDL_MOUSEBUTTONDOWN) win.buttons |= bit;
            else win.buttons &= ~bit;
            recorder::buttons(win.buttons);
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                win.focused = true;
                if (!win.released_by_user) set_capture(true);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                win.focused = false;
                set_capture(false);
            } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                win.shown = PictureState{};
            }
            break;
        default:
            break;
        }
    }
}

void present() {
    PictureState now = picture_state(since_start_us());
    if (!picture_changed(&win.shown, now)) return;

    int h = vga_render_visible(win.picture, now.blink, now.blink);
    if (now.pointer) vga_render_pointer(win.picture, h, now.x, now.y);
    vga_indexes_to_argb(win.picture, VGA_WIDTH * h, vga_palette(), win.rgba);
    SDL_Rect src{0, 0, VGA_WIDTH, h};
    SDL_UpdateTexture(win.texture, &src, win.rgba, VGA_WIDTH * 4);
    if (vga_is_graphics()) {
        SDL_SetRenderDrawColor(win.renderer, 0, 0, 0, 255);
        SDL_RenderClear(win.renderer);
        SDL_RenderCopy(win.renderer, win.texture, &src, nullptr);
    } else {
        uint8_t border_index = (uint8_t)(vga_get_border() & 15);
        uint32_t border;
        vga_indexes_to_argb(&border_index, 1, vga_palette(), &border);
        SDL_SetRenderDrawColor(win.renderer, border >> 16 & 255, border >> 8 & 255, border & 255, 255);
        SDL_RenderClear(win.renderer);
        SDL_Rect dst{0, 40, VGA_WIDTH, 400};
        SDL_RenderCopy(win.renderer, win.texture, &src, &dst);
    }
    SDL_RenderPresent(win.renderer);
}

}  // namespace

namespace {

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

}  // namespace

extern const HostOps sdl_host;

int host_start_sdl() {
    // WM_CLASS (and the Wayland app ID) is the application ID of the menu entry
    setenv("SDL_VIDEO_X11_WMCLASS", "io.github.shortway.ShortWay", 0);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "shortway: cannot open a window: %s\n", SDL_GetError());
        return -1;
    }
    // without a display SDL would run on an invisible screen
    const char* driver = SDL_GetCurrentVideoDriver();
    for (const char* invisible : {"offscreen", "dummy", "evdev"}) {
        if (driver && SDL_strcasecmp(driver, invisible) == 0 && !driver_requested(invisible)) {
            std::fprintf(stderr,
                         "shortway: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set).\n"
                         "Run it on a desktop, or set SHORTWAY_SCRIPT to play a script without a window.\n");
            SDL_Quit();
            return -1;
        }
    }
    int scale = window_scale();
    bool fullscreen = switch_setting("SHORTWAY_FULLSCREEN");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    win.window = SDL_CreateWindow("ShortWay", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, VGA_WIDTH * scale,
                                  VGA_HEIGHT * scale, flags);
    if (!win.window) {
        std::fprintf(stderr, "shortway: cannot open a window: %s\n", SDL_GetError());
        SDL_Quit();
        return -1;
    }
    set_window_icon(win.window);
    SDL_SetWindowMinimumSize(win.window, VGA_WIDTH, VGA_HEIGHT);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    win.renderer = SDL_CreateRenderer(win.window, -1, SDL_RENDERER_ACCELERATED);
    if (!win.renderer) win.renderer = SDL_CreateRenderer(win.window, -1, SDL_RENDERER_SOFTWARE);
    if (!win.renderer) {
        std::fprintf(stderr, "shortway: cannot draw in the window: %s\n", SDL_GetError());
        SDL_DestroyWindow(win.window);
        SDL_Quit();
        return -1;
    }
    SDL_RenderSetLogicalSize(win.renderer, VGA_WIDTH, VGA_HEIGHT);
    SDL_RenderSetIntegerScale(win.renderer, SDL_TRUE);
    win.texture = SDL_CreateTexture(win.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, VGA_WIDTH, VGA_HEIGHT);
    if (fullscreen) set_fullscreen(true);
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) win.frame_us = 1000000 / mode.refresh_rate;
    win.start = win.last_pump = win.last_present = steady::now();
    win.focused = SDL_GetWindowFlags(win.window) & SDL_WINDOW_INPUT_FOCUS;
    set_capture(win.focused);
    host_install(&sdl_host);
    return 0;
}

// Longer than this between two calls into the layer, the program was not
// running (a suspended or frozen process): two clock ticks.
constexpr long long STOP_GAP_US = 110000;

void sdl_poll(bool idle);

// While recording: the program's clock moves by the recorder's steps, and
// input reaches it only when it waits or looks, as in the runner.
void recording_poll(bool idle) {
    auto now_us = [] { return since_start_us(); };
    auto entered = steady::now();
    long long entered_us = now_us();
    if (idle) {
        if (win.left_host_once) {
            long long gap = std::chrono::duration_cast<std::chrono::microseconds>(entered - win.left_host).count();
            if (gap > STOP_GAP_US) recorder::stall(gap);
        }
        long long ahead = recorder::sleep_before_step_us(entered_us);
        if (ahead > 0) std::this_thread::sleep_for(std::chrono::microseconds(ahead));
        recorder::step(now_us());
        pump_events();
    }
    if (std::chrono::duration_cast<std::chrono::microseconds>(steady::now() - win.last_present).count() >= win.frame_us) {
        win.last_present = steady::now();
        present();
    }
    if (win.paused) {
        long long paused_at = now_us();
        while (win.paused) {
            SDL_WaitEventTimeout(nullptr, 50);
            pump_events();
            present();
        }
        recorder::stall(now_us() - paused_at);
    }
    win.left_host = steady::now();
    win.left_host_once = true;
}

void sdl_poll(bool idle) {
    if (recorder::active()) {
        recording_poll(idle);
        return;
    }
    auto entered = steady::now();
    auto us_between = [](steady::time_point a, steady::time_point b) {
        return std::chrono::duration_cast<std::chrono::microseconds>(b - a).count();
    };
    if (win.left_host_once) {
        long long gap = us_between(win.left_host, entered);
        if (gap > STOP_GAP_US) win.stopped_us += gap;
    }
    auto now = entered;
    if (us_between(win.last_pump, now) >= 4000) {
        win.last_pump = now;
        pump_events();
    }
    if (us_between(win.last_present, now) >= win.frame_us) {
        win.last_present = now;
        present();
    }
    if (win.paused) {
        // <Pause>: the program stands still; the window stays alive
        auto paused_at = steady::now();
        while (win.paused) {
            SDL_WaitEventTimeout(nullptr, 50);
            pump_events();
            present();
        }
        win.stopped_us += us_between(paused_at, steady::now());
    }
    if (idle) {
        // a program that only waits gets put to sleep between polls (longer
        // naps once nothing has changed for a while); one that keeps drawing
        // while it waits, as a running clock does, still yields a little
        uint32_t changes = vga_change_count();
        if (changes == win.idle_changes) {
            win.quiet_polls++;
            SDL_Delay(win.quiet_polls > 200 ? 5 : 2);
        } else {
            win.quiet_polls = 0;
            SDL_Delay(1);
        }
        win.idle_changes = changes;
    }
    win.left_host = steady::now();
    win.left_host_once = true;
}

long long sdl_stopped_us() { return recorder::active() ? recorder::stopped_us() : win.stopped_us; }

long long sdl_monotonic_us() { return recorder::active() ? recorder::elapsed_us() : since_start_us(); }

long long sdl_time_of_day_us() { return recorder::active() ? recorder::time_of_day_us() : wall_time_of_day_us(); }

void sdl_date(int* year, int* month, int* day, int* day_of_week) {
    if (recorder::active()) recorder::date(year, month, day, day_of_week);
    else wall_date(year, month, day, day_of_week);
}

// The audio device is opened with the first sound, not before.
static bool open_audio() {
    if (win.audio) return true;
    if (win.audio_failed) return false;
    win.audio_failed = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    win.audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!win.audio) return false;
    win.audio_rate = have.freq;
    SDL_PauseAudioDevice(win.audio, 0);
    win.audio_failed = false;
    return true;
}

void sdl_play_tone(int hz_from, int hz_to, int ms) {
    if (!open_audio()) return;
    int n = win.audio_rate * ms / 1000;
    std::vector<int16_t> samples(n);
    double phase = 0;
    for (int i = 0; i < n; i++) {
        double hz = hz_from + (hz_to - hz_from) * (double)i / std::max(1, n);
        phase += hz / win.audio_rate;
        samples[i] = (int16_t)((phase - std::floor(phase)) < 0.5 ? 6000 : -6000);
    }
    SDL_QueueAudio(win.audio, samples.data(), (Uint32)(n * sizeof(int16_t)));
}

void sdl_shutdown() {
    present();
    recorder::stop();
    if (win.audio) SDL_CloseAudioDevice(win.audio);
    if (win.texture) SDL_DestroyTexture(win.texture);
    if (win.renderer) SDL_DestroyRenderer(win.renderer);
    if (win.window) SDL_DestroyWindow(win.window);
    SDL_Quit();
    static const Window closed{};
    win = closed;
}

const HostOps sdl_host = {
    sdl_poll, sdl_time_of_day_us, sdl_monotonic_us, sdl_stopped_us, sdl_date, sdl_play_tone, sdl_shutdown,
};
