// The page host: shows the screen on the page's canvas, takes the page's key
// and mouse events (queued by shortway-page.js) as keyboard and mouse-driver
// events, plays the speaker through Web Audio, and hands the browser its
// turn whenever the program waits.
#include <emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>

#include "frame/platform/devices.h"
#include "frame/platform/dos.h"
#include "frame/platform/host.h"
#include "frame/platform/host_internal.h"
#include "frame/platform/key_names.h"
#include "frame/platform/recorder.h"
#include "frame/platform/vga.h"
#include "frame/platform/vga_render.h"

// Events the page queues, as the page script numbers them.
enum WebEvent {
    WEB_NONE = 0, WEB_KEY_DOWN, WEB_KEY_UP, WEB_MOTION, WEB_MOVE_TO, WEB_BUTTONS, WEB_SNAP,
};

// Takes the oldest queued event: its kind, two numbers and, for keys, the
// key's name as the headless scripts spell it (a = 1: the right-hand one).
EM_JS(int, web_take_event, (int* a, int* b, char* name, int size), {
    const q = Module.shortwayEvents;
    if (!q || q.length == 0) return 0;
    const e = q.shift();
    HEAP32[a >> 2] = e.a | 0;
    HEAP32[b >> 2] = e.b | 0;
    stringToUTF8(e.name || "", name, size);
    return e.kind;
});

// Puts the rows [from, to) of a 640-pixel-wide RGBA picture on the canvas:
// graphics fill it, text (400 lines) sits in the middle on the border colour.
// The pointer drawn on it is at (x, y), or x is -1.
EM_JS(void, web_show, (const uint8_t* rgba, int height, int from, int to, int border_rgb, int x, int y), {
    if (Module.shortwayShow) Module.shortwayShow(HEAPU8.subarray(rgba + 640 * 4 * from, rgba + 640 * 4 * to), height, from, border_rgb, x, y);
});

// Sleeps for ms milliseconds or until the page queues an event, whichever
// comes first.
EM_ASYNC_JS(void, web_rest, (int ms), {
    await new Promise((resolve) => {
        const done = () => {
            clearTimeout(timer);
            Module.shortwayWake = null;
            window.shortwayWakes = (window.shortwayWakes || 0) + 1;
            resolve();
        };
        const timer = setTimeout(done, ms);
        Module.shortwayWake = done;
    });
});

EM_JS(void, web_tone, (int hz_from, int hz_to, int ms), {
    if (Module.shortwayTone) Module.shortwayTone(hz_from, hz_to, ms);
});

namespace {

struct Page {
    double start_ms = 0;
    double last_pump = -1e9, last_present = -1e9, last_yield = 0;
    PictureState shown;
    uint32_t idle_changes = ~0u;
    int quiet_polls = 0;
    unsigned clock_reads = 0, clock_reads_seen = 0;
    int polls_without_clock = 0;   // idle polls since the program last read the time
    uint32_t blink_checked = ~0u;  // the screen (change count) blink_shows was found for
    bool blink_shows = true;       // the blink phase changes the picture
    double left_poll = -1;       // when the last poll handed back to the program
    long long stopped_us = 0;    // time the program did not run (a frozen or hidden page)
    long long unrecorded_stop_us = 0;  // such time while recording, not written yet
    uint8_t picture[VGA_WIDTH * VGA_HEIGHT];
    uint32_t rgba[VGA_WIDTH * VGA_HEIGHT];
};

Page page;

// emscripten starts with a umask of 0777, which would make every new file
// unreadable; use the usual one.
const mode_t usual_umask = umask(022);

constexpr double FRAME_MS = 1000.0 / 60;
// The longest the program runs without letting the page handle its events.
constexpr double BUSY_SLICE_MS = 12;
// Longer than this beyond what was asked, the program was not running (a
// hidden page, whose timers the browser slows to a second or more, or a
// frozen one); a shorter gap is a hiccup (a garbage collection, a busy
// machine).
constexpr double STOP_GAP_MS = 500;

long long since_start_us() { return (long long)((emscripten_get_now() - page.start_ms) * 1000); }

// Palette values (0x00BBGGRR, 6 bits each) as canvas bytes R, G, B, A.
uint32_t canvas_colour(int32_t v) {
    uint32_t r = (v & 63) * 255 / 63, g = (v >> 8 & 63) * 255 / 63, b = (v >> 16 & 63) * 255 / 63;
    return 0xFF000000u | b << 16 | g << 8 | r;
}

void key_event(const char* name, bool down, bool right_hand) {
    if (name[0] == 0) return;
    KeySpec k;
    if (!key_by_name(name, &k)) return;
    if (k.ctrl_c) {
        if (down) recorder::ctrl_c();
        return;
    }
    if (k.toggle) {
        if (down) recorder::toggle(SHIFT_NUMLOCK);
        return;
    }
    if (k.modifier) {
        if (k.modifier == SHIFT_LEFT && right_hand) k.modifier = SHIFT_RIGHT;
        recorder::modifier(k.modifier, down);
        return;
    }
    recorder::key(k.make, down, k.ascii, k.extended);
}

// The screenshot key: a numbered picture in the program's folder, never
// over an older one; a recording takes a snapshot there.
void save_screenshot() {
    char name[80];
    if (vga_save_screenshot(nullptr, name, sizeof name) == 0) recorder::snap(name);
}

// A button change is the last event the program gets in a pass: it sees the
// press where it happened, before later motion or the release, however
// quickly they followed (a tap, a finger that drags at once).
bool one_pass_for(int kind) { return kind == WEB_BUTTONS; }

void pump_events() {
    int a, b, kind;
    char name[16];
    while ((kind = web_take_event(&a, &b, name, sizeof name)) != WEB_NONE) {
        page.quiet_polls = 0;
        switch (kind) {
        case WEB_KEY_DOWN:
        case WEB_KEY_UP:
            key_event(name, kind == WEB_KEY_DOWN, a == 1);
            break;
        case WEB_MOTION:
            recorder::motion(a * 2.0, b * 2.0);
            break;
        case WEB_MOVE_TO:
            recorder::move_to(a, b);
            break;
        case WEB_BUTTONS:
            recorder::buttons(a);
            break;
        case WEB_SNAP:
            save_screenshot();
            break;
        default:
            break;
        }
        if (one_pass_for(kind)) break;
    }
}

// The rows [*from, *to) in which the rendered picture differs from the one
// on the canvas (all of them when the mode, palette or border changed); false
// when it is the same (text with nothing blinking looks alike in both blink
// phases). The canvas then shows the rendered picture.
bool changed_rows(int height, const uint32_t* colours, uint32_t border, int* from, int* to) {
    static uint8_t last[VGA_WIDTH * VGA_HEIGHT];
    static uint32_t last_colours[16];
    static int last_height = -1;
    static uint32_t last_border;
    size_t bytes = (size_t)VGA_WIDTH * height;
    if (height != last_height || border != last_border || std::memcmp(last_colours, colours, sizeof last_colours) != 0) {
        *from = 0;
        *to = height;
    } else {
        int top = 0, bottom = height;
        while (top < height && std::memcmp(last + top * VGA_WIDTH, page.picture + top * VGA_WIDTH, VGA_WIDTH) == 0) top++;
        if (top == height) return false;
        while (std::memcmp(last + (bottom - 1) * VGA_WIDTH, page.picture + (bottom - 1) * VGA_WIDTH, VGA_WIDTH) == 0) bottom--;
        *from = top;
        *to = bottom;
    }
    std::memcpy(last, page.picture, bytes);
    std::memcpy(last_colours, colours, sizeof last_colours);
    last_height = height;
    last_border = border;
    return true;
}

void present(const Frame& frame) {
    PictureState now = frame.state(since_start_us());
    if (!frame.changed(&page.shown, now)) return;

    int h = frame.render(page.picture, now.blink, now.blink);
    if (now.pointer) vga_render_pointer(page.picture, h, now.x, now.y);
    const int32_t* palette = frame.palette();
    uint32_t colours[16];
    for (int i = 0; i < 16; i++) colours[i] = canvas_colour(palette[i]);
    uint32_t border = frame.graphics() ? 0xFF000000u : colours[frame.border() & 15];
    int from, to;
    if (!changed_rows(h, colours, border, &from, &to)) return;
    for (int i = VGA_WIDTH * from; i < VGA_WIDTH * to; i++) page.rgba[i] = colours[page.picture[i] & 15];
    web_show((const uint8_t*)page.rgba, h, from, to, (int)(border & 0xFFFFFF), now.pointer ? now.x : -1, now.y);
}

// Lets the browser run for ms milliseconds (at least one turn of its event
// loop), or until the page has an event when `rest`; time beyond that long
// enough to be a stop is added to `stops`.
void let_browser_run(int ms, bool rest, long long& stops) {
    double before = emscripten_get_now();
    if (rest) web_rest(ms);
    else emscripten_sleep(ms);
    page.last_yield = emscripten_get_now();
    double over = page.last_yield - before - ms;
    if (over > STOP_GAP_MS) stops += (long long)(over * 1000);
}

void yield_to_browser(int ms) { let_browser_run(ms, false, page.stopped_us); }

// Counts the idle polls since the program last read the time: a wait that
// only looks at the keys and the mouse has nothing to see at a clock tick.
void note_clock_reads() {
    if (page.clock_reads != page.clock_reads_seen) {
        page.clock_reads_seen = page.clock_reads;
        page.polls_without_clock = 0;
    } else if (page.polls_without_clock < 1000000) {
        page.polls_without_clock++;
    }
}

// Whether the text on the screen looks different in the two blink phases
// (blinking characters, or the cursor); found once for each screen.
bool blink_shows(const Frame& frame) {
    if (frame.graphics()) return false;
    uint32_t changes = vga_change_count();
    if (changes != page.blink_checked) {
        static uint8_t on[VGA_WIDTH * VGA_HEIGHT], off[VGA_WIDTH * VGA_HEIGHT];
        vga_render_text(on, true, true);
        vga_render_text(off, false, false);
        page.blink_shows = std::memcmp(on, off, (size_t)VGA_WIDTH * 400) != 0;
        page.blink_checked = changes;
    }
    return page.blink_shows;
}

// Milliseconds until the next change a quiet program could see or show: its
// clock moves only at a timer tick (which matters only while it reads the
// time), and blinking text changes at fixed times. Nothing due: a second.
double ms_until_due(const Frame& frame) {
    constexpr long long DAY_US = 86400000000LL, TICKS_PER_DAY = 0x1800B0;
    // a loop that reads the time once in so many looks is still a timed wait
    constexpr int CLOCK_POLLS = 64;
    double ms = 1000;
    if (page.polls_without_clock < CLOCK_POLLS) {
        long long us = wall_time_of_day_us();
        if (us < 0) us = 0;
        long long next_tick = ((us * TICKS_PER_DAY / DAY_US + 1) * DAY_US + TICKS_PER_DAY - 1) / TICKS_PER_DAY;
        ms = (double)(next_tick - us) / 1000;
    }
    if (blink_shows(frame)) {
        constexpr long long BLINK_US = 266000;
        ms = std::min(ms, (double)(BLINK_US - since_start_us() % BLINK_US) / 1000);
    }
    return ms + 1;
}

// A quiet program sleeps until its next tick or a blink, or until the page
// has an event for it.
void rest_until_due(const Frame& frame) {
    let_browser_run((int)ms_until_due(frame), true, page.stopped_us);
}

// While recording, a stop is kept to be written after the next step.
void recording_yield(int ms) { let_browser_run(ms, false, page.unrecorded_stop_us); }

// While recording, the program's clock moves by the recorder's steps, and
// input reaches it only when it waits or looks, as in the runner. The clock
// may run a few milliseconds ahead of real time, so that the page sleeps
// in turns the browser's timers can keep.
void recording_poll(bool idle, const Frame& frame) {
    constexpr long long AHEAD_US = 8000;
    double now = emscripten_get_now();
    if (idle) {
        if (page.left_poll >= 0 && now - page.left_poll > STOP_GAP_MS)
            page.unrecorded_stop_us += (long long)((now - page.left_poll) * 1000);
        long long ahead = recorder::sleep_before_step_us(since_start_us() - page.unrecorded_stop_us);
        if (ahead >= AHEAD_US) recording_yield((int)(ahead / 1000));
        else if (now - page.last_yield >= BUSY_SLICE_MS) recording_yield(0);
        // a stop is written after the step, as the runner runs it
        recorder::step(since_start_us(), page.unrecorded_stop_us);
        page.unrecorded_stop_us = 0;
        page.last_pump = emscripten_get_now();
        pump_events();
    } else if (now - page.last_yield >= BUSY_SLICE_MS) {
        recording_yield(0);
    }
    if (idle || emscripten_get_now() - page.last_present >= FRAME_MS) {
        page.last_present = emscripten_get_now();
        present(frame);
    }
    page.left_poll = emscripten_get_now();
}

void web_poll(bool idle, const Frame& frame) {
    if (recorder::active()) {
        recording_poll(idle, frame);
        return;
    }
    double now = emscripten_get_now();
    if (page.left_poll >= 0 && now - page.left_poll > STOP_GAP_MS)
        page.stopped_us += (long long)((now - page.left_poll) * 1000);
    if (now - page.last_pump >= 4) {
        page.last_pump = now;
        pump_events();
    }
    if (now - page.last_present >= FRAME_MS) {
        page.last_present = now;
        present(frame);
    }
    if (idle) {
        note_clock_reads();
        // a program that only waits sleeps between polls, longer once it has
        // been quiet for a while
        uint32_t changes = frame.changes();
        if (changes == page.idle_changes) {
            page.quiet_polls++;
            if (page.quiet_polls > 200) rest_until_due(frame);
            else yield_to_browser(2);
        } else {
            page.quiet_polls = 0;
            if (now - page.last_yield >= BUSY_SLICE_MS) yield_to_browser(0);
        }
        page.idle_changes = changes;
    } else if (now - page.last_yield >= BUSY_SLICE_MS) {
        yield_to_browser(0);
    }
    page.left_poll = emscripten_get_now();
}

long long web_time_of_day_us() {
    page.clock_reads++;
    return recorder::active() ? recorder::time_of_day_us() : wall_time_of_day_us();
}

long long web_monotonic_us() {
    page.clock_reads++;
    return recorder::active() ? recorder::elapsed_us() : since_start_us();
}

void web_date(int* year, int* month, int* day, int* day_of_week) {
    if (recorder::active()) recorder::date(year, month, day, day_of_week);
    else wall_date(year, month, day, day_of_week);
}

void web_play_tone(int hz_from, int hz_to, int ms) { web_tone(hz_from, hz_to, ms); }

void web_shutdown(const Frame& frame) {
    present(frame);
    recorder::stop();
}

long long web_stopped_us() {
    page.clock_reads++;
    return recorder::active() ? recorder::stopped_us() : page.stopped_us;
}

const HostOps web_host = {
    web_poll, web_time_of_day_us, web_monotonic_us, web_stopped_us, web_date, web_play_tone, web_shutdown,
};

}  // namespace

// The page build's window host.
int host_start_sdl() {
    page.start_ms = emscripten_get_now();
    page.last_yield = page.start_ms;
    host_install(&web_host);
    return 0;
}
