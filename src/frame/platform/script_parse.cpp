// The script language: each line names a command and its words; a command
// is a row of a table (its name, how many words it takes, its parser).
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "frame/platform/devices.h"
#include "frame/platform/dos.h"
#include "frame/platform/script.h"
#include "frame/platform/vga.h"

namespace script {

bool parse_seed(const std::string& s, uint64_t* seed) {
    // Digits only, at most 18 of them, so stoull cannot overflow.
    if (s.empty() || s.size() > 18 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    *seed = std::stoull(s);
    return true;
}

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

std::string printable(const std::string& cp437) {
    char buf[1024];
    cp437_to_utf8(cp437.c_str(), buf, sizeof buf);
    return buf;
}

namespace {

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

// Script numbers stay within what a screen or a palette could use.
constexpr long SCRIPT_INT_LIMIT = 1000000;
constexpr double SCRIPT_SECONDS_LIMIT = 86400;   // one day

// The whole word must be a decimal number from -1000000 to 1000000.
bool parse_int(const std::string& s, int* v) {
    char* end = nullptr;
    errno = 0;
    long x = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end || errno == ERANGE || x < -SCRIPT_INT_LIMIT || x > SCRIPT_INT_LIMIT) return false;
    *v = (int)x;
    return true;
}

// Splits on runs of spaces and tabs, so no word is ever empty.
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

// TICK_SECONDS rounded to whole microseconds.
const long long TICK_US = (long long)(TICK_SECONDS * 1e6 + 0.5);

// Plain seconds, or ticks with a trailing 't'. The value must be finite, not negative and at most
// one day, and it is rounded to the nearest microsecond: "0.0015" gives 1500.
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

// A toggle becomes a single key-down step; any other key is pressed, held for one tick, then
// released.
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
    // The numbers match the button bits the recorder and mouse use.
    if (s == "left") *b = 1;
    else if (s == "right") *b = 2;
    else return false;
    return true;
}

// One line as its parsers see it: the words, the whole text and where the
// steps go.
struct Line {
    std::vector<std::string> w;
    std::string text;
    Step st;   // with the line's number
    std::vector<Step>& out;

    // Returns true so that parsers can chain it after their checks with &&.
    bool push() {
        out.push_back(st);
        return true;
    }
};

bool parse_wait(Line& l) {
    l.st.op = OP_WAIT;
    return parse_duration(l.w[1], &l.st.us) && l.push();
}

// A whole press, tick and release, or a single down step for NumLock.
bool parse_key(Line& l) {
    KeySpec k;
    if (!key_by_name(l.w[1].c_str(), &k)) return false;
    add_key(l.out, l.st.line, k);
    return true;
}

// The text after "type" is converted to code page 437, and every byte must name a single-character
// key; bytes no US key types fail the line.
bool parse_type(Line& l) {
    std::string text = to_cp437(rest_after(l.text, 1));
    if (text.empty()) return false;
    for (char c : text) {
        char name[2] = {c, 0};
        KeySpec k;
        if (!key_by_name(name, &k)) return false;   // no key types it
        add_key(l.out, l.st.line, k);
    }
    return true;
}

bool parse_press(Line& l) {
    // A toggle is refused, because NumLock has no separate release.
    if (!key_by_name(l.w[1].c_str(), &l.st.key) || l.st.key.toggle) return false;
    l.st.op = l.w[0] == "press" ? OP_KEY_DOWN : OP_KEY_UP;
    return l.push();
}

bool parse_mouse(Line& l) {
    l.st.op = OP_MOUSE;
    return parse_int(l.w[1], &l.st.a) && parse_int(l.w[2], &l.st.b) && l.push();
}

bool parse_move(Line& l) {
    l.st.op = OP_MOVE;
    return parse_mickeys(l.w[1], &l.st.dx) && parse_mickeys(l.w[2], &l.st.dy) && l.push();
}

// Ranges: make 1..127, the same range kbd_host_key indexes held with; ascii and extended -1..255.
// a is 1 for down.
bool parse_keycode(Line& l) {
    const auto& w = l.w;
    KeySpec& k = l.st.key;
    if (w[4] != "down" && w[4] != "up") return false;
    l.st.op = OP_KEYCODE;
    if (!parse_int(w[1], &k.make) || !parse_int(w[2], &k.ascii) || !parse_int(w[3], &k.extended) || k.make < 1 ||
        k.make > 127 || k.ascii < -1 || k.ascii > 255 || k.extended < -1 || k.extended > 255)
        return false;
    l.st.a = w[4] == "down";
    return l.push();
}

bool parse_start_line(Line& l) {
    // The form the recorder's header writes: start DATE TIME step N, with N from 1 to 1000000 kept
    // in c.
    l.st.op = OP_START;
    return l.w[3] == "step" && parse_start(l.w[1], l.w[2], &l.st) && parse_int(l.w[4], &l.st.c) && l.st.c >= 1 &&
           l.st.c <= 1000000 && l.push();
}

bool parse_jump(Line& l) {
    l.st.op = OP_JUMP;
    return parse_duration(l.w[1], &l.st.us) && l.push();
}

bool parse_stall(Line& l) {
    l.st.op = OP_STALL;
    return parse_duration(l.w[1], &l.st.us) && l.push();
}

bool parse_button_line(Line& l) {
    l.st.op = l.w[0] == "down" ? OP_BUTTON_DOWN : OP_BUTTON_UP;
    return parse_button(l.w[1], &l.st.c) && l.push();
}

// "click X Y" with an optional button word, left by default: parse_mouse pushes the move, then
// come down, a two-tick wait and up.
bool parse_click(Line& l) {
    int b = 1;
    if (l.w.size() == 4 && !parse_button(l.w[3], &b)) return false;
    if (!parse_mouse(l)) return false;
    Step d{};
    d.line = l.st.line;
    d.op = OP_BUTTON_DOWN;
    d.c = b;
    l.out.push_back(d);
    Step wt{};
    wt.line = l.st.line;
    wt.op = OP_WAIT;
    wt.us = 2 * TICK_US;
    l.out.push_back(wt);
    d.op = OP_BUTTON_UP;
    l.out.push_back(d);
    return true;
}

bool parse_clock(Line& l) {
    uint64_t seed = 1;
    l.st.op = OP_CLOCK;
    // "regular" takes no seed; "jitter" takes an optional seed, 1 by default, and the seed is kept
    // as decimal text.
    if (l.w[1] == "regular" && l.w.size() == 2) l.st.a = 0;
    else if (l.w[1] == "jitter" && (l.w.size() == 2 || parse_seed(l.w[2], &seed))) l.st.a = 1;
    else return false;
    l.st.text = std::to_string(seed);
    return l.push();
}

bool parse_named(Line& l, Op op) {
    l.st.op = op;
    l.st.text = l.w[1];
    return l.push();
}
bool parse_snap(Line& l) { return parse_named(l, OP_SNAP); }
bool parse_mark(Line& l) { return parse_named(l, OP_MARK); }

bool parse_quit(Line& l) {
    l.st.op = OP_QUIT;
    return l.push();
}

// Parses consecutive words from index first; the command table has already checked that enough
// words exist.
bool parse_ints(const std::vector<std::string>& w, size_t first, std::initializer_list<int*> into) {
    for (int* v : into)
        if (!parse_int(w[first++], v)) return false;
    return true;
}

// Expectation parsers fill the step without pushing it; parse_expect pushes it once one of them
// succeeds.
bool expect_pixel(Line& l) {
    l.st.op = OP_EXPECT_PIXEL;
    return parse_ints(l.w, 2, {&l.st.a, &l.st.b, &l.st.c});
}

bool expect_palette(Line& l) {
    l.st.op = OP_EXPECT_PALETTE;
    // The palette index must be from 0 to 15.
    return parse_ints(l.w, 2, {&l.st.a, &l.st.b, &l.st.c, &l.st.d}) && l.st.a >= 0 && l.st.a <= 15;
}

bool expect_text(Line& l) {
    l.st.op = OP_EXPECT_TEXT;
    if (!parse_ints(l.w, 2, {&l.st.a, &l.st.b})) return false;
    std::string text = rest_after(l.text, 4);
    // The line was trimmed, so surrounding quotes are the only way to expect leading or trailing
    // spaces; one pair is removed.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    l.st.text = to_cp437(text);
    return true;
}

bool expect_mode(Line& l) {
    l.st.op = OP_EXPECT_MODE;
    // a is 1 for graphics and 0 for text; any other word fails.
    l.st.a = l.w[2] == "graphics";
    return l.w[2] == "text" || l.w[2] == "graphics";
}

// The screen (or a rectangle of it, corners inclusive) as marked.
bool expect_same(Line& l) {
    Step& st = l.st;
    st.op = OP_EXPECT_SAME;
    st.text = l.w[2];
    // Without corners the whole VGA screen is compared; four corners must lie on the screen and be
    // in order.
    st.a = 0, st.b = 0, st.c = VGA_WIDTH - 1, st.d = VGA_HEIGHT - 1;
    if (l.w.size() == 3) return true;
    if (l.w.size() != 7) return false;
    return parse_ints(l.w, 3, {&st.a, &st.b, &st.c, &st.d}) && st.a >= 0 && st.b >= 0 && st.c < VGA_WIDTH &&
           st.d < VGA_HEIGHT && st.a <= st.c && st.b <= st.d;
}

bool expect_file(Line& l) {
    // The word is either file or nofile, because only those rows lead here.
    l.st.op = l.w[1] == "file" ? OP_EXPECT_FILE : OP_EXPECT_NOFILE;
    l.st.text = l.w[2];
    return true;
}

// A command, or what follows `expect`: how many words the line has, all told.
struct Command {
    const char* name;
    // The counts include the command word itself, and for expectations "expect" too.
    size_t min_words, max_words;
    bool (*parse)(Line& l);
};

// A word count no line reaches, used as "no upper limit".
constexpr size_t ANY = 1000;

constexpr Command expectations[] = {
    {"pixel", 5, 5, expect_pixel},   {"palette", 6, 6, expect_palette}, {"text", 5, ANY, expect_text},
    {"mode", 3, 3, expect_mode},     {"same", 3, 7, expect_same},       {"file", 3, 3, expect_file},
    {"nofile", 3, 3, expect_file},
};

bool parse_expect(Line& l);

// The first row whose name matches and whose word count fits is used, so a known command with the
// wrong number of words is a malformed line.
constexpr Command commands[] = {
    {"wait", 2, 2, parse_wait},       {"key", 2, 2, parse_key},
    {"type", 1, ANY, parse_type},     {"press", 2, 2, parse_press},
    {"release", 2, 2, parse_press},   {"mouse", 3, 3, parse_mouse},
    {"move", 3, 3, parse_move},       {"keycode", 5, 5, parse_keycode},
    {"start", 5, 5, parse_start_line}, {"jump", 2, 2, parse_jump},
    {"down", 2, 2, parse_button_line}, {"up", 2, 2, parse_button_line},
    {"click", 3, 4, parse_click},     {"stall", 2, 2, parse_stall},
    {"clock", 2, 3, parse_clock},     {"snap", 2, 2, parse_snap},
    {"mark", 2, 2, parse_mark},       {"quit", 1, 1, parse_quit},
    {"expect", 2, ANY, parse_expect},
};

template <size_t N>
bool run_command(const Command (&table)[N], const std::string& name, Line& l) {
    for (const Command& c : table)
        if (name == c.name && l.w.size() >= c.min_words && l.w.size() <= c.max_words) return c.parse(l);
    return false;
}

bool parse_expect(Line& l) { return run_command(expectations, l.w[1], l) && l.push(); }

}  // namespace

bool parse_line(const std::string& raw, int line, std::vector<Step>& out) {
    std::string s = raw;
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n')) s.pop_back();
    std::string t = trim(s);
    // Blank lines and lines starting with '#' add no steps and succeed.
    if (t.empty() || t[0] == '#') return true;
    Line l{words_of(t), t, Step{}, out};
    l.st.line = line;
    return run_command(commands, l.w[0], l);
}

}  // namespace script
