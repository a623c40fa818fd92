// A session in the window, recorded, then replayed by the headless runner:
// every F12 screenshot and every file written come out the same.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "xwindow/program_fixture.h"

namespace {

using namespace xw;
namespace fs = std::filesystem;

std::string contents(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Runs the test in a folder of its own, so that what the session writes is
// all that lies there.
struct InFolder {
    fs::path before = fs::current_path();
    explicit InFolder(const fs::path& dir) {
        fs::create_directories(dir);
        fs::current_path(dir);
    }
    ~InFolder() { fs::current_path(before); }
};

// What the program wrote: everything but the test's own files.
std::set<std::string> written_files(const fs::path& dir) {
    static const std::set<std::string> own = {"session.sws", "program.log", "script.log", "wm.log", "xvfb.log"};
    std::set<std::string> out;
    for (auto& e : fs::directory_iterator(dir)) {
        std::string n = e.path().filename().string();
        if (e.is_regular_file() && !own.count(n) && n.rfind("failed-", 0) != 0) out.insert(n);
    }
    return out;
}

// The prompt after an .AIR report, as the headless runner draws it.
const char* const PRINT_PROMPT_SCRIPT = R"(wait 1.5
key Enter
wait 8
mouse 320 163
wait 2t
down left
wait 3t
mouse 243 320
wait 2t
up left
wait 5t
key F5
wait 3t
key Enter
wait 3
snap print_prompt.png
)";

TEST(XRecord, ASessionReplaysToTheSameScreenshotsAndFiles) {
    fs::path top = fs::absolute("record_session");
    fs::remove_all(top);
    fs::create_directories(top / "reference");
    std::ofstream(top / "reference" / "prompt.sws") << PRINT_PROMPT_SCRIPT;
    ASSERT_EQ(run_script(program_path(), "prompt.sws", (top / "reference").string()), "");
    Reference print_prompt;
    ASSERT_TRUE(print_prompt.load((top / "reference" / "print_prompt.png").string()));
    InFolder here(top / "window");
    ProgramRun run;
    bool skip = false;
    // slow presents: the recording must keep up with a clock that jumps
    std::string why = run.start(1920, 1200,
                                {"SHORTWAY_SCALE=1", "SHORTWAY_SLOW_PRESENT=30",
                                 "SHORTWAY_RECORD=" + (top / "session.sws").string()},
                                &skip);
    if (skip) GTEST_SKIP() << "no X server for the window tests: " << why;
    ASSERT_EQ(why, "");
    auto screenshot = [&] {
        size_t shots = 0;
        for (auto& e : fs::directory_iterator(".")) shots += e.path().extension() == ".png";
        run.x.tap("F12");
        ASSERT_TRUE(wait_until(
            [&] {
                size_t n = 0;
                for (auto& e : fs::directory_iterator(".")) n += e.path().extension() == ".png";
                return n > shots;
            },
            10));
    };

    // a key, then a wait until the window shows something else
    auto key_changes = [&](const char* key) {
        Image before = run.win->picture();
        run.x.tap(key);
        EXPECT_TRUE(wait_until([&] { return run.win->picture().px != before.px; }, 20)) << key << " changes nothing";
    };

    // until the window has shown the same picture for a while
    auto settle = [&] {
        Image last = run.win->picture();
        auto since = Clock::now();
        EXPECT_TRUE(wait_until(
            [&] {
                Image now = run.win->picture();
                if (now.px != last.px) last = now, since = Clock::now();
                return seconds_since(since) >= 0.7;
            },
            20));
    };

    // a practice round left to time out, with a picture while its clock runs
    ASSERT_EQ(run.to_practice_round(), "");
    run.x.button(1, true);
    ASSERT_TRUE(wait_until([&] { return run.likeness("ready", 240, 66, 160, 34) < 0.8; }, 10));
    run.x.button(1, false);
    ASSERT_TRUE(wait_until([&] { return run.likeness("round_start", 288, 85, 33, 12) < 1.0; }, 10));
    ASSERT_NO_FATAL_FAILURE(screenshot());
    ASSERT_TRUE(run.wait_screen("timeout", 184, 464, 96, 16, 30));
    ASSERT_NO_FATAL_FAILURE(screenshot());
    run.x.tap("space");
    ASSERT_TRUE(run.wait_screen("ready", 184, 464, 200, 16, 30));
    key_changes("Escape");
    run.x.tap("n");
    ASSERT_TRUE(run.wait_screen("work", 0, 66, 640, 34, 30));

    // the program stopped for a while, as a busy machine or a debugger would
    kill(run.program.pid(), SIGSTOP);
    wait_until([] { return false; }, 0.8);
    kill(run.program.pid(), SIGCONT);
    ASSERT_TRUE(run.wait_screen("work", 0, 66, 640, 34, 30));

    // London as Home, its .AIR report, then New York as End: the path
    ASSERT_TRUE(run.steer(320, 163));
    run.x.button(1, true);
    ASSERT_TRUE(wait_until([&] { return run.likeness("work", 150, 250, 200, 120) < 0.95; }, 10)) << "no chooser";
    ASSERT_TRUE(run.steer(243, 320));
    run.x.button(1, false);
    ASSERT_TRUE(wait_until([&] { return run.likeness("work", 150, 250, 200, 120) >= 0.97; }, 10));
    key_changes("F5");
    // the menu may not listen yet when it is first shown
    for (int i = 0; i < 10 && !fs::exists("London.AIR"); i++) {
        run.x.tap("Return");
        wait_until([] { return fs::exists("London.AIR"); }, 3);
    }
    ASSERT_TRUE(fs::exists("London.AIR"));
    // "Print file?" on the prompt line
    ASSERT_TRUE(wait_until(
        [&] { return likeness(run.win->picture_region(0, 464, 560, 16), 0, 464, print_prompt) >= 0.97; }, 20));
    ASSERT_NO_FATAL_FAILURE(screenshot());
    key_changes("n");
    settle();
    ASSERT_TRUE(run.steer(209, 179));
    run.x.button(1, true);
    ASSERT_TRUE(wait_until([&] { return run.likeness("work", 150, 250, 200, 120) < 0.95; }, 10)) << "no chooser";
    ASSERT_TRUE(run.steer(243, 360));
    Image chooser = run.win->picture();
    run.x.button(1, false);
    ASSERT_TRUE(wait_until([&] { return run.win->picture().px != chooser.px; }, 20)) << "no path";
    ASSERT_NO_FATAL_FAILURE(screenshot());
    key_changes("s");
    run.x.tap("q");
    ASSERT_GE(run.program.wait_exit(60), 0) << run.log();

    std::set<std::string> files = written_files(".");
    EXPECT_GE(files.size(), 5u);   // four screenshots and the report at least
    EXPECT_TRUE(files.count("London.AIR"));

    fs::create_directories(top / "replay");
    fs::copy_file(top / "session.sws", top / "replay" / "session.sws");
    ASSERT_EQ(run_script(program_path(), "session.sws", (top / "replay").string()), "");
    for (const std::string& f : files)
        EXPECT_TRUE(contents(f) == contents(top / "replay" / f)) << f << " differs in the replay";
    EXPECT_EQ(written_files(top / "replay"), files);

    // small: a few kilobytes for this minute
    EXPECT_LT(fs::file_size(top / "session.sws"), 64u * 1024);
}

}  // namespace
