// Mouse driver, keyboard and clock services as the program relies on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "frame/platform/devices.h"
#include "frame/platform/dos.h"
#include "frame/platform/host_testing.h"
#include "frame/platform/vga.h"

namespace {

class Devices : public ::testing::Test {
protected:
    // Each test gets a fresh mouse, keyboard, clock and script.
    void SetUp() override { platform_reset(); }
    // Runs the script until it has nothing left to do.
    static void play(const char* script) {
        // Looking for input is what runs script lines, so kbd_hit is called until nothing is
        // pending.
        ASSERT_EQ(headless_load_script(script), 0);
        while (headless_pending() > 0) kbd_hit();
    }
};

TEST_F(Devices, MouseShowHideCounter) {
    // With a driver present, reset answers -1 and leaves the cursor hidden with the counter at -1.
    EXPECT_EQ(mouse_reset(), -1);
    EXPECT_EQ(mouse_cursor_counter(), -1);
    mouse_show();
    mouse_show();   // the counter stops at 0
    EXPECT_EQ(mouse_cursor_counter(), 0);
    mouse_hide();
    // Hides keep counting down with no stop: two hides take the counter from 0 to -2, and one show
    // brings it back to -1.
    mouse_hide();
    EXPECT_EQ(mouse_cursor_counter(), -2);
    mouse_show();
    EXPECT_EQ(mouse_cursor_counter(), -1);
}

TEST_F(Devices, MousePositionStaysInRanges) {
    mouse_reset();
    mouse_set_hrange(6, 623);
    mouse_set_vrange(70, 465);
    // Positions outside the ranges are clamped, both when set (0, 479 becomes 6, 465) and when the
    // script moves the mouse (700, 10 becomes 623, 70).
    mouse_set_position(0, 479);
    int x, y;
    mouse_state(&x, &y);
    EXPECT_EQ(x, 6);
    EXPECT_EQ(y, 465);
    play("mouse 700 10");
    mouse_state(&x, &y);
    EXPECT_EQ(x, 623);
    EXPECT_EQ(y, 70);
}

TEST_F(Devices, MickeysFollowTheSpeedRatio) {
    mouse_reset();
    mouse_set_position(100, 100);
    // Mickeys are counted per 8 pixels. 40 mickeys at 20 per 8 make 16 pixels, and 64 at 32 per 8
    // also make 16, so (100, 100) becomes (116, 116).
    mouse_set_mickeys(20, 32);   // speed level 3
    play("move 40 64");
    int x, y;
    mouse_state(&x, &y);
    EXPECT_EQ(x, 116);
    EXPECT_EQ(y, 116);
    // 10 × 8 / 5 = 16 across and 8 × 8 / 8 = 8 down, so (116, 116) becomes (132, 124).
    mouse_set_mickeys(5, 8);     // level 5: four times as fast
    play("move 10 8");
    mouse_state(&x, &y);
    EXPECT_EQ(x, 132);
    EXPECT_EQ(y, 124);
}

TEST_F(Devices, ButtonsAndReleaseData) {
    mouse_reset();
    // The right button counts as 2: after the press both queries report 2, and after the release
    // both report 0.
    play("mouse 50 60\ndown right");
    EXPECT_EQ(mouse_state(nullptr, nullptr), 2);
    EXPECT_EQ(mouse_button_release(1), 2);
    play("up right");
    EXPECT_EQ(mouse_button_release(1), 0);
    EXPECT_EQ(mouse_state(nullptr, nullptr), 0);
}

TEST_F(Devices, NoDriverAnswersNothing) {
    // Without a driver, reset answers 0 and no button is ever reported; the driver is put back for
    // later tests.
    mouse_host_set_present(false);
    EXPECT_EQ(mouse_reset(), 0);
    EXPECT_EQ(mouse_state(nullptr, nullptr), 0);
    mouse_host_set_present(true);
}

TEST_F(Devices, KeysArriveAsDosBytes) {
    play("key a\nkey F1\nkey Del\nkey Alt-X\nkey Enter\nkey Down\nkey F10");
    // A plain key gives its ASCII byte and Enter gives 13. F1, Del, Alt-X, Down and F10 give 0
    // followed by their scan code.
    int expected[] = {'a', 0, 0x3B, 0, 0x53, 0, 0x2D, 13, 0, 0x50, 0, 0x44};
    for (int e : expected) {
        ASSERT_TRUE(kbd_hit());
        EXPECT_EQ(kbd_read(), e);
    }
    EXPECT_FALSE(kbd_hit());
}

TEST_F(Devices, FlushEmptiesTheTypeAhead) {
    play("type hello");
    EXPECT_TRUE(kbd_hit());
    kbd_flush();
    EXPECT_FALSE(kbd_hit());
}

TEST_F(Devices, HeldKeysAndShiftState) {
    play("press x");
    // A port 60h value below 128 is a key press; after the release the value is above 128.
    EXPECT_LT(kbd_port60(), 128);
    EXPECT_TRUE(kbd_any_held());
    play("release x");
    EXPECT_GT(kbd_port60(), 128);
    EXPECT_FALSE(kbd_any_held());
    play("press Shift\npress Ctrl");
    // Only the low four bits are compared, and holding both keys sets SHIFT_LEFT | SHIFT_CTRL
    // there.
    EXPECT_EQ(kbd_shift_state() & 0x0F, SHIFT_LEFT | SHIFT_CTRL);
    play("release Shift\nrelease Ctrl\nkey NumLock");
    // Shift and Ctrl clear on release, while NumLock leaves its bit set after its key goes up.
    EXPECT_EQ(kbd_shift_state(), SHIFT_NUMLOCK);
    EXPECT_TRUE(kbd_hit());   // the x, once; modifiers and NumLock put nothing there
    EXPECT_EQ(kbd_read(), 'x');
    EXPECT_FALSE(kbd_hit());
}

TEST_F(Devices, HundredthsChangeOncePerTick) {
    DosTime t;
    dos_get_time(&t);
    EXPECT_EQ(t.hour, 12);
    EXPECT_EQ(t.minute, 0);
    int changes = 0, last = t.hundredths;
    long start = bios_ticks(nullptr);
    // Each bios_ticks call moves the virtual clock, so the loop ends. Over 10 ticks the hundredths
    // reading changes about once per tick, hence the range of 9 to 11.
    while (bios_ticks(nullptr) < start + 10) {
        dos_get_time(&t);
        if (t.hundredths != last) changes++;
        last = t.hundredths;
    }
    EXPECT_GE(changes, 9);
    EXPECT_LE(changes, 11);
    // 12:00 is half of the BIOS day of 1800B0h ticks
    EXPECT_NEAR(start, 0x1800B0 / 2, 1);
}

TEST_F(Devices, WaitAdvancesTheVirtualClock) {
    long start = bios_ticks(nullptr);
    ASSERT_EQ(headless_load_script("wait 1\nwait 3t\nkey z"), 0);
    // The empty loop only polls; each kbd_hit runs the script on until key z is there.
    while (!kbd_hit()) {
    }
    long ticks = bios_ticks(nullptr) - start;
    // wait 1 is at least 18 ticks of about 55 ms, and 3t adds three more; the polls may add up to
    // two.
    EXPECT_GE(ticks, 18 + 3);
    EXPECT_LE(ticks, 18 + 3 + 2);
}

// Only waiting or looking for input or time takes virtual time: how a screen
// is drawn does not move the script's timing.
TEST_F(Devices, OnlyLooksForInputOrTimeMoveTheVirtualClock) {
    // These calls draw, set up the mouse, flush keys or read the date, but none of them looks for
    // input or the time.
    auto draw = [] {
        vga_set_mode(VGA_MODE_VGA640);
        for (int i = 0; i < 50; i++) {
            vga_set_color(i % 16);
            vga_rectangle(VGA_FILL, i, i, i + 40, i + 30);
            vga_move_to(0, i);
            vga_line_to(639, 479 - i);
            vga_set_pixel(i, 2 * i);
            vga_get_pixel(i, i);
            vga_remap_palette(i % 16, -1);
        }
        std::vector<uint8_t> area(vga_image_size(10, 10, 40, 30));
        vga_get_image(10, 10, 40, 30, area.data());
        vga_put_image(300, 200, area.data());
        vga_set_text_position(2, 2);
        vga_out_text("text");
        mouse_reset();
        mouse_show();
        mouse_set_position(100, 100);
        mouse_set_hrange(0, 639);
        mouse_hide();
        kbd_flush();
        DosDate d;
        dos_get_date(&d);
    };
    for (const char* clock : {"clock regular", "clock jitter 3"}) {
        // For each clock kind, one kbd_hit applies the clock line; key a is then loaded but not
        // yet run.
        ASSERT_EQ(headless_load_script(clock), 0);
        kbd_hit();
        ASSERT_EQ(headless_load_script("key a"), 0);
        long long before = host_monotonic_us();
        draw();
        EXPECT_EQ(host_monotonic_us(), before) << clock;
        // nor does the script run there
        EXPECT_EQ(headless_pending(), 3) << clock;
        EXPECT_TRUE(kbd_hit()) << clock;
    }
    ASSERT_EQ(headless_load_script("clock regular"), 0);
    // Each of these looks must move the virtual clock by at least the regular clock's 100 µs step.
    const std::pair<const char*, void (*)()> looks[] = {
        {"kbd_hit", [] { kbd_hit(); }},
        {"kbd_shift_state", [] { kbd_shift_state(); }},
        {"kbd_port60", [] { kbd_port60(); }},
        {"mouse_state", [] { mouse_state(nullptr, nullptr); }},
        {"mouse_button_release", [] { mouse_button_release(0); }},
        {"dos_get_time", [] {
             DosTime t;
             dos_get_time(&t);
         }},
        {"bios_ticks", [] { bios_ticks(nullptr); }},
        {"speaker_click", [] { speaker_click(); }},
    };
    for (auto& [name, look] : looks) {
        long long before = host_monotonic_us();
        look();
        EXPECT_GE(host_monotonic_us() - before, 100) << name;
    }
}

TEST_F(Devices, MalformedScriptsAreRefused) {
    // Each line must be refused with status 2. They cover missing or extra arguments, unknown keys
    // or words, negative or non-finite waits, numbers too large for their field, and a character
    // no US key types.
    for (const char* bad : {"wait", "key NoSuchKey", "click 1", "expect pixel 1 2", "frobnicate", "down middle", "wait -1",
                            // numbers out of range
                            "wait 1e308", "wait inf", "wait nan", "wait 1e15", "wait 9223372036854", "wait 86401",
                            "wait 1e9t", "stall 1e300", "mouse 99999999999 0", "click 1 -2147483649",
                            "expect pixel 1 2 4294967298",
                            // a character no key of the US layout types
                            "type \xC3\xA9", "clock fast", "clock jitter -3", "clock jitter 1 2"})
        EXPECT_EQ(headless_load_script(bad), 2) << bad;
    // Comments, blank lines, a right click, quoted text with spaces, tick waits and a wait of
    // exactly 86400 seconds are all accepted, while 86401 above is refused.
    EXPECT_EQ(headless_load_script("# comment\n\nwait 0.5\nclick 1 2 right\nexpect text 1 1 \" a \"\n"
                                   "wait 86400\nwait 2t\nstall 0.3\nclock jitter 9\nclock regular"),
              0);
}

TEST_F(Devices, ScriptFilesMustBeFilesOfReadableSize) {
    // A directory, a device and a missing path each give status 2 and a message on stderr that
    // names the path.
    for (const char* path : {".", "/dev/zero", "no-such-script.sws"}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(host_start_script(path), 2) << path;
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(path), std::string::npos) << err;
    }
}

TEST_F(Devices, UnreadableStartTimeIsNotedOnceAndIgnored) {
    setenv("SHORTWAY_TIME", "next tuesday", 1);
    testing::internal::CaptureStderr();
    platform_reset();
    platform_reset();
    // Two resets with the same unreadable value leave a single message in the capture.
    std::string err = testing::internal::GetCapturedStderr();
    // An out-of-range year, read after the capture has ended. The date check that follows shows
    // the default year 2000 is still used.
    setenv("SHORTWAY_TIME", "-2147483648-01-01 00:00:00", 1);
    platform_reset();
    unsetenv("SHORTWAY_TIME");
    EXPECT_EQ(err, "shortway: SHORTWAY_TIME=\"next tuesday\" is not understood; using 2000-01-01 12:00:00\n");
    DosDate d;
    dos_get_date(&d);
    EXPECT_EQ(d.year, 2000);
    // A final reset with the variable unset puts the default clock back for later tests.
    platform_reset();
}

TEST_F(Devices, AStallPassesTimeWithoutTheProgram) {
    long start = bios_ticks(nullptr);
    play("stall 1");
    EXPECT_GE(bios_ticks(nullptr) - start, 18);
    // The stall moves the clock a second without running the program, and program_stopped_us
    // counts exactly that 1,000,000 µs.
    EXPECT_EQ(program_stopped_us(), 1000000);
    // waiting is not stopping
    play("wait 1");
    EXPECT_EQ(program_stopped_us(), 1000000);
}

TEST_F(Devices, JitterClockIsUnevenButRepeatsWithItsSeed) {
    // Each run resets the platform and applies the clock line with one kbd_hit. It then records
    // how far each of 400 further kbd_hit calls moves the clock.
    auto steps = [](const char* script) {
        platform_reset();
        EXPECT_EQ(headless_load_script(script), 0);
        kbd_hit();
        std::vector<long long> out;
        for (int i = 0; i < 400; i++) {
            long long before = host_monotonic_us();
            kbd_hit();
            out.push_back(host_monotonic_us() - before);
        }
        return out;
    };
    auto a = steps("clock jitter 5"), b = steps("clock jitter 5"), c = steps("clock jitter 6");
    // The same seed repeats its steps exactly, and a different seed changes them.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    auto [low, high] = std::minmax_element(a.begin(), a.end());
    EXPECT_LT(*low, 100);
    EXPECT_GT(*high, 1000);
    EXPECT_LE(*high, 16000);   // never near a stall of two ticks
    auto regular = steps("clock regular");
    // Under the regular clock every look moves time by exactly 100 µs.
    EXPECT_EQ(std::count(regular.begin(), regular.end(), 100), 400);
}

TEST_F(Devices, AClickReleasedBeforeAnyPollIsStillSeen) {
    mouse_reset();
    // a tap: the press and the release arrive together
    mouse_host_buttons(1);
    // The press and the release reach the host before the program polls. The first mouse_state
    // still reports the left button as 1, and the next one reports it up.
    mouse_host_buttons(0);
    EXPECT_EQ(mouse_state(nullptr, nullptr), 1);
    EXPECT_EQ(mouse_state(nullptr, nullptr), 0);
    // seen through the release call, it is not reported again
    mouse_host_buttons(2);
    mouse_host_buttons(0);
    // Reading the right-button tap through mouse_button_release uses it up, so neither query
    // reports it again.
    EXPECT_EQ(mouse_button_release(1), 2);
    EXPECT_EQ(mouse_state(nullptr, nullptr), 0);
    EXPECT_EQ(mouse_button_release(1), 0);
}

}  // namespace
