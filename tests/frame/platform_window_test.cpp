// The window host itself, on SDL's dummy video driver (a 1024x768 screen):
// events are pushed as the desktop would send them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "frame/platform/devices.h"
#include "frame/platform/dos.h"
#include "frame/platform/host_internal.h"
#include "frame/platform/host_testing.h"

namespace {

using clock_type = std::chrono::steady_clock;

// Each test runs the real host on SDL's dummy driver, chosen through the environment before
// platform_reset. TearDown shuts the host down only once start has succeeded. It also clears the
// variables the tests set, so they do not reach later tests.
class Window : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        platform_reset();
        mouse_reset();
    }
    void TearDown() override {
        if (started) {
            int status = 0;
            host_shutdown(status);
        }
        for (const char* v : {"SDL_VIDEODRIVER", "SHORTWAY_SCALE", "SHORTWAY_FULLSCREEN"}) unsetenv(v);
    }
    void start() {
        ASSERT_EQ(host_start_sdl(), 0);
        started = true;
        // A focus-gained event is pushed, and the test waits for the title to mention Ctrl-F10.
        // This shows the host has taken the focus before any input is pushed.
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
        e.window.windowID = SDL_GetWindowID(window());
        SDL_PushEvent(&e);
        ASSERT_TRUE(wait_until([] { return title().find("Ctrl-F10") != std::string::npos; })) << title();
    }
    // Finds the host's window by trying IDs 1 to 999, and returns null if none exists.
    static SDL_Window* window() {
        for (Uint32 id = 1; id < 1000; id++)
            if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
        return nullptr;
    }
    // Lets the host take in what was pushed (it looks every few ms).
    static void settle() {
        // Polls for a fixed 30 ms. It is used where nothing observable should follow, such as a
        // key that gives no character.
        auto end = clock_type::now() + std::chrono::milliseconds(30);
        while (clock_type::now() < end) host_poll();
    }
    // Lets the host work until the condition holds (true), or a generous
    // deadline passes (false).
    template <class Condition>
    static bool wait_until(Condition holds) {
        // The 10-second deadline only bounds a failing test. A passing one returns as soon as the
        // condition holds.
        auto end = clock_type::now() + std::chrono::seconds(10);
        while (!holds()) {
            if (clock_type::now() > end) return false;
            host_poll();
        }
        return true;
    }
    static void push_key(SDL_Keycode sym, SDL_Scancode code, Uint16 mod, bool down) {
        // Only type, state, keysym, scancode and modifiers are set; the other fields stay zero
        // from the value-initialised event.
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = code;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
    }
    static void push_button(Uint8 button, bool down) {
        // No position is set, so only the button and its state matter.
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }
    static std::string title() { return SDL_GetWindowTitle(window()); }
    bool started = false;
};

TEST_F(Window, ATapInOneBatchIsSeenAsAPressThenARelease) {
    start();
    push_button(SDL_BUTTON_LEFT, true);
    push_button(SDL_BUTTON_LEFT, false);
    int seen = 0;
    auto end = clock_type::now() + std::chrono::seconds(1);
    while (clock_type::now() < end && !seen) seen = mouse_state(nullptr, nullptr);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(mouse_state(nullptr, nullptr), 0);
}

TEST_F(Window, LettersFollowTheLayoutOrElseThePhysicalKey) {
    start();
    struct Case {
        SDL_Keycode sym;
        SDL_Scancode code;
        int expected;   // -1: no key
    } cases[] = {
        {0x444, SDL_SCANCODE_A, 'a'},        // Russian: the key labelled ф is A
        {0x44F, SDL_SCANCODE_Z, 'z'},        // я
        {'z', SDL_SCANCODE_Y, 'z'},          // German: Z where US has Y
        {'y', SDL_SCANCODE_Z, 'y'},
        {0xE4, SDL_SCANCODE_APOSTROPHE, -1}, // German ä stays dead
    };
    for (const Case& c : cases) {
        // Flushing makes each case read alone. A dead key is judged after settle, since no event
        // marks the absence of a character.
        kbd_flush();
        push_key(c.sym, c.code, 0, true);
        push_key(c.sym, c.code, 0, false);
        if (c.expected < 0) {
            settle();
            EXPECT_FALSE(kbd_hit()) << c.sym;
        } else {
            ASSERT_TRUE(wait_until([] { return kbd_hit() != 0; })) << c.sym;
            EXPECT_EQ(kbd_read(), c.expected) << c.sym;
        }
    }
}

TEST_F(Window, CtrlF10ReleasesThePointerAndAClickTakesItBack) {
    start();
    // Left Ctrl with F10, pressed and released, must turn the title into plain "ShortWay".
    push_key(SDLK_F10, SDL_SCANCODE_F10, KMOD_LCTRL, true);
    push_key(SDLK_F10, SDL_SCANCODE_F10, KMOD_LCTRL, false);
    ASSERT_TRUE(wait_until([] { return title() == "ShortWay"; })) << title();
    EXPECT_FALSE(kbd_hit());   // the program does not get the key
    // the click that takes the pointer back is not the program's; its
    // release comes in the same batch as the press
    push_button(SDL_BUTTON_LEFT, true);
    push_button(SDL_BUTTON_LEFT, false);
    ASSERT_TRUE(wait_until([] { return title().find("Ctrl-F10") != std::string::npos; })) << title();
    // The click that takes the pointer back must not reach the program as a button.
    EXPECT_EQ(mouse_state(nullptr, nullptr), 0);
}

TEST_F(Window, PauseStopsTheProgramUntilAKey) {
    start();
    // The timer subsystem is started before SDL_AddTimer. The callback pushes 'x' after 300 ms and
    // returns 0, so it fires only once.
    SDL_InitSubSystem(SDL_INIT_TIMER);
    long long stopped = host_stopped_us();
    push_key(SDLK_PAUSE, SDL_SCANCODE_PAUSE, 0, true);
    SDL_TimerID timer = SDL_AddTimer(
        300,
        [](Uint32, void*) -> Uint32 {
            push_key('x', SDL_SCANCODE_X, 0, true);
            return 0;
        },
        nullptr);
    auto t0 = clock_type::now();
    // settle asks for 30 ms, but the host holds in host_poll while paused. The call therefore
    // lasts until the key arrives, at least 250 ms, and the paused time shows in host_stopped_us.
    settle();
    long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(clock_type::now() - t0).count();
    SDL_RemoveTimer(timer);
    EXPECT_GE(ms, 250);   // held until the key came
    EXPECT_GE(host_stopped_us() - stopped, 50000);
    EXPECT_FALSE(kbd_hit());   // the key that ends the pause is not passed on
}

TEST_F(Window, ScreenshotsTakenTogetherGetTheirOwnNames) {
    namespace fs = std::filesystem;
    auto pictures = [] {
        int n = 0;
        for (const auto& f : fs::directory_iterator("."))
            if (f.path().filename().string().rfind("shortway-", 0) == 0) n++;
        return n;
    };
    // Files with the prefix are counted before and after, since some may already exist in the
    // working folder.
    int before = pictures();
    start();
    testing::internal::CaptureStderr();
    // Three F12 presses in one batch must give three files and three messages, so no two
    // screenshots share a name.
    for (int i = 0; i < 3; i++) {
        push_key(SDLK_F12, SDL_SCANCODE_F12, 0, true);
        push_key(SDLK_F12, SDL_SCANCODE_F12, 0, false);
    }
    settle();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(pictures(), before + 3);
    size_t said = 0;
    for (size_t at = err.find("screenshot written to shortway-"); at != std::string::npos;
         at = err.find("screenshot written to shortway-", at + 1))
        said++;
    EXPECT_EQ(said, 3u) << err;
    for (const auto& f : fs::directory_iterator("."))
        if (f.path().filename().string().rfind("shortway-", 0) == 0) fs::remove(f.path());
}

TEST_F(Window, TheWindowFitsTheScreenAndNeverShrinksBelowThePicture) {
    struct Case {
        const char* scale;
        int width;
        const char* note;
    } cases[] = {
        {nullptr, 640, ""},
        {"1", 640, ""},
        {"2", 640, "shortway: SHORTWAY_SCALE=2 does not fit the screen; using 1\n"},
        {"two", 640, "shortway: SHORTWAY_SCALE=\"two\" is not understood; using 1\n"},
    };
    // The dummy screen is 1024x768, so scale 2 (1280 wide) does not fit and falls back to 1, and
    // "two" is rejected with its own message. The height follows as width*3/4, 480.
    for (const Case& c : cases) {
        if (c.scale) setenv("SHORTWAY_SCALE", c.scale, 1);
        testing::internal::CaptureStderr();
        start();
        std::string err = testing::internal::GetCapturedStderr();
        int w, h;
        SDL_GetWindowSize(window(), &w, &h);
        EXPECT_EQ(w, c.width) << (c.scale ? c.scale : "default");
        EXPECT_EQ(h, c.width * 3 / 4);
        EXPECT_EQ(err, c.note);
        // The minimum size stays 640x480 whatever the scale.
        SDL_GetWindowMinimumSize(window(), &w, &h);
        EXPECT_EQ(w, 640);
        EXPECT_EQ(h, 480);
        int status = 0;
        // Each case shuts the host down and clears started, so TearDown does not shut it down a
        // second time.
        host_shutdown(status);
        started = false;
    }
}

TEST_F(Window, FullScreenOnlyWhenAskedFor) {
    struct Case {
        const char* value;
        bool full;
    } cases[] = {{"1", true}, {"yes", true}, {"TRUE", true}, {"0", false}, {"no", false}, {"false", false}, {"", false}};
    // "1", "yes" and "TRUE" ask for full screen; "0", "no", "false" and the empty string do not.
    // The window's desktop full-screen flag shows which one the host chose.
    for (const Case& c : cases) {
        setenv("SHORTWAY_FULLSCREEN", c.value, 1);
        start();
        bool full = SDL_GetWindowFlags(window()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        EXPECT_EQ(full, c.full) << "\"" << c.value << "\"";
        int status = 0;
        host_shutdown(status);
        started = false;
    }
}

}  // namespace
