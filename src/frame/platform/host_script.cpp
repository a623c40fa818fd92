// The headless host: a virtual clock, and a script of input and checks that
// runs as it passes. The clock advances only when the program waits or looks
// for input or time (host_idle); drawing and other calls take no time, so how
// a screen is drawn does not move the script's timing. It is regular by
// default; the jitter clock advances by seeded uneven steps (short ones, and
// now and then a long one, as a window's frame or nap would take).
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "frame/platform/devices.h"
#include "frame/platform/dos.h"
#include "frame/platform/host.h"
#include "frame/platform/host_internal.h"
#include "frame/platform/host_testing.h"
#include "frame/platform/script.h"
#include "frame/platform/vga.h"
#include "frame/platform/vga_render.h"

using namespace script;

namespace {

constexpr long long STEP_US = 100;   // virtual time per wait or look for input or time
constexpr long long DAY_US = 86400LL * 1000000;
// Scripts over 16 << 20 = 16,777,216 bytes are refused at load.
constexpr size_t SCRIPT_SIZE_LIMIT = 16u << 20;

// The virtual clock: a start date and start time of day, plus elapsed_us, which only idle polls
// and jump and stall lines move; headless_time_of_day_us and headless_date both derive from
// start_us + elapsed_us.
struct Clock {
    int year = 2000, month = 1, day = 1;
    // Noon: 12 * 3600 * 1,000,000 = 43,200,000,000 us.
    long long start_us = 12LL * 3600 * 1000000;
    long long elapsed_us = 0;
    long long stopped_us = 0;   // time that passed without the program running
    // The step of the regular clock; a start line in a script may change it.
    long long step_us = STEP_US;
    bool jitter = false;
    uint64_t jitter_state = 1;
};

// The script and how far it has run.
struct Runner {
    std::vector<Step> steps;
    std::map<std::string, std::vector<uint8_t>> marks;   // screens kept by `mark`
    std::string script_name = "script";
    size_t next_step = 0;
    // The elapsed_us that must be reached before the next line runs; set by wait lines.
    long long wait_until = 0;
    int failures = 0;
    bool script_loaded = false;
    // Set while lines run, so a poll reached from inside a line runs no further lines.
    bool running_step = false;
    // True for a script file: Ctrl-C is requested once its last line has run.
    bool ctrl_c_at_end = false;
    // The buttons held down now, as a bit mask; button lines set or clear bits in it and pass the
    // whole mask on.
    int buttons_held = 0;
};

// Declared ahead so clock_state can be initialised from the environment when the program starts.
Clock start_clock();
Clock clock_state = start_clock();
Runner runner;

// Days from 1970-01-01 to a date in the proleptic Gregorian calendar, counting years from March so
// a leap day falls at a year's end. Example: 2000-01-01 gives 30 * 365 + 7 leap days = 10957.
long long days_from_civil(int y, int m, int d) {
    y -= m <= 2;
    long long era = (y >= 0 ? y : y - 399) / 400;
    unsigned yoe = (unsigned)(y - era * 400);
    unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + (long long)doe - 719468;
}

// The inverse: a day count since 1970-01-01 back to year, month and day.
void civil_from_days(long long z, int* y, int* m, int* d) {
    z += 719468;
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    unsigned doe = (unsigned)(z - era * 146097);
    unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long yy = (long long)yoe + era * 400;
    unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    unsigned mp = (5 * doy + 2) / 153;
    *d = (int)(doy - (153 * mp + 2) / 5 + 1);
    *m = (int)(mp < 10 ? mp + 3 : mp - 9);
    *y = (int)(yy + (*m <= 2));
}

void set_jitter(Clock& clock, uint64_t seed) {
    clock.jitter = true;
    // a zero state would stay zero
    clock.jitter_state = seed * 0x9E3779B97F4A7C15ULL + 0x2545F4914F6CDD1DULL;
}

// Virtual time one wait or look for input or time takes. On the jitter clock
// it is sometimes long, as a window's frame or nap would be.
long long clock_step_us() {
    if (!clock_state.jitter) return clock_state.step_us;
    uint64_t& x = clock_state.jitter_state;
    // xorshift64 with shifts 13, 7 and 17; a nonzero state never turns zero.
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    if (x % 2 == 0) return 1000 + (long long)((x >> 8) % 15001);   // 1 to 16 ms
    return (long long)((x >> 8) % 201);                           // 0 to 200 us
}

// The clock at start: SHORTWAY_CLOCK and SHORTWAY_TIME, or the defaults.
Clock start_clock() {
    Clock clock;
    // Accepts "regular", "jitter" (seed 1) or "jitter:SEED"; anything else, a bad seed included,
    // is noted and the clock stays regular.
    if (const char* c = std::getenv("SHORTWAY_CLOCK"); c && *c) {
        std::string v = c;
        uint64_t seed = 1;
        if (v == "jitter" || (v.rfind("jitter:", 0) == 0 && parse_seed(v.substr(7), &seed))) set_jitter(clock, seed);
        else if (v != "regular") setting_note("SHORTWAY_CLOCK", c, "regular");
    }
    const char* t = std::getenv("SHORTWAY_TIME");
    if (!t || !*t) return clock;
    int y, mo, d, h, mi, s, used = 0;
    // %n and the check of t[used] reject trailing text. Example: "2024-05-01 08:30:00" gives
    // start_us = (8 * 60 + 30) * 60 * 1,000,000 = 30,600,000,000.
    if (std::sscanf(t, "%4d-%2d-%2d %2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &used) == 6 && t[used] == 0 &&
        y >= 1 && mo >= 1 && mo <= 12 && d >= 1 && d <= 31 && h >= 0 && h < 24 && mi >= 0 && mi < 60 && s >= 0 &&
        s < 60) {
        clock.year = y;
        clock.month = mo;
        clock.day = d;
        clock.start_us = ((h * 60LL + mi) * 60 + s) * 1000000;
    } else {
        setting_note("SHORTWAY_TIME", t, "2000-01-01 12:00:00");
    }
    return clock;
}

// Counts the failure, which host_shutdown turns into exit status 3, and reports it on standard
// error as name:line: expected ... found ....
void fail(const Step& s, const std::string& expected, const std::string& found) {
    runner.failures++;
    std::fprintf(stderr, "%s:%d: expected %s found %s\n", runner.script_name.c_str(), s.line, expected.c_str(),
                 found.c_str());
}

// Ctrl-C is requested on the press only; a modifier sets or clears its shift bit; any other key
// goes to the keyboard with its make code and its type-ahead bytes.
void press(const KeySpec& k, bool down) {
    if (k.ctrl_c) {
        if (down) ctrl_c_request();
        return;
    }
    if (k.toggle) {
        kbd_host_toggle(SHIFT_NUMLOCK);
        return;
    }
    if (k.modifier) {
        kbd_host_modifier(k.modifier, down);
        return;
    }
    kbd_host_key(k.make, down, k.ascii, k.extended);
}

// Compares the screen with a marked one; a difference is reported with its
// pixel count, bounding box and first pixel.
void expect_same(const Step& s, const Frame& frame) {
    auto m = runner.marks.find(s.text);
    std::string what = "screen as at mark " + s.text;
    // The region is named in the message only when it is not the whole screen.
    if (s.a != 0 || s.b != 0 || s.c != VGA_WIDTH - 1 || s.d != VGA_HEIGHT - 1)
        what += " in " + std::to_string(s.a) + "," + std::to_string(s.b) + "-" + std::to_string(s.c) + "," +
                std::to_string(s.d);
    if (m == runner.marks.end()) {
        fail(s, what, "no such mark");
        return;
    }
    if (!frame.graphics()) {
        fail(s, what, "text mode");
        return;
    }
    const uint8_t* now = frame.pixels();
    int count = 0, x1 = VGA_WIDTH, y1 = VGA_HEIGHT, x2 = -1, y2 = -1, fx = 0, fy = 0, was = 0, is = 0;
    // The region's bounds are inclusive: a = 10 and c = 12 compare columns 10, 11 and 12 of rows b
    // to d.
    for (int y = s.b; y <= s.d; y++)
        for (int x = s.a; x <= s.c; x++) {
            int i = y * VGA_WIDTH + x;
            if (now[i] == m->second[i]) continue;
            // The first differing pixel in row order is kept with its old and new colour for the
            // message.
            if (count++ == 0) fx = x, fy = y, was = m->second[i], is = now[i];
            x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
        }
    if (count)
        fail(s, what,
             std::to_string(count) + " pixels changed in " + std::to_string(x1) + "," + std::to_string(y1) + "-" +
                 std::to_string(x2) + "," + std::to_string(y2) + ", first " + std::to_string(fx) + "," +
                 std::to_string(fy) + " " + std::to_string(was) + "->" + std::to_string(is));
}

void snap(const Step& s, const Frame& frame) {
    static uint8_t picture[VGA_WIDTH * VGA_HEIGHT];
    int h = frame.render(picture, true, false);
    // A PNG that cannot be written counts as a failed check.
    if (vga_write_png(s.text.c_str(), picture, VGA_WIDTH, h, frame.palette()) != 0) fail(s, "snapshot " + s.text, "an unwritable file");
}

void expect_pixel(const Step& s, const Frame& frame) {
    // Text mode or a point off the screen reads as -1, so the check fails unless -1 was expected.
    int got = frame.graphics() && (unsigned)s.a < VGA_WIDTH && (unsigned)s.b < VGA_HEIGHT
                  ? frame.pixels()[s.b * VGA_WIDTH + s.a]
                  : -1;
    if (got != s.c)
        fail(s, "pixel " + std::to_string(s.a) + " " + std::to_string(s.b) + " = " + std::to_string(s.c),
             frame.graphics() ? std::to_string(got) : std::string("text mode"));
}

void expect_palette(const Step& s, const Frame& frame) {
    int32_t v = frame.palette()[s.a];
    // Each palette entry packs red, green and blue into bytes 0, 1 and 2, six bits each (0 to 63).
    int r = v & 63, g = v >> 8 & 63, b = v >> 16 & 63;
    if (r != s.b || g != s.c || b != s.d)
        fail(s, "palette " + std::to_string(s.a) + " = " + std::to_string(s.b) + " " + std::to_string(s.c) + " " + std::to_string(s.d),
             std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b));
}

void expect_text(const Step& s, const Frame& frame) {
    std::string found;
    for (size_t i = 0; i < s.text.size(); i++) {
        // Rows and columns count from 1: a is the row, b the first column, and each further
        // character moves one column right.
        int col = s.b + (int)i, ch = -1;
        if (frame.graphics()) {
            ch = frame.cell_char(s.a, col);
        } else if (s.a >= 1 && s.a <= TEXT_ROWS && col >= 1 && col <= TEXT_COLS) {
            const uint8_t* mem = frame.text();
            // Each text cell is two bytes with the character first: row 2, column 3 reads byte (1
            // * TEXT_COLS + 2) * 2.
            ch = mem[((s.a - 1) * TEXT_COLS + col - 1) * 2];
        }
        // A cell that reads as nothing becomes \x01, which no script character matches; a zero
        // character becomes a space, so a blank cell matches a space.
        found += (char)(ch < 0 ? '\x01' : ch == 0 ? ' ' : ch);
    }
    if (found != s.text) {
        // cells with nothing written show as '?'
        std::string shown = found;
        for (auto& c : shown)
            if (c == '\x01') c = '?';
        fail(s, "text \"" + printable(s.text) + "\" at " + std::to_string(s.a) + "," + std::to_string(s.b),
             "\"" + printable(shown) + "\"");
    }
}

void run_step(const Step& s, const Frame& frame) {
    switch (s.op) {
    case OP_WAIT:
        // The wait counts from the current elapsed time; later lines hold until the clock reaches
        // it.
        runner.wait_until = clock_state.elapsed_us + s.us;
        break;
    case OP_KEY_DOWN:
        press(s.key, true);
        break;
    case OP_KEY_UP:
        press(s.key, false);
        break;
    case OP_MOUSE:
        mouse_host_move_to(s.a, s.b);
        break;
    case OP_MOVE:
        mouse_host_motion(s.dx, s.dy);
        break;
    case OP_KEYCODE:
        // s.a gives the direction: nonzero is down, zero is up.
        kbd_host_key(s.key.make, s.a, s.key.ascii, s.key.extended);
        break;
    case OP_JUMP:
        // jump moves the clock without counting the time as stopped; stall below adds to both.
        clock_state.elapsed_us += s.us;
        break;
    case OP_START:
        break;
    case OP_BUTTON_DOWN:
        runner.buttons_held |= s.c;
        mouse_host_buttons(runner.buttons_held);
        break;
    case OP_BUTTON_UP:
        runner.buttons_held &= ~s.c;
        mouse_host_buttons(runner.buttons_held);
        break;
    case OP_SNAP:
        snap(s, frame);
        break;
    case OP_EXPECT_PIXEL:
        expect_pixel(s, frame);
        break;
    case OP_EXPECT_PALETTE:
        expect_palette(s, frame);
        break;
    case OP_EXPECT_TEXT:
        expect_text(s, frame);
        break;
    case OP_EXPECT_MODE:
        if (frame.graphics() != (bool)s.a) fail(s, s.a ? "mode graphics" : "mode text", frame.graphics() ? "graphics" : "text");
        break;
    case OP_EXPECT_FILE:
    case OP_EXPECT_NOFILE: {
        bool exists = dos_file_exists(s.text.c_str());
        if (exists != (s.op == OP_EXPECT_FILE)) fail(s, (s.op == OP_EXPECT_FILE ? "file " : "no file ") + s.text, exists ? "it exists" : "none");
        break;
    }
    case OP_MARK:
        // Keeps the whole pixel buffer whatever the mode; marking the same name again replaces it.
        runner.marks[s.text].assign(frame.pixels(), frame.pixels() + VGA_WIDTH * VGA_HEIGHT);
        break;
    case OP_EXPECT_SAME:
        expect_same(s, frame);
        break;
    case OP_QUIT:
        ctrl_c_request();
        break;
    case OP_STALL:
        clock_state.elapsed_us += s.us;
        clock_state.stopped_us += s.us;
        break;
    case OP_CLOCK:
        // Nonzero a starts the jitter clock with the seed given in text; zero goes back to regular
        // steps.
        if (s.a) set_jitter(clock_state, std::stoull(s.text));
        else clock_state.jitter = false;
        break;
    }
}

}  // namespace

// Busy polls return at once, so only idle polls move the clock and run lines. Each idle poll first
// adds one step, then runs every due line in order; a wait line stops the loop until the clock
// reaches wait_until. Example: with 100 us steps, wait 1000 lets ten idle polls pass before the
// next line runs.
void headless_poll(bool idle, const Frame& frame) {
    if (!idle) return;
    clock_state.elapsed_us += clock_step_us();
    if (!runner.script_loaded || runner.running_step) return;
    runner.running_step = true;
    while (runner.next_step < runner.steps.size() && clock_state.elapsed_us >= runner.wait_until)
        run_step(runner.steps[runner.next_step++], frame);
    if (runner.next_step >= runner.steps.size() && clock_state.elapsed_us >= runner.wait_until) {
        // the script is over and the program still runs: Ctrl-C
        runner.script_loaded = false;
        // Only a script file asks for Ctrl-C; a script loaded by headless_load_script just stops.
        if (runner.ctrl_c_at_end) ctrl_c_request();
    }
    runner.running_step = false;
}

// Parses every line, reports each bad one with its number, and installs the steps only when all of
// them parse; returns 0, or 2 on any bad line or a misplaced start.
static int load_text(const std::string& text) {
    std::vector<Step> parsed;
    int line = 0, bad = 0;
    size_t i = 0;
    // Going up to text.size() reads a last line with no newline after it; an empty text is one
    // empty line.
    while (i <= text.size()) {
        size_t j = text.find('\n', i);
        if (j == std::string::npos) j = text.size();
        std::string l = text.substr(i, j - i);
        line++;
        if (!parse_line(l, line, parsed)) {
            std::fprintf(stderr, "%s:%d: expected a script line found \"%s\"\n", runner.script_name.c_str(), line, trim(l).c_str());
            bad++;
        }
        if (j == text.size()) break;
        i = j + 1;
    }
    // a recording's start sets the clock before the program runs
    for (size_t k = 0; k < parsed.size(); k++) {
        if (parsed[k].op != OP_START) continue;
        if (k != 0) {
            std::fprintf(stderr, "%s:%d: expected start only before every other line\n", runner.script_name.c_str(), parsed[k].line);
            return 2;
        }
        // The start line packs the date as YYYYMMDD: 20240501 gives year 2024, month 5, day 1; it
        // also sets the step and turns jitter off.
        clock_state.year = parsed[k].a / 10000;
        clock_state.month = parsed[k].a / 100 % 100;
        clock_state.day = parsed[k].a % 100;
        clock_state.start_us = parsed[k].us;
        clock_state.step_us = parsed[k].c;
        clock_state.jitter = false;
    }
    if (bad) return 2;
    runner.steps = std::move(parsed);
    runner.next_step = 0;
    // Waiting only until the current time lets the first lines run at the next idle poll.
    runner.wait_until = clock_state.elapsed_us;
    runner.script_loaded = true;
    return 0;
}

int host_start_script(const char* path) {
    runner.script_name = path;
    FILE* f = std::fopen(path, "rb");
    if (!f) {
        std::fprintf(stderr, "%s: cannot open the script: %s\n", path, std::strerror(errno));
        return 2;
    }
    struct stat st;
    // Only regular files and pipes are read; a folder or a device is refused with status 2.
    if (fstat(fileno(f), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode))) {
        std::fprintf(stderr, "%s: not a script file\n", path);
        std::fclose(f);
        return 2;
    }
    std::string text;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0 && text.size() <= SCRIPT_SIZE_LIMIT) text.append(buf, n);
    bool failed = std::ferror(f);
    std::fclose(f);
    if (failed) {
        std::fprintf(stderr, "%s: cannot read the script\n", path);
        return 2;
    }
    if (text.size() > SCRIPT_SIZE_LIMIT) {
        std::fprintf(stderr, "%s: the script is larger than %zu bytes\n", path, SCRIPT_SIZE_LIMIT);
        return 2;
    }
    runner.ctrl_c_at_end = true;
    return load_text(text);
}

// A script given as text: messages name it "script", and no Ctrl-C is requested at its end.
int headless_load_script(const char* text) {
    runner.script_name = "script";
    runner.ctrl_c_at_end = false;
    return load_text(text);
}

// Lines not yet run; 0 once the script is over or when none was loaded.
int headless_pending() { return runner.script_loaded ? (int)(runner.steps.size() - runner.next_step) : 0; }
int headless_failures() { return runner.failures; }

// Reads SHORTWAY_CLOCK and SHORTWAY_TIME again and clears the script, its marks and its failure
// count.
void headless_reset() {
    clock_state = start_clock();
    runner = Runner{};
}

// Wraps at midnight; the whole days carried past it are counted by headless_date.
long long headless_time_of_day_us() { return (clock_state.start_us + clock_state.elapsed_us) % DAY_US; }
long long headless_monotonic_us() { return clock_state.elapsed_us; }
long long headless_stopped_us() { return clock_state.stopped_us; }

// Adds the whole days elapsed past the start to the start date. The day of week counts 0 as
// Sunday: day 0, 1970-01-01, gives (0 + 7 + 4) % 7 = 4, Thursday; the + 7 keeps days before 1970
// in range.
void headless_date(int* year, int* month, int* day, int* dow) {
    long long days = days_from_civil(clock_state.year, clock_state.month, clock_state.day) +
                     (clock_state.start_us + clock_state.elapsed_us) / DAY_US;
    civil_from_days(days, year, month, day);
    *dow = (int)(((days % 7) + 7 + 4) % 7);   // 1970-01-01 was a Thursday
}


// With no play_tone and no shutdown, the headless host plays no sound and has nothing to close;
// time_of_day_minutes_us stays null, so the plain time-of-day read serves.
const HostOps headless_host = {
    headless_poll, headless_time_of_day_us, headless_monotonic_us, headless_stopped_us, headless_date, nullptr, nullptr,
};
