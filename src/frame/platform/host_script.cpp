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
#include "frame/platform/key_names.h"
#include "frame/platform/vga.h"
#include "frame/platform/vga_render.h"

namespace {

constexpr long long STEP_US = 100;   // virtual time per wait or look for input or time
constexpr long long DAY_US = 86400LL * 1000000;
constexpr size_t SCRIPT_SIZE_LIMIT = 16u << 20;

enum Op {
    OP_WAIT, OP_KEY_DOWN, OP_KEY_UP, OP_MOUSE, OP_MOVE, OP_BUTTON_DOWN, OP_BUTTON_UP, OP_SNAP,
    OP_EXPECT_PIXEL, OP_EXPECT_PALETTE, OP_EXPECT_TEXT, OP_EXPECT_MODE, OP_EXPECT_FILE,
    OP_EXPECT_NOFILE, OP_MARK, OP_EXPECT_SAME, OP_QUIT, OP_STALL, OP_CLOCK, OP_JUMP, OP_START, OP_KEYCODE,
};

struct Step {
    Op op;
    int line;
    long long us;    // OP_WAIT
    KeySpec key;
    int a, b, c, d;  // coordinates, colours, button
    double dx, dy;   // OP_MOVE, in mickeys
    std::string text;
};

struct Clock {
    int year = 2000, month = 1, day = 1;
    long long start_us = 12LL * 3600 * 1000000;
    long long elapsed_us = 0;
    long long stopped_us = 0;   // time that passed without the program running
    long long step_us = STEP_US;
    bool jitter = false;
    uint64_t jitter_state = 1;
};

Clock clock_state;
std::vector<Step> steps;
std::map<std::string, std::vector<uint8_t>> marks;   // screens kept by `mark`
std::string script_name = "script";
size_t next_step = 0;
long long wait_until = 0;
int failures = 0;
bool script_loaded = false;
bool running_step = false;
bool ctrl_c_at_end = false;

long long days_from_civil(int y, int m, int d) {
    y -= m <= 2;
    long long era = (y >= 0 ? y : y - 399) / 400;
    unsigned yoe = (unsigned)(y - era * 400);
    unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + (long long)doe - 719468;
}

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

void set_jitter(uint64_t seed) {
    clock_state.jitter = true;
    // a zero state would stay zero
    clock_state.jitter_state = seed * 0x9E3779B97F4A7C15ULL + 0x2545F4914F6CDD1DULL;
}

// Virtual time one wait or look for input or time takes. On the jitter clock
// it is sometimes long, as a window's frame or nap would be.
long long clock_step_us() {
    if (!clock_state.jitter) return clock_state.step_us;
    uint64_t& x = clock_state.jitter_state;
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    if (x % 2 == 0) return 1000 + (long long)((x >> 8) % 15001);   // 1 to 16 ms
    return (long long)((x >> 8) % 201);                           // 0 to 200 us
}

bool parse_seed(const std::string& s, uint64_t* seed) {
    if (s.empty() || s.size() > 18 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    *seed = std::stoull(s);
    return true;
}

void set_start_time() {
    clock_state = Clock{};
    if (const char* c = std::getenv("SHORTWAY_CLOCK"); c && *c) {
        std::string v = c;
        uint64_t seed = 1;
        if (v == "jitter" || (v.rfind("jitter:", 0) == 0 && parse_seed(v.substr(7), &seed))) set_jitter(seed);
        else if (v != "regular") setting_note("SHORTWAY_CLOCK", c, "regular");
    }
    const char* t = std::getenv("SHORTWAY_TIME");
    if (!t || !*t) return;
    int y, mo, d, h, mi, s, used = 0;
    if (std::sscanf(t, "%4d-%2d-%2d %2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &used) == 6 && t[used] == 0 &&
        y >= 1 && mo >= 1 && mo <= 12 && d >= 1 && d <= 31 && h >= 0 && h < 24 && mi >= 0 && mi < 60 && s >= 0 &&
        s < 60) {
        clock_state.year = y;
        clock_state.month = mo;
        clock_state.day = d;
        clock_state.start_us = ((h * 60LL + mi) * 60 + s) * 1000000;
    } else {
        setting_note("SHORTWAY_TIME", t, "2000-01-01 12:00:00");
    }
}

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// UTF-8 text of a script to code page 437.
std::string to_cp437(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = (unsigned char)s[i];
        uint32_t u = c;
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        i++;
        if (extra) u = c & (0x3F >> extra);
        while (extra-- > 0 && i < s.size()) u = u << 6 | ((unsigned char)s[i++] & 0x3F);
        int b = unicode_to_cp437(u);
        out += (char)(b < 0 ? '?' : b);
    }
    return out;
}

std::string printable(const std::string& cp437) {
    char buf[1024];
    cp437_to_utf8(cp437.c_str(), buf, sizeof buf);
    return buf;
}

// Script numbers stay within what a screen or a palette could use.
constexpr long SCRIPT_INT_LIMIT = 1000000;
constexpr double SCRIPT_SECONDS_LIMIT = 86400;   // one day

bool parse_int(const std::string& s, int* v) {
    char* end = nullptr;
    errno = 0;
    long x = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end || errno == ERANGE || x < -SCRIPT_INT_LIMIT || x > SCRIPT_INT_LIMIT) return false;
    *v = (int)x;
    return true;
}

std::vector<std::string> words_of(const std::string& s) {
    std::vector<std::string> w;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) i++;
        size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t') j++;
        if (j > i) w.push_back(s.substr(i, j - i));
        i = j;
    }
    return w;
}

// The rest of a line after the first n words.
std::string rest_after(const std::string& s, int n) {
    size_t i = 0;
    for (int k = 0; k < n; k++) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) i++;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') i++;
    }
    if (i < s.size()) i++;
    std::string r = s.substr(std::min(i, s.size()));
    while (!r.empty() && (r.back() == '\r' || r.back() == '\n')) r.pop_back();
    return r;
}

const long long TICK_US = (long long)(TICK_SECONDS * 1e6 + 0.5);

bool parse_duration(const std::string& s, long long* us) {
    if (s.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (end == s.c_str() || !std::isfinite(v) || v < 0) return false;
    if (*end == 't' && end[1] == 0) v *= TICK_SECONDS;
    else if (*end) return false;
    if (v > SCRIPT_SECONDS_LIMIT) return false;
    *us = (long long)(v * 1e6 + 0.5);
    return true;
}

void add_key(std::vector<Step>& out, int line, const KeySpec& k) {
    Step s{};
    s.line = line;
    s.key = k;
    if (k.toggle) {
        s.op = OP_KEY_DOWN;
        out.push_back(s);
        return;
    }
    s.op = OP_KEY_DOWN;
    out.push_back(s);
    Step w{};
    w.op = OP_WAIT;
    w.line = line;
    w.us = TICK_US;
    out.push_back(w);
    s.op = OP_KEY_UP;
    out.push_back(s);
}

// Pointer motion, whole or fractional mickeys.
bool parse_mickeys(const std::string& s, double* v) {
    char* end = nullptr;
    *v = std::strtod(s.c_str(), &end);
    return !s.empty() && !*end && std::isfinite(*v) && std::fabs(*v) <= SCRIPT_INT_LIMIT;
}

// The clock's start as a recording gives it: date, time of day with its
// microseconds.
bool parse_start(const std::string& day, const std::string& time, Step* st) {
    int y, mo, d, h, mi, s, us = 0, used = 0;
    if (std::sscanf(day.c_str(), "%4d-%2d-%2d%n", &y, &mo, &d, &used) != 3 || day[used] || y < 1 || mo < 1 ||
        mo > 12 || d < 1 || d > 31)
        return false;
    used = 0;
    if (std::sscanf(time.c_str(), "%2d:%2d:%2d%n", &h, &mi, &s, &used) != 3 || h < 0 || h > 23 || mi < 0 ||
        mi > 59 || s < 0 || s > 59)
        return false;
    std::string frac = time.substr(used);
    if (!frac.empty()) {
        if (frac[0] != '.' || frac.size() > 7 || frac.size() < 2 ||
            frac.find_first_not_of("0123456789", 1) != std::string::npos)
            return false;
        frac.resize(7, '0');
        us = std::stoi(frac.substr(1));
    }
    st->a = y * 10000 + mo * 100 + d;
    st->us = ((h * 60LL + mi) * 60 + s) * 1000000 + us;
    return true;
}

bool parse_button(const std::string& s, int* b) {
    if (s == "left") *b = 1;
    else if (s == "right") *b = 2;
    else return false;
    return true;
}

// Parses one line into steps; false when malformed.
bool parse_line(const std::string& raw, int line, std::vector<Step>& out) {
    std::string s = raw;
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n')) s.pop_back();
    std::string t = trim(s);
    if (t.empty() || t[0] == '#') return true;
    auto w = words_of(t);
    const std::string& cmd = w[0];
    Step st{};
    st.line = line;
    if (cmd == "wait" && w.size() == 2) {
        st.op = OP_WAIT;
        if (!parse_duration(w[1], &st.us)) return false;
        out.push_back(st);
        return true;
    }
    if (cmd == "key" && w.size() == 2) {
        KeySpec k;
        if (!key_by_name(w[1].c_str(), &k)) return false;
        add_key(out, line, k);
        return true;
    }
    if (cmd == "type") {
        std::string text = to_cp437(rest_after(t, 1));
        if (text.empty()) return false;
        for (char c : text) {
            char name[2] = {c, 0};
            KeySpec k;
            if (!key_by_name(name, &k)) return false;   // no key types it
            add_key(out, line, k);
        }
        return true;
    }
    if ((cmd == "press" || cmd == "release") && w.size() == 2) {
        if (!key_by_name(w[1].c_str(), &st.key) || st.key.toggle) return false;
        st.op = cmd == "press" ? OP_KEY_DOWN : OP_KEY_UP;
        out.push_back(st);
        return true;
    }
    if (cmd == "mouse" && w.size() == 3) {
        st.op = OP_MOUSE;
        if (!parse_int(w[1], &st.a) || !parse_int(w[2], &st.b)) return false;
        out.push_back(st);
        return true;
    }
    if (cmd == "move" && w.size() == 3) {
        st.op = OP_MOVE;
        if (!parse_mickeys(w[1], &st.dx) || !parse_mickeys(w[2], &st.dy)) return false;
        out.push_back(st);
        return true;
    }
    if (cmd == "keycode" && w.size() == 5 && (w[4] == "down" || w[4] == "up")) {
        st.op = OP_KEYCODE;
        if (!parse_int(w[1], &st.key.make) || !parse_int(w[2], &st.key.ascii) || !parse_int(w[3], &st.key.extended) ||
            st.key.make < 1 || st.key.make > 127 || st.key.ascii < -1 || st.key.ascii > 255 || st.key.extended < -1 ||
            st.key.extended > 255)
            return false;
        st.a = w[4] == "down";
        out.push_back(st);
        return true;
    }
    if (cmd == "start" && w.size() == 5 && w[3] == "step") {
        st.op = OP_START;
        if (!parse_start(w[1], w[2], &st) || !parse_int(w[4], &st.c) || st.c < 1 || st.c > 1000000) return false;
        out.push_back(st);
        return true;
    }
    if (cmd == "jump" && w.size() == 2) {
        st.op = OP_JUMP;
        if (!parse_duration(w[1], &st.us)) return false;
        out.push_back(st);
        return true;
    }
    if ((cmd == "down" || cmd == "up") && w.size() == 2) {
        st.op = cmd == "down" ? OP_BUTTON_DOWN : OP_BUTTON_UP;
        if (!parse_button(w[1], &st.c)) return false;
        out.push_back(st);
        return true;
    }
    if (cmd == "click" && (w.size() == 3 || w.size() == 4)) {
        int b = 1;
        if (w.size() == 4 && !parse_button(w[3], &b)) return false;
        st.op = OP_MOUSE;
        if (!parse_int(w[1], &st.a) || !parse_int(w[2], &st.b)) return false;
        out.push_back(st);
        Step d{};
        d.line = line;
        d.op = OP_BUTTON_DOWN;
        d.c = b;
        out.push_back(d);
        Step wt{};
        wt.line = line;
        wt.op = OP_WAIT;
        wt.us = 2 * TICK_US;
        out.push_back(wt);
        d.op = OP_BUTTON_UP;
        out.push_back(d);
        return true;
    }
    if (cmd == "stall" && w.size() == 2) {
        st.op = OP_STALL;
        if (!parse_duration(w[1], &st.us)) return false;
        out.push_back(st);
        return true;
    }
    if (cmd == "clock" && (w.size() == 2 || w.size() == 3)) {
        uint64_t seed = 1;
        st.op = OP_CLOCK;
        if (w[1] == "regular" && w.size() == 2) st.a = 0;
        else if (w[1] == "jitter" && (w.size() == 2 || parse_seed(w[2], &seed))) st.a = 1;
        else return false;
        st.text = std::to_string(seed);
        out.push_back(st);
        return true;
    }
    if (cmd == "snap" && w.size() == 2) {
        st.op = OP_SNAP;
        st.text = w[1];
        out.push_back(st);
        return true;
    }
    if (cmd == "mark" && w.size() == 2) {
        st.op = OP_MARK;
        st.text = w[1];
        out.push_back(st);
        return true;
    }
    if (cmd == "quit" && w.size() == 1) {
        st.op = OP_QUIT;
        out.push_back(st);
        return true;
    }
    if (cmd == "expect" && w.size() >= 2) {
        const std::string& what = w[1];
        if (what == "pixel" && w.size() == 5) {
            st.op = OP_EXPECT_PIXEL;
            if (!parse_int(w[2], &st.a) || !parse_int(w[3], &st.b) || !parse_int(w[4], &st.c)) return false;
        } else if (what == "palette" && w.size() == 6) {
            st.op = OP_EXPECT_PALETTE;
            if (!parse_int(w[2], &st.a) || !parse_int(w[3], &st.b) || !parse_int(w[4], &st.c) ||
                !parse_int(w[5], &st.d) || st.a < 0 || st.a > 15)
                return false;
        } else if (what == "text" && w.size() >= 5) {
            st.op = OP_EXPECT_TEXT;
            if (!parse_int(w[2], &st.a) || !parse_int(w[3], &st.b)) return false;
            std::string text = rest_after(t, 4);
            if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
            st.text = to_cp437(text);
        } else if (what == "mode" && w.size() == 3 && (w[2] == "text" || w[2] == "graphics")) {
            st.op = OP_EXPECT_MODE;
            st.a = w[2] == "graphics";
        } else if (what == "same" && (w.size() == 3 || w.size() == 7)) {
            // the screen (or a rectangle of it, corners inclusive) as marked
            st.op = OP_EXPECT_SAME;
            st.text = w[2];
            st.a = 0, st.b = 0, st.c = VGA_WIDTH - 1, st.d = VGA_HEIGHT - 1;
            if (w.size() == 7 && (!parse_int(w[3], &st.a) || !parse_int(w[4], &st.b) || !parse_int(w[5], &st.c) ||
                                  !parse_int(w[6], &st.d) || st.a < 0 || st.b < 0 || st.c >= VGA_WIDTH ||
                                  st.d >= VGA_HEIGHT || st.a > st.c || st.b > st.d))
                return false;
        } else if ((what == "file" || what == "nofile") && w.size() == 3) {
            st.op = what == "file" ? OP_EXPECT_FILE : OP_EXPECT_NOFILE;
            st.text = w[2];
        } else {
            return false;
        }
        out.push_back(st);
        return true;
    }
    return false;
}

void fail(const Step& s, const std::string& expected, const std::string& found) {
    failures++;
    std::fprintf(stderr, "%s:%d: expected %s found %s\n", script_name.c_str(), s.line, expected.c_str(),
                 found.c_str());
}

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

int buttons_held = 0;

// Compares the screen with a marked one; a difference is reported with its
// pixel count, bounding box and first pixel.
void expect_same(const Step& s) {
    auto m = marks.find(s.text);
    std::string what = "screen as at mark " + s.text;
    if (s.a != 0 || s.b != 0 || s.c != VGA_WIDTH - 1 || s.d != VGA_HEIGHT - 1)
        what += " in " + std::to_string(s.a) + "," + std::to_string(s.b) + "-" + std::to_string(s.c) + "," +
                std::to_string(s.d);
    if (m == marks.end()) {
        fail(s, what, "no such mark");
        return;
    }
    if (!vga_is_graphics()) {
        fail(s, what, "text mode");
        return;
    }
    const uint8_t* now = vga_pixels();
    int count = 0, x1 = VGA_WIDTH, y1 = VGA_HEIGHT, x2 = -1, y2 = -1, fx = 0, fy = 0, was = 0, is = 0;
    for (int y = s.b; y <= s.d; y++)
        for (int x = s.a; x <= s.c; x++) {
            int i = y * VGA_WIDTH + x;
            if (now[i] == m->second[i]) continue;
            if (count++ == 0) fx = x, fy = y, was = m->second[i], is = now[i];
            x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
        }
    if (count)
        fail(s, what,
             std::to_string(count) + " pixels changed in " + std::to_string(x1) + "," + std::to_string(y1) + "-" +
                 std::to_string(x2) + "," + std::to_string(y2) + ", first " + std::to_string(fx) + "," +
                 std::to_string(fy) + " " + std::to_string(was) + "->" + std::to_string(is));
}

void run_step(const Step& s) {
    switch (s.op) {
    case OP_WAIT:
        wait_until = clock_state.elapsed_us + s.us;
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
        kbd_host_key(s.key.make, s.a, s.key.ascii, s.key.extended);
        break;
    case OP_JUMP:
        clock_state.elapsed_us += s.us;
        break;
    case OP_START:
        break;
    case OP_BUTTON_DOWN:
        buttons_held |= s.c;
        mouse_host_buttons(buttons_held);
        break;
    case OP_BUTTON_UP:
        buttons_held &= ~s.c;
        mouse_host_buttons(buttons_held);
        break;
    case OP_SNAP: {
        static uint8_t picture[VGA_WIDTH * VGA_HEIGHT];
        int h = vga_render_visible(picture, true, false);
        if (vga_write_png(s.text.c_str(), picture, VGA_WIDTH, h, vga_palette()) != 0) fail(s, "snapshot " + s.text, "an unwritable file");
        break;
    }
    case OP_EXPECT_PIXEL: {
        int got = vga_is_graphics() ? vga_get_pixel(s.a, s.b) : -1;
        if (got != s.c)
            fail(s, "pixel " + std::to_string(s.a) + " " + std::to_string(s.b) + " = " + std::to_string(s.c),
                 vga_is_graphics() ? std::to_string(got) : std::string("text mode"));
        break;
    }
    case OP_EXPECT_PALETTE: {
        int32_t v = vga_palette()[s.a];
        int r = v & 63, g = v >> 8 & 63, b = v >> 16 & 63;
        if (r != s.b || g != s.c || b != s.d)
            fail(s, "palette " + std::to_string(s.a) + " = " + std::to_string(s.b) + " " + std::to_string(s.c) + " " + std::to_string(s.d),
                 std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b));
        break;
    }
    case OP_EXPECT_TEXT: {
        std::string found;
        for (size_t i = 0; i < s.text.size(); i++) {
            int col = s.b + (int)i, ch = -1;
            if (vga_is_graphics()) {
                ch = vga_cell_char(s.a, col);
            } else if (s.a >= 1 && s.a <= TEXT_ROWS && col >= 1 && col <= TEXT_COLS) {
                const uint8_t* mem = vga_text_memory();
                ch = mem[((s.a - 1) * TEXT_COLS + col - 1) * 2];
            }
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
        break;
    }
    case OP_EXPECT_MODE:
        if (vga_is_graphics() != (bool)s.a) fail(s, s.a ? "mode graphics" : "mode text", vga_is_graphics() ? "graphics" : "text");
        break;
    case OP_EXPECT_FILE:
    case OP_EXPECT_NOFILE: {
        bool exists = dos_file_exists(s.text.c_str());
        if (exists != (s.op == OP_EXPECT_FILE)) fail(s, (s.op == OP_EXPECT_FILE ? "file " : "no file ") + s.text, exists ? "it exists" : "none");
        break;
    }
    case OP_MARK:
        marks[s.text].assign(vga_pixels(), vga_pixels() + VGA_WIDTH * VGA_HEIGHT);
        break;
    case OP_EXPECT_SAME:
        expect_same(s);
        break;
    case OP_QUIT:
        ctrl_c_request();
        break;
    case OP_STALL:
        clock_state.elapsed_us += s.us;
        clock_state.stopped_us += s.us;
        break;
    case OP_CLOCK:
        if (s.a) set_jitter(std::stoull(s.text));
        else clock_state.jitter = false;
        break;
    }
}

}  // namespace

void headless_poll(bool idle) {
    if (!idle) return;
    clock_state.elapsed_us += clock_step_us();
    if (!script_loaded || running_step) return;
    running_step = true;
    while (next_step < steps.size() && clock_state.elapsed_us >= wait_until) run_step(steps[next_step++]);
    if (next_step >= steps.size() && clock_state.elapsed_us >= wait_until) {
        // the script is over and the program still runs: Ctrl-C
        script_loaded = false;
        if (ctrl_c_at_end) ctrl_c_request();
    }
    running_step = false;
}

static int load_text(const std::string& text) {
    std::vector<Step> parsed;
    int line = 0, bad = 0;
    size_t i = 0;
    while (i <= text.size()) {
        size_t j = text.find('\n', i);
        if (j == std::string::npos) j = text.size();
        std::string l = text.substr(i, j - i);
        line++;
        if (!parse_line(l, line, parsed)) {
            std::fprintf(stderr, "%s:%d: expected a script line found \"%s\"\n", script_name.c_str(), line, trim(l).c_str());
            bad++;
        }
        if (j == text.size()) break;
        i = j + 1;
    }
    // a recording's start sets the clock before the program runs
    for (size_t k = 0; k < parsed.size(); k++) {
        if (parsed[k].op != OP_START) continue;
        if (k != 0) {
            std::fprintf(stderr, "%s:%d: expected start only before every other line\n", script_name.c_str(), parsed[k].line);
            return 2;
        }
        clock_state.year = parsed[k].a / 10000;
        clock_state.month = parsed[k].a / 100 % 100;
        clock_state.day = parsed[k].a % 100;
        clock_state.start_us = parsed[k].us;
        clock_state.step_us = parsed[k].c;
        clock_state.jitter = false;
    }
    if (bad) return 2;
    steps = std::move(parsed);
    next_step = 0;
    wait_until = clock_state.elapsed_us;
    script_loaded = true;
    return 0;
}

int host_start_script(const char* path) {
    script_name = path;
    FILE* f = std::fopen(path, "rb");
    if (!f) {
        std::fprintf(stderr, "%s: cannot open the script: %s\n", path, std::strerror(errno));
        return 2;
    }
    struct stat st;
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
    ctrl_c_at_end = true;
    return load_text(text);
}

int headless_load_script(const char* text) {
    script_name = "script";
    ctrl_c_at_end = false;
    return load_text(text);
}

int headless_pending() { return script_loaded ? (int)(steps.size() - next_step) : 0; }
int headless_failures() { return failures; }

void headless_reset() {
    set_start_time();
    steps.clear();
    next_step = 0;
    wait_until = 0;
    script_loaded = false;
    failures = 0;
    buttons_held = 0;
    marks.clear();
}

long long headless_time_of_day_us() { return (clock_state.start_us + clock_state.elapsed_us) % DAY_US; }
long long headless_monotonic_us() { return clock_state.elapsed_us; }
long long headless_stopped_us() { return clock_state.stopped_us; }

void headless_date(int* year, int* month, int* day, int* dow) {
    long long days = days_from_civil(clock_state.year, clock_state.month, clock_state.day) +
                     (clock_state.start_us + clock_state.elapsed_us) / DAY_US;
    civil_from_days(days, year, month, day);
    *dow = (int)(((days % 7) + 7 + 4) % 7);   // 1970-01-01 was a Thursday
}

namespace {
struct StartTime {
    StartTime() { set_start_time(); }
} start_time;
}  // namespace

const HostOps headless_host = {
    headless_poll, headless_time_of_day_us, headless_monotonic_us, headless_stopped_us, headless_date, nullptr, nullptr,
};
