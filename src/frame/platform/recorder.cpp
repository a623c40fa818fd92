/*
 * Writes a replayable script of a session while also serving as the clock the program sees. step
 * and stall move the clock, and each input call first writes its line through write_line, then
 * hands the event to the keyboard or mouse device. write_line puts wait lines ahead of each line
 * to cover the clock time since the line before it, so every event replays at the moment the
 * program saw it. All state lives in one Recording that start resets. Before start, or after stop,
 * the input calls only pass events on.
 */
#include "frame/platform/recorder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "frame/platform/devices.h"
#include "frame/platform/dos.h"
#include "frame/platform/key_names.h"

namespace recorder {
namespace {

// Microseconds in a day, used to wrap the time of day and to count the days past the start.
constexpr long long DAY_US = 86400LL * 1000000;
// Longer gaps become several wait lines, each no more than the longest duration parse_duration
// accepts.
constexpr long long LONGEST_WAIT_US = DAY_US;   // what one script wait may hold

// The open script, the date and time it began, and the clock in microseconds since then.
struct Recording {
    FILE* file = nullptr;
    bool failed = false;
    int year = 2000, month = 1, day = 1;
    long long start_us = 0;      // time of day at the start
    long long elapsed_us = 0;    // the clock the program sees
    // The total time added by stalls.
    long long stopped_us = 0;
    // the clock at the last line written; the runner runs a script's first
    // lines at its first look, one step in
    long long written_us = STEP_US;
    // The button bits last written, so that buttons writes only the changes.
    int buttons = 0;
};

Recording rec;

// Nothing is written after the first failure, and each text is flushed so that the file holds
// every line written so far.
void write_text(const char* text) {
    if (!rec.file || rec.failed) return;
    if (std::fputs(text, rec.file) < 0 || std::fflush(rec.file) != 0) {
        rec.failed = true;
        std::fprintf(stderr, "shortway: the recording could not be written: %s\n", std::strerror(errno));
    }
}

// Seconds with no more digits than they need.
std::string seconds(long long us) {
    char buf[40];
    // Example: 1500000 prints as "1.500000" and ends as "1.5"; 0 becomes "0." and then "0".
    std::snprintf(buf, sizeof buf, "%lld.%06lld", us / 1000000, us % 1000000);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

// The shortest text that reads back as the same double.
std::string shortest(double v) {
    char buf[40];
    // Tries 1 to 17 significant digits; 17 always reads back as the same double, so the loop ends
    // with exact text. Example: 0.5 already matches at one digit.
    for (int digits = 1; digits <= 17; digits++) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, v);
        if (std::strtod(buf, nullptr) == v) break;
    }
    return buf;
}

// A line at the clock's present time, after a wait for the time since the
// line before it.
void write_line(const std::string& line) {
    // Example: a clock at 5000 with the last line written at 2000 gives "wait 0.003" before the
    // line.
    long long gap = rec.elapsed_us - rec.written_us;
    while (gap > 0) {
        long long part = gap < LONGEST_WAIT_US ? gap : LONGEST_WAIT_US;
        write_text(("wait " + seconds(part) + "\n").c_str());
        gap -= part;
    }
    rec.written_us = rec.elapsed_us;
    write_text((line + "\n").c_str());
}

// Modifiers and toggles never count as the same key, since those keys are written by modifier and
// toggle.
bool same_key(const KeySpec& k, int make, int ascii, int extended) {
    return !k.modifier && !k.toggle && k.make == make && k.ascii == ascii && k.extended == extended;
}

// The name the runner knows a key by, or empty.
std::string key_name(int make, int ascii, int extended) {
    // A single printable character is tried first (space is left to "Space"), and it matches only
    // when the US layout gives the same make code. Then the plain names are tried, then Alt- and
    // Ctrl- letters. The first name whose KeySpec reproduces the exact triple wins.
    KeySpec k;
    char one[2] = {(char)ascii, 0};
    if (ascii > 32 && ascii < 127 && key_by_name(one, &k) && same_key(k, make, ascii, extended)) return one;
    static const char* const named[] = {"Enter", "Esc", "Space", "Backspace", "Tab", "F1", "F2", "F3", "F4",
                                        "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12", "Up", "Down",
                                        "Left", "Right", "Home", "End", "PgUp", "PgDn", "Ins", "Del"};
    for (const char* n : named)
        if (key_by_name(n, &k) && same_key(k, make, ascii, extended)) return n;
    for (char c = 'a'; c <= 'z'; c++) {
        for (const char* prefix : {"Alt-", "Ctrl-"}) {
            std::string n = std::string(prefix) + c;
            if (key_by_name(n.c_str(), &k) && same_key(k, make, ascii, extended)) return n;
        }
    }
    return "";
}

}  // namespace

// Example: make 0x1C, ascii 13, extended -1 gives "press Enter"; make 30, ascii 0, extended -1
// released matches no name and gives "keycode 30 0 -1 up".
std::string key_line(int make, bool down, int ascii, int extended) {
    std::string name = key_name(make, ascii, extended);
    if (!name.empty()) return (down ? "press " : "release ") + name;
    char buf[64];
    std::snprintf(buf, sizeof buf, "keycode %d %d %d %s", make, ascii, extended, down ? "down" : "up");
    return buf;
}

bool start(const char* path, int argc, char** argv) {
    // never blocks on a FIFO, never writes into a device
    int fd = ::open(path, O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ftruncate(fd, 0) != 0) {
        const char* why = fd < 0 ? std::strerror(errno) : "not a regular file";
        std::fprintf(stderr, "shortway: cannot record to %s: %s\n", path, why);
        if (fd >= 0) ::close(fd);
        return false;
    }
    // Blocking writes are restored for the fdopen stream.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    rec = Recording{};
    rec.file = fdopen(fd, "w");
    if (!rec.file) {
        std::fprintf(stderr, "shortway: cannot record to %s: %s\n", path, std::strerror(errno));
        ::close(fd);
        return false;
    }
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    // The date and time of day come from the local clock; the microseconds come from the epoch
    // count.
    std::tm tm = *std::localtime(&t);
    long long us = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000;
    rec.year = tm.tm_year + 1900;
    rec.month = tm.tm_mon + 1;
    rec.day = tm.tm_mday;
    // Example: 13:05:07 with 250000 microseconds gives ((13*60+5)*60+7)*1000000+250000 =
    // 47107250000.
    rec.start_us = ((tm.tm_hour * 60LL + tm.tm_min) * 60 + tm.tm_sec) * 1000000 + us;
    std::string args;
    // The program's arguments after its name, each after one space, for the replay hint in the
    // header.
    for (int i = 1; i < argc; i++) args += std::string(" ") + argv[i];
    char head[256];
    std::snprintf(head, sizeof head,
                  "# A ShortWay session. Replay it in a copy of the folder it was recorded in:\n"
                  "#   SHORTWAY_SCRIPT=THIS_FILE shortway%s\n"
                  "start %04d-%02d-%02d %02d:%02d:%02d.%06lld step %lld\n",
                  args.c_str(), rec.year, rec.month, rec.day, tm.tm_hour, tm.tm_min, tm.tm_sec, us, STEP_US);
    write_text(head);
    // Fails when the header could not be written.
    return !rec.failed;
}

bool active() { return rec.file != nullptr; }

void stop() {
    if (!rec.file) return;
    // A close error is reported only if no write error was reported before it.
    if (std::fclose(rec.file) != 0 && !rec.failed)
        std::fprintf(stderr, "shortway: the recording could not be written: %s\n", std::strerror(errno));
    rec.file = nullptr;
}

long long sleep_before_step_us(long long real_us) {
    // Example: a clock at 10000 and real time at 9500 ask for a sleep of 10000+1000-9500 = 1500
    // microseconds; if real time is already past, the sleep is 0.
    long long ahead = rec.elapsed_us + STEP_US - real_us;
    return ahead > 0 ? ahead : 0;
}

void step(long long real_us, long long stopped_us) {
    // everything is written after the step, as the runner runs a poll's
    // lines after its step: a line written before it would run a poll early
    rec.elapsed_us += STEP_US;
    stall(stopped_us);
    // The lag is taken after the stall, so stopped time never turns into a jump. Example: a clock
    // at 50000 and real time at 75000 give a lag of 25000, above 20000, so "jump 0.025" is written
    // and the clock moves to 75000.
    long long lag = real_us - rec.elapsed_us;
    if (lag > JUMP_LAG_US) {
        write_line("jump " + seconds(lag));
        rec.elapsed_us += lag;
        // Marks the jumped time as written, so no wait line repeats it.
        rec.written_us = rec.elapsed_us;
    }
}

void stall(long long us) {
    if (us <= 0) return;
    write_line("stall " + seconds(us));
    rec.elapsed_us += us;
    rec.stopped_us += us;
    // Marks the stalled time as written, so no wait line repeats it.
    rec.written_us = rec.elapsed_us;
}

long long elapsed_us() { return rec.elapsed_us; }
long long stopped_us() { return rec.stopped_us; }
// Wraps at midnight, counting from the recorded start time.
long long time_of_day_us() { return (rec.start_us + rec.elapsed_us) % DAY_US; }

void date(int* year, int* month, int* day, int* day_of_week) {
    std::tm tm{};
    tm.tm_year = rec.year - 1900;
    tm.tm_mon = rec.month - 1;
    // Whole days passed are added to the start day, and timegm rolls any overflow into the next
    // month or year: January 31 at 23:00 plus two hours gives day 32, which becomes February 1.
    tm.tm_mday = rec.day + (int)((rec.start_us + rec.elapsed_us) / DAY_US);
    tm.tm_hour = 12;
    std::time_t t = timegm(&tm);
    std::tm out{};
    gmtime_r(&t, &out);
    *year = out.tm_year + 1900;
    *month = out.tm_mon + 1;
    *day = out.tm_mday;
    *day_of_week = out.tm_wday;
}

void key(int make, bool down, int ascii, int extended) {
    if (active()) {
        write_line(key_line(make, down, ascii, extended));
    }
    kbd_host_key(make, down, ascii, extended);
}

void modifier(int bit, bool down) {
    if (active()) {
        // Any bit other than the three named ones is written as Alt.
        const char* name = bit == SHIFT_RIGHT ? "RShift" : bit == SHIFT_LEFT ? "Shift" : bit == SHIFT_CTRL ? "Ctrl" : "Alt";
        write_line(std::string(down ? "press " : "release ") + name);
    }
    kbd_host_modifier(bit, down);
}

void toggle(int bit) {
    if (active()) {
        // Written as a single key line whatever the bit; the parser turns "key NumLock" into a
        // lone key-down step.
        write_line("key NumLock");
    }
    kbd_host_toggle(bit);
}

// Each motion is a line of its own: the driver keeps the pointer inside its
// ranges after every motion, so two added together could end elsewhere.
void motion(double mx, double my) {
    if (active()) {
        write_line("move " + shortest(mx) + " " + shortest(my));
    }
    mouse_host_motion(mx, my);
}

void move_to(int x, int y) {
    if (active()) {
        write_line("mouse " + std::to_string(x) + " " + std::to_string(y));
    }
    mouse_host_move_to(x, y);
}

void buttons(int b) {
    if (active()) {
        // Left is checked before right, with one line for each button that changed.
        for (int bit : {1, 2}) {
            const char* name = bit == 1 ? "left" : "right";
            if ((b & bit) && !(rec.buttons & bit)) write_line(std::string("down ") + name);
            if (!(b & bit) && (rec.buttons & bit)) write_line(std::string("up ") + name);
        }
        // Updated only while recording, so a recording compares against what it has itself
        // written.
        rec.buttons = b & 3;
    }
    mouse_host_buttons(b);
}

void ctrl_c() {
    if (active()) {
        write_line("quit");
    }
    ctrl_c_request();
}

void snap(const std::string& name) {
    // A snapshot is only written down; nothing is passed on.
    if (!active()) return;
    write_line("snap " + name);
}

}  // namespace recorder
