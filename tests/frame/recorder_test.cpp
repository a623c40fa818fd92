// The lines a recording writes, read back by the headless runner.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frame/platform/devices.h"
#include "frame/platform/dos.h"
#include "frame/platform/host_testing.h"
#include "frame/platform/key_names.h"
#include "frame/platform/recorder.h"
#include "../support/files.h"

namespace {

class Recording : public ::testing::Test {
protected:
    void SetUp() override { platform_reset(); }
};

// Every key the window host can give comes back from its line as the same
// make code and bytes.
TEST_F(Recording, KeyLinesGiveBackTheSameKey) {
    std::string names[] = {"Enter", "Esc", "Space", "Backspace", "Tab", "F1", "F10", "F12", "Up", "PgDn",
                           "Home", "Del", "Alt-x", "Ctrl-a", "a", "Z", "1", "!", "~", "\\", "\""};
    for (const std::string& name : names) {
        KeySpec k;
        ASSERT_TRUE(key_by_name(name.c_str(), &k)) << name;
        for (bool down : {true, false}) {
            std::string line = recorder::key_line(k.make, down, k.ascii, k.extended);
            platform_reset();
            ASSERT_EQ(headless_load_script(line.c_str()), 0) << line;
            while (headless_pending() > 0) kbd_hit();
            if (!down) continue;
            ASSERT_TRUE(kbd_hit()) << line;
            int got = kbd_read();
            if (k.ascii >= 0) EXPECT_EQ(got, k.ascii) << line;
            else EXPECT_EQ(got == 0 ? kbd_read() : -1, k.extended) << line;
            EXPECT_EQ(kbd_port60() & 0x7F, k.make) << line;
        }
    }
    // a key no name gives (a keypad key with other bytes) is written by its codes
    EXPECT_EQ(recorder::key_line(0x4C, true, 0x35, -1), "keycode 76 53 -1 down");
}

// The start sets the date, the time of day to the microsecond and the step;
// a jump moves the clock without the program running less, a stall is a stop.
TEST_F(Recording, StartStepJumpAndStallSetTheClock) {
    ASSERT_EQ(headless_load_script("start 2026-12-17 23:59:59.000250 step 1000\njump 2\nstall 0.5\nwait 0.001\nmove 1.5 -2\n"
                                   "keycode 76 53 -1 down\nkeycode 76 53 -1 up"),
              0);
    EXPECT_EQ(host_time_of_day_us(), 86399000250LL);
    long long before = host_monotonic_us();
    mouse_reset();
    int x0, y0;
    mouse_state(&x0, &y0);
    while (headless_pending() > 0) kbd_hit();
    EXPECT_EQ(host_monotonic_us() - before, 2500000 + 2 * 1000);   // two steps
    EXPECT_EQ(host_stopped_us(), 500000);
    int year, month, day, dow;
    host_date(&year, &month, &day, &dow);
    EXPECT_EQ(year * 10000 + month * 100 + day, 20261218);
    EXPECT_EQ(dow, 5);   // a Friday
    int x, y;
    mouse_state(&x, &y);
    EXPECT_EQ(x - x0, 1);    // 1.5 mickeys across are 1.5 pixels
    EXPECT_EQ(y - y0, -1);   // 2 mickeys down are 1 pixel
    EXPECT_EQ(kbd_read(), '5');
    for (const char* bad : {"start 2026-12-17 12:00:00 step 0", "start 2026-13-01 12:00:00 step 10",
                            "start 2026-12-17 12:00:00.1234567 step 10", "wait 1\nstart 2026-12-17 12:00:00 step 10",
                            "jump -1", "move 1 x", "keycode 300 1 1 down", "keycode 1 1 1 sideways"})
        EXPECT_EQ(headless_load_script(bad), 2) << bad;
}

// The replay shows the program the clock the recording showed it at every
// wait or look, with stops, jumps and input where they happened, whatever
// order the host met them in.
TEST_F(Recording, TheReplayShowsTheSameClockAtEveryLook) {
    const char* path = "recorder_clock.sws";
    char* argv[] = {(char*)"shortway"};
    ASSERT_TRUE(recorder::start(path, 1, argv));
    // real time of each look, and a stop found before some of them
    struct Look {
        long long real_us, stopped_us;
        bool key;
    };
    const Look looks[] = {{500, 0, false},     {2000, 0, true},       {3000, 0, false},   {40000, 0, false},
                          {41000, 0, true},    {900000, 800000, false}, {901000, 0, false}, {902500, 0, true},
                          {1700000, 700000, true}, {1701000, 0, false}};
    std::vector<long long> seen;
    KeySpec z;
    key_by_name("z", &z);
    for (const Look& l : looks) {
        recorder::step(l.real_us, l.stopped_us);
        if (l.key) recorder::key(z.make, true, z.ascii, z.extended);
        seen.push_back(recorder::elapsed_us());
    }
    long long stopped = recorder::stopped_us();
    recorder::stop();
    std::string text = slurp(path);
    std::remove(path);

    platform_reset();
    ASSERT_EQ(headless_load_script(text.c_str()), 0) << text;
    for (size_t i = 0; i < seen.size(); i++) {
        bool typed = kbd_hit();   // one look
        EXPECT_EQ(host_monotonic_us(), seen[i]) << "look " << i << "\n" << text;
        EXPECT_EQ(typed, looks[i].key) << "look " << i;
        kbd_flush();
    }
    EXPECT_EQ(host_stopped_us(), stopped);
}

}  // namespace
