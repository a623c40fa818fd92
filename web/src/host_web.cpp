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
// comes first. Meanwhile, when rows > 0, blinking text goes on blinking
// without waking the program: rows [from, from + rows) of the text screen
// are shown from `on` or `off` (RGBA) at each change of the blink phase,
// which counts 266 ms periods from start_ms. Returns the phase shown last
// (1 on, 0 off), or -1 when none was. While it sleeps, the page says what
// the program waits for in window.shortwayRest: 'input' alone, the next
// 'minute' or 'tick' of its clock, or 'time' it reads now and then.
EM_ASYNC_JS(int, web_rest, (int ms, const uint8_t* on, const uint8_t* off, int from, int rows, int border_rgb, double start_ms, int waits_for), {
    window.shortwayRest = ['input', 'minute', 'tick', 'time'][waits_for];
    return await new Promise((resolve) => {
        const PERIOD_MS = 266;
        let shown = -1, blinker = null;
        const flip = () => {
            const since = performance.now() - start_ms;
            const phase = Math.floor(since / PERIOD_MS) % 2;
            const at = phase ? on : off;
            if (Module.shortwayShow) Module.shortwayShow(HEAPU8.subarray(at, at + 640 * 4 * rows), 400, from, border_rgb, -1, 0);
            shown = phase;
            blinker = setTimeout(flip, PERIOD_MS - since % PERIOD_MS + 1);
        };
        const done = () => {
            clearTimeout(timer);
            clearTimeout(blinker);
            window.shortwayRest = null;
            Module.shortwayWake = null;
            window.shortwayWakes = (window.shortwayWakes || 0) + 1;
            resolve(shown);
        };
        const timer = setTimeout(done, ms);
        Module.shortwayWake = done;
        if (rows > 0) {
            const since = performance.now() - start_ms;
            blinker = setTimeout(flip, PERIOD_MS - since % PERIOD_MS + 1);
        }
    });
});

// Page pixels to one of the program's on the shown canvas.
EM_JS(double, web_display_scale, (), {
    const canvas = document.getElementById('screen');
    return canvas && canvas.clientWidth > 0 ? canvas.clientWidth / 640 : 1;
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
    unsigned reads_when_quiet = 0;  // time reads of both kinds when the quiet began
    unsigned clock_reads = 0, clock_reads_seen = 0;
    unsigned minute_reads = 0, minute_reads_seen = 0;
    int polls_without_clock = 0;   // idle polls since the program last read the time
    int polls_without_minutes = 0; // since it last read it for hours and minutes
    uint32_t blink_checked = ~0u;  // the screen (change count) blink_shows was found for
    bool blink_shows = true;       // the blink phase changes the picture
    int blink_from = 0, blink_to = 0;  // the rows in which the two phases differ
    double left_poll = -1;       // when the last poll handed back to the program
    long long stopped_us = 0;    // time the program did not run (a frozen or hidden page)
    long long unrecorded_stop_us = 0;  // such time while recording, not written yet
    uint8_t picture[VGA_WIDTH * VGA_HEIGHT];
    uint32_t rgba[VGA_WIDTH * VGA_HEIGHT];
    // what the canvas shows
    uint8_t canvas[VGA_WIDTH * VGA_HEIGHT];
    uint32_t canvas_colours[16];
    int canvas_height = -1;
    uint32_t canvas_border = 0;
    // the text screen in both blink phases (0 off, 1 on), and their rows that
    // differ as canvas colours
    uint8_t phase[2][VGA_WIDTH * VGA_HEIGHT];
    uint32_t phase_rgba[2][VGA_WIDTH * VGA_HEIGHT];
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

// Input came, or the screen changed: the quiet starts again.
void begin_quiet() {
    page.quiet_polls = 0;
    page.reads_when_quiet = page.clock_reads + page.minute_reads;
}

// A button change is the last event the program gets in a pass: it sees the
// press where it happened, before later motion or the release, however
// quickly they followed (a tap, a finger that drags at once).
bool one_pass_for(int kind) { return kind == WEB_BUTTONS; }

// The captured pointer moves as far on the page as the page's own would: a
// page pixel is as many mickeys as the starting speed level turns into one
// shown pixel (20 across and 32 down per 8 of the program's pixels), as in
// the window.
void captured_motion(int dx, int dy) {
    double scale = std::max(0.25, web_display_scale());
    recorder::motion(dx * (20.0 / 8.0) / scale, dy * (32.0 / 8.0) / scale);
}

void pump_events() {
    int a, b, kind;
    char name[16];
    while ((kind = web_take_event(&a, &b, name, sizeof name)) != WEB_NONE) {
        begin_quiet();
        switch (kind) {
        case WEB_KEY_DOWN:
        case WEB_KEY_UP:
            key_event(name, kind == WEB_KEY_DOWN, a == 1);
            break;
        case WEB_MOTION:
            captured_motion(a, b);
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
    uint8_t* last = page.canvas;
    size_t bytes = (size_t)VGA_WIDTH * height;
    if (height != page.canvas_height || border != page.canvas_border ||
        std::memcmp(page.canvas_colours, colours, sizeof page.canvas_colours) != 0) {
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
    std::memcpy(page.canvas_colours, colours, sizeof page.canvas_colours);
    page.canvas_height = height;
    page.canvas_border = border;
    return true;
}

// The screen's 16 colours as canvas values; returns the border's.
uint32_t canvas_colours(const Frame& frame, uint32_t* colours) {
    const int32_t* palette = frame.palette();
    for (int i = 0; i < 16; i++) colours[i] = canvas_colour(palette[i]);
    return frame.graphics() ? 0xFF000000u : colours[frame.border() & 15];
}

void present(const Frame& frame) {
    PictureState now = frame.state(since_start_us());
    if (!frame.changed(&page.shown, now)) return;

    int h = frame.render(page.picture, now.blink, now.blink);
    if (now.pointer) vga_render_pointer(page.picture, h, now.x, now.y);
    uint32_t colours[16];
    uint32_t border = canvas_colours(frame, colours);
    int from, to;
    if (!changed_rows(h, colours, border, &from, &to)) return;
    for (int i = VGA_WIDTH * from; i < VGA_WIDTH * to; i++) page.rgba[i] = colours[page.picture[i] & 15];
    web_show((const uint8_t*)page.rgba, h, from, to, (int)(border & 0xFFFFFF), now.pointer ? now.x : -1, now.y);
}

// Rows of the text screen that the page blinks while the program rests.
struct BlinkRows {
    const uint32_t* on = nullptr;
    const uint32_t* off = nullptr;
    int from = 0, to = 0;
    uint32_t border = 0;
};

// What a resting program waits for, as web_rest numbers it.
enum class Awaits { INPUT, MINUTE, TICK, TIME };

// Lets the browser run for ms milliseconds (at least one turn of its event
// loop), or until the page has an event when `rest`; time beyond that long
// enough to be a stop is added to `stops`. Returns the blink phase the page
// showed last, or -1.
int let_browser_run(int ms, bool rest, long long& stops, const BlinkRows& blink = {}, Awaits awaits = Awaits::TIME) {
    double before = emscripten_get_now();
    int shown = -1;
    if (rest) {
        shown = web_rest(ms, (const uint8_t*)blink.on, (const uint8_t*)blink.off, blink.from, blink.to - blink.from,
                         (int)(blink.border & 0xFFFFFF), page.start_ms, (int)awaits);
    } else {
        emscripten_sleep(ms);
    }
    page.last_yield = emscripten_get_now();
    double over = page.last_yield - before - ms;
    if (over > STOP_GAP_MS) stops += (long long)(over * 1000);
    return shown;
}

void yield_to_browser(int ms) { let_browser_run(ms, false, page.stopped_us); }

// Counts the idle polls since the program last read the time (to the tick,
// or for hours and minutes): a wait that only looks at the keys and the
// mouse has nothing to see at a clock tick, a clock shown to the minute
// nothing before the minute changes.
void count_polls_since(unsigned reads, unsigned& seen, int& polls) {
    if (reads != seen) {
        seen = reads;
        polls = 0;
    } else if (polls < 1000000) {
        polls++;
    }
}

void note_clock_reads() {
    count_polls_since(page.clock_reads, page.clock_reads_seen, page.polls_without_clock);
    count_polls_since(page.minute_reads, page.minute_reads_seen, page.polls_without_minutes);
}

// Whether the text on the screen looks different in the two blink phases
// (blinking characters, or the cursor); found once for each screen, with
// the rows in which they differ.
bool blink_shows(const Frame& frame) {
    if (frame.graphics()) return false;
    uint32_t changes = frame.changes();
    if (changes != page.blink_checked) {
        int h = frame.render(page.phase[0], false, false);
        frame.render(page.phase[1], true, true);
        int from = 0, to = h;
        auto same = [](int row) { return std::memcmp(page.phase[0] + row * VGA_WIDTH, page.phase[1] + row * VGA_WIDTH, VGA_WIDTH) == 0; };
        while (from < h && same(from)) from++;
        while (to > from && same(to - 1)) to--;
        page.blink_from = from;
        page.blink_to = to;
        page.blink_shows = from < to;
        page.blink_checked = changes;
    }
    return page.blink_shows;
}

// Milliseconds until the next change a quiet program could see: its clock
// moves only at a timer tick, which matters only while it reads the time,
// and only at the next minute while it reads it for hours and minutes.
// Nothing due: a second, in case a loop reads the time more rarely than
// this can tell; ten when it has not read it at all since it became quiet
// (it waits for input alone).
double ms_until_due(Awaits* awaits) {
    // a loop that reads the time once in so many looks is still a timed wait
    constexpr int CLOCK_POLLS = 64;
    bool timeless = page.clock_reads + page.minute_reads == page.reads_when_quiet;
    long long us = std::max(0LL, wall_time_of_day_us()), due_us = us + (timeless ? 10000000 : 1000000);
    *awaits = timeless ? Awaits::INPUT : Awaits::TIME;
    if (page.polls_without_clock < CLOCK_POLLS) {
        due_us = next_tick_us(us);
        *awaits = Awaits::TICK;
    } else if (page.polls_without_minutes < CLOCK_POLLS) {
        due_us = next_minute_change_us(us);
        *awaits = Awaits::MINUTE;
    }
    return (double)(due_us - us) / 1000 + 1;
}

// A quiet program sleeps until its next tick, or until the page has an
// event for it. Blinking text goes on meanwhile: the page shows the two
// phases in turn, and the canvas is known to show the one it showed last.
void rest_until_due(const Frame& frame) {
    Awaits awaits;
    int ms = (int)ms_until_due(&awaits);
    if (frame.drawing() || !blink_shows(frame)) {
        let_browser_run(ms, true, page.stopped_us, {}, awaits);
        return;
    }
    present(frame);
    BlinkRows blink;
    uint32_t colours[16];
    blink.border = canvas_colours(frame, colours);
    blink.from = page.blink_from;
    blink.to = page.blink_to;
    for (int p = 0; p < 2; p++)
        for (int i = VGA_WIDTH * blink.from; i < VGA_WIDTH * blink.to; i++) page.phase_rgba[p][i] = colours[page.phase[p][i] & 15];
    blink.on = page.phase_rgba[1] + VGA_WIDTH * blink.from;
    blink.off = page.phase_rgba[0] + VGA_WIDTH * blink.from;
    int shown = let_browser_run(ms, true, page.stopped_us, blink, awaits);
    if (shown < 0) return;
    size_t offset = (size_t)VGA_WIDTH * blink.from;
    std::memcpy(page.canvas + offset, page.phase[shown] + offset, (size_t)VGA_WIDTH * (blink.to - blink.from));
    page.shown.blink = shown;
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
            begin_quiet();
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

long long web_time_of_day_minutes_us() {
    page.minute_reads++;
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
    web_time_of_day_minutes_us,
};

}  // namespace

// The page build's window host.
int host_start_sdl() {
    page.start_ms = emscripten_get_now();
    page.last_yield = page.start_ms;
    host_install(&web_host);
    return 0;
}
