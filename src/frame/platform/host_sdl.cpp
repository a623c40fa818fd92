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
#include "frame/platform/vga.h"   // the screen's size
#include "frame/platform/vga_render.h"
#include "frame/platform/window_icon.h"
#include "frame/platform/window_keys.h"
#include "frame/platform/window_settings.h"

namespace {

using steady = std::chrono::steady_clock;

struct Window {
    SDL_Window* window = nullptr;
    SDL_Surface* canvas = nullptr;   // when the window's pixels are not 32-bit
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
    // a slow present (a slow display) leaves as much time to the program
    // before the next one
    steady::time_point next_present;
    bool left_host_once = false;
    long long frame_us = 16667;
    long long slow_present_us = 0;   // SHORTWAY_SLOW_PRESENT: a slow machine
    PictureState shown;
    bool redraw_all = true;          // the window's pixels were lost or moved
    bool minimum_size_due = false;
    bool events_taken = false;       // the last pump found events
    uint32_t idle_changes = ~0u;
    int quiet_polls = 0;
    int buttons = 0;
    // the picture as 640x480 palette indexes (text mode inside its border),
    // and the one the window shows
    uint8_t picture[VGA_WIDTH * VGA_HEIGHT];
    uint8_t shown_picture[VGA_WIDTH * VGA_HEIGHT];
    uint32_t shown_colours[17];      // the palette and the border's colour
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
void save_screenshot(const Frame& frame) {
    char name[80];
    if (frame.save_screenshot(name, sizeof name) == 0) recorder::snap(name);
}

// The window's smallest size: the picture at 1x. SDL's X11 driver drops
// the size hint when it makes the window's pixels, so it is set after that,
// and again after full screen.
void set_minimum_size() {
    SDL_SetWindowMinimumSize(win.window, VGA_WIDTH, VGA_HEIGHT);
    win.minimum_size_due = false;
}

void set_fullscreen(bool on) {
    win.fullscreen = on;
    SDL_SetWindowFullscreen(win.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    win.minimum_size_due = !on;
    win.shown = PictureState{};
    win.redraw_all = true;
}

void key_event(const SDL_KeyboardEvent& e, const Frame& frame) {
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
        if (down && !e.repeat) save_screenshot(frame);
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

// The captured pointer moves as far on the screen as the desktop's would:
// a desktop pixel is as many mickeys as the starting speed level turns into
// one window pixel (20 across and 32 down per 8 picture pixels). The other
// levels are faster or slower than that, as the driver's ratio says.
void motion(int dx, int dy) {
    int w = VGA_WIDTH, h = VGA_HEIGHT;
    SDL_GetWindowSize(win.window, &w, &h);
    double scale = std::max(0.25, std::min((double)w / VGA_WIDTH, (double)h / VGA_HEIGHT));
    recorder::motion(dx * (20.0 / 8.0) / scale, dy * (32.0 / 8.0) / scale);
}

void pump_events(const Frame& frame) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        win.events_taken = true;
        switch (e.type) {
        case SDL_QUIT:
            win.paused = false;
            recorder::ctrl_c();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            win.quiet_polls = 0;
            key_event(e.key, frame);
            break;
        case SDL_MOUSEMOTION:
            win.quiet_polls = 0;
            if (win.focused && win.captured && !win.paused) motion(e.motion.xrel, e.motion.yrel);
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
                win.redraw_all = true;
            }
            break;
        default:
            break;
        }
    }
}

// The picture fills the window as far as its shape allows: at a whole
// multiple when the window is one (its usual size), else each picture pixel
// becomes a block of n or n+1 window pixels (the nearest picture pixel), so
// pixels stay sharp. The rest of the window is black, or the border colour
// in text mode.
struct Placement {
    int x = 0, y = 0, w = VGA_WIDTH, h = VGA_HEIGHT;
    // the first window column and row of a picture column and row
    int column(int px) const { return x + (int)(((long long)px * w + VGA_WIDTH - 1) / VGA_WIDTH); }
    int row(int py) const { return y + (int)(((long long)py * h + VGA_HEIGHT - 1) / VGA_HEIGHT); }
};

Placement place(int window_w, int window_h) {
    Placement p;
    if ((long long)window_w * VGA_HEIGHT <= (long long)window_h * VGA_WIDTH) {
        p.w = window_w;
        p.h = (int)((long long)window_w * VGA_HEIGHT / VGA_WIDTH);
    } else {
        p.h = window_h;
        p.w = (int)((long long)window_h * VGA_WIDTH / VGA_HEIGHT);
    }
    p.w = std::max(p.w, 1);
    p.h = std::max(p.h, 1);
    p.x = (window_w - p.w) / 2;
    p.y = (window_h - p.h) / 2;
    return p;
}

// Paints picture rows y0..y1-1, columns x0..x1-1 into the window's pixels
// and returns the window rectangle they cover.
SDL_Rect paint(SDL_Surface* s, const Placement& p, const uint32_t* colours, int x0, int y0, int x1, int y1) {
    int wx0 = p.column(x0), wx1 = p.column(x1), wy0 = p.row(y0), wy1 = p.row(y1);
    static std::vector<int> source_x;
    source_x.resize(std::max(0, wx1 - wx0));
    for (int wx = wx0; wx < wx1; wx++) source_x[wx - wx0] = (int)((long long)(wx - p.x) * VGA_WIDTH / p.w);
    static std::vector<uint32_t> line;
    line.resize(source_x.size());
    int last_row = -1;
    for (int wy = wy0; wy < wy1; wy++) {
        int py = (int)((long long)(wy - p.y) * VGA_HEIGHT / p.h);
        if (py != last_row) {
            const uint8_t* in = win.picture + py * VGA_WIDTH;
            for (size_t i = 0; i < line.size(); i++) line[i] = colours[in[source_x[i]]];
            last_row = py;
        }
        std::memcpy((uint8_t*)s->pixels + (size_t)wy * s->pitch + (size_t)wx0 * 4, line.data(), line.size() * 4);
    }
    return SDL_Rect{wx0, wy0, wx1 - wx0, wy1 - wy0};
}

// The picture as the user sees it: graphics, or the text screen inside its
// border.
void render_picture(const Frame& frame, const PictureState& now, uint32_t* colours) {
    const int32_t* palette = frame.palette();
    uint8_t border = (uint8_t)(frame.border() & 15);
    if (frame.graphics()) {
        std::memcpy(win.picture, frame.pixels(), sizeof win.picture);
        if (now.pointer) vga_render_pointer(win.picture, VGA_HEIGHT, now.x, now.y);
        border = 0;
    } else {
        static uint8_t text[VGA_WIDTH * VGA_HEIGHT];
        frame.render(text, now.blink, now.blink);
        std::memset(win.picture, border, VGA_WIDTH * 40);
        std::memcpy(win.picture + VGA_WIDTH * 40, text, VGA_WIDTH * 400);
        std::memset(win.picture + VGA_WIDTH * 440, border, VGA_WIDTH * 40);
    }
    SDL_Surface* s = win.canvas ? win.canvas : SDL_GetWindowSurface(win.window);
    uint32_t argb[16];
    uint8_t i16[16];
    for (int i = 0; i < 16; i++) i16[i] = (uint8_t)i;
    vga_indexes_to_argb(i16, 16, palette, argb);
    for (int i = 0; i < 16; i++)
        colours[i] = s ? SDL_MapRGB(s->format, argb[i] >> 16 & 255, argb[i] >> 8 & 255, argb[i] & 255) : argb[i];
    colours[16] = frame.graphics() ? (s ? SDL_MapRGB(s->format, 0, 0, 0) : 0) : colours[border];
}

// Shows what changed since the last present: the rows and columns that
// differ, or everything when the window lost its pixels or the colours
// changed.
void present(const Frame& frame) {
    auto began = steady::now();
    PictureState now = frame.state(since_start_us());
    if (!frame.changed(&win.shown, now)) return;
    SDL_Surface* screen = SDL_GetWindowSurface(win.window);
    if (!screen) return;
    if (win.minimum_size_due) set_minimum_size();
    if (screen->format->BytesPerPixel != 4 && (!win.canvas || win.canvas->w != screen->w || win.canvas->h != screen->h)) {
        if (win.canvas) SDL_FreeSurface(win.canvas);
        win.canvas = SDL_CreateRGBSurfaceWithFormat(0, screen->w, screen->h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!win.canvas) return;
        win.redraw_all = true;
    } else if (screen->format->BytesPerPixel == 4 && win.canvas) {
        SDL_FreeSurface(win.canvas);
        win.canvas = nullptr;
    }
    SDL_Surface* s = win.canvas ? win.canvas : screen;
    uint32_t colours[17];
    render_picture(frame, now, colours);
    if (std::memcmp(colours, win.shown_colours, sizeof colours) != 0) win.redraw_all = true;
    Placement p = place(s->w, s->h);
    std::vector<SDL_Rect> rects;
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    if (win.redraw_all) {
        SDL_FillRect(s, nullptr, colours[16]);
        paint(s, p, colours, 0, 0, VGA_WIDTH, VGA_HEIGHT);
        rects.push_back(SDL_Rect{0, 0, s->w, s->h});
    } else {
        // bands of 8 rows, each from its first to its last changed column
        constexpr int BAND = 8;
        for (int y0 = 0; y0 < VGA_HEIGHT; y0 += BAND) {
            int x0 = VGA_WIDTH, x1 = 0;
            for (int y = y0; y < y0 + BAND; y++) {
                const uint8_t* a = win.picture + y * VGA_WIDTH;
                const uint8_t* b = win.shown_picture + y * VGA_WIDTH;
                if (std::memcmp(a, b, VGA_WIDTH) == 0) continue;
                int l = 0, r = VGA_WIDTH;
                while (a[l] == b[l]) l++;
                while (a[r - 1] == b[r - 1]) r--;
                x0 = std::min(x0, l);
                x1 = std::max(x1, r);
            }
            if (x0 < x1) rects.push_back(paint(s, p, colours, x0, y0, x1, y0 + BAND));
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    std::memcpy(win.shown_picture, win.picture, sizeof win.picture);
    std::memcpy(win.shown_colours, colours, sizeof colours);
    win.redraw_all = false;
    if (rects.empty()) return;
    if (win.canvas)
        for (SDL_Rect& r : rects) SDL_BlitSurface(win.canvas, &r, screen, &r);
    SDL_UpdateWindowSurfaceRects(win.window, rects.data(), (int)rects.size());
    if (win.slow_present_us > 0) SDL_Delay((Uint32)((win.slow_present_us + 999) / 1000));
    win.last_present = steady::now();
    win.next_present = win.last_present + (win.last_present - began);
}

}  // namespace

extern const HostOps sdl_host;

int host_start_sdl() {
    // WM_CLASS (and the Wayland app ID) is the application ID of the menu entry
    setenv("SDL_VIDEO_X11_WMCLASS", "io.github.shortway.ShortWay", 0);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        say_no_display(SDL_GetError());
        return -1;
    }
    // without a display SDL would run on an invisible screen
    const char* driver = SDL_GetCurrentVideoDriver();
    for (const char* invisible : {"offscreen", "dummy", "evdev"}) {
        if (driver && SDL_strcasecmp(driver, invisible) == 0 && !driver_requested(invisible)) {
            say_no_display(nullptr);
            SDL_Quit();
            return -1;
        }
    }
    int scale = window_scale();
    bool fullscreen = switch_setting("SHORTWAY_FULLSCREEN");
    win.slow_present_us = slow_present_setting();
    // the window's own pixels, not a texture SDL would draw through OpenGL:
    // only the changed rectangles travel to the display, and no renderer
    // threads run (a software OpenGL uses a core per frame)
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    win.window = SDL_CreateWindow("ShortWay", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, VGA_WIDTH * scale,
                                  VGA_HEIGHT * scale, flags);
    if (!win.window) {
        std::fprintf(stderr, "shortway: cannot open a window: %s\n", SDL_GetError());
        SDL_Quit();
        return -1;
    }
    set_window_icon(win.window);
    if (!SDL_GetWindowSurface(win.window)) {
        std::fprintf(stderr, "shortway: cannot draw in the window: %s\n", SDL_GetError());
        SDL_DestroyWindow(win.window);
        SDL_Quit();
        return -1;
    }
    set_minimum_size();
    if (fullscreen) set_fullscreen(true);
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) win.frame_us = 1000000 / mode.refresh_rate;
    win.start = win.last_pump = win.last_present = win.next_present = steady::now();
    win.focused = SDL_GetWindowFlags(win.window) & SDL_WINDOW_INPUT_FOCUS;
    set_capture(win.focused);
    host_install(&sdl_host);
    return 0;
}

// Longer than this between two calls into the layer, the program was not
// running (a suspended or frozen process); a shorter gap is a hiccup.
constexpr long long STOP_GAP_US = 500000;

namespace {

long long us_between(steady::time_point a, steady::time_point b) {
    return std::chrono::duration_cast<std::chrono::microseconds>(b - a).count();
}

// How long a program that only waits may sleep: until the next clock tick,
// when what it reads of the time changes, or sooner while it keeps drawing.
int idle_wait_ms(const Frame& frame) {
    // a change not shown yet is shown when the display is ready for it
    if (frame.changes() != win.shown.changes || !win.shown.known) {
        long long to_present = us_between(steady::now(), win.next_present);
        if (to_present <= 0) return 1;
        return std::max(1, (int)(to_present / 1000) + 1);
    }
    long long now = wall_time_of_day_us();
    long long to_tick = next_tick_us(now) + 1 - now;
    int ms = (int)(to_tick / 1000) + 1;
    if (win.quiet_polls < 40) ms = std::min(ms, 10);
    if (!frame.graphics()) ms = std::min(ms, 20);   // the blinking cursor
    return std::max(ms, 1);
}

}  // namespace

// While recording, the program's clock moves by the recorder's steps, and
// input reaches it only when it waits or looks, as in the runner.
void recording_poll(bool idle, const Frame& frame) {
    auto entered = steady::now();
    if (idle) {
        long long stopped = 0;
        if (win.left_host_once) {
            long long gap = us_between(win.left_host, entered);
            if (gap > STOP_GAP_US) stopped = gap;
        }
        long long ahead = recorder::sleep_before_step_us(since_start_us() - stopped);
        if (ahead > 0) std::this_thread::sleep_for(std::chrono::microseconds(ahead));
        recorder::step(since_start_us(), stopped);
        win.last_pump = steady::now();
        pump_events(frame);
    }
    if ((idle || us_between(win.last_present, entered) >= win.frame_us) && steady::now() >= win.next_present) present(frame);
    if (win.paused) {
        long long paused_at = since_start_us();
        while (win.paused) {
            SDL_WaitEventTimeout(nullptr, 100);
            pump_events(frame);
            present(frame);
        }
        recorder::stall(since_start_us() - paused_at);
    }
    win.left_host = steady::now();
    win.left_host_once = true;
}

// Each call pumps the window's events when a few milliseconds have passed;
// the picture is shown at once when the program waits or looks for input
// (a drawing is then complete), and once a frame while it draws.
void sdl_poll(bool idle, const Frame& frame) {
    if (recorder::active()) {
        recording_poll(idle, frame);
        return;
    }
    auto entered = steady::now();
    if (win.left_host_once) {
        long long gap = us_between(win.left_host, entered);
        if (gap > STOP_GAP_US) win.stopped_us += gap;
    }
    win.events_taken = false;
    if (idle || us_between(win.last_pump, entered) >= 2000) {
        win.last_pump = entered;
        pump_events(frame);
    }
    if ((idle || us_between(win.last_present, entered) >= win.frame_us) && entered >= win.next_present) present(frame);
    if (win.paused) {
        // <Pause>: the program stands still; the window stays alive
        auto paused_at = steady::now();
        while (win.paused) {
            SDL_WaitEventTimeout(nullptr, 100);
            pump_events(frame);
            present(frame);
        }
        win.stopped_us += us_between(paused_at, steady::now());
    }
    if (idle) {
        // a program that only waits sleeps until an event or the next
        // change of the time it can see
        // a few looks first: events that just came are the program's to
        // read before anything changes
        uint32_t changes = frame.changes();
        if (win.events_taken || changes != win.idle_changes) {
            win.quiet_polls = 0;
        } else if (++win.quiet_polls > 8) {
            if (SDL_WaitEventTimeout(nullptr, idle_wait_ms(frame))) win.quiet_polls = 0;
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

void sdl_shutdown(const Frame& frame) {
    present(frame);
    recorder::stop();
    if (win.audio) SDL_CloseAudioDevice(win.audio);
    if (win.canvas) SDL_FreeSurface(win.canvas);
    if (win.window) SDL_DestroyWindow(win.window);
    SDL_Quit();
    static const Window closed{};
    win = closed;
}

const HostOps sdl_host = {
    sdl_poll, sdl_time_of_day_us, sdl_monotonic_us, sdl_stopped_us, sdl_date, sdl_play_tone, sdl_shutdown,
};
