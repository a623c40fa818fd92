// What the program says when a file or the printer fails: a full disk, a
// read-only folder, an unreadable file, a failing printer. Each case checks
// the message and that the files that were there before are intact.
//
// A full disk is a small tmpfs filled up, and a read-only folder a tmpfs
// mounted read-only, both in a mount namespace of the test's own; that
// needs root. Without root a read-only folder is a folder without write
// permission, and the full-disk cases are skipped. Under root, permission
// bits do not stop reading, so the unreadable-file case is skipped there.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "state/city_table.h"
#include "state/modes.h"
#include "frame/platform/dos.h"
#include "frame/platform/host_testing.h"
#include "frame/platform/files.h"
#include "frame/platform/vga.h"
#include "app/startup.h"
#include "state/city_set.h"
#include "state/game_state.h"
#include "game/results_report.h"
#include "game/topten.h"
#include "reports/air_file.h"
#include "reports/multipath_log.h"
#include "reports/printing.h"
#include "ui/input_waits.h"
#include "ui/stroke_font.h"
#include "state/overlays.h"
#include "state/selection.h"
#include "../support/eventually.h"
#include "../support/files.h"

namespace {

enum Place { NORMAL, FULL_DISK, READ_ONLY, UNREADABLE };

struct FailureCase {
    const char* what;
    Place place;
    std::function<void()> prepare;   // the files there before, in the folder
    const char* script;              // the message expected, and the key that ends it
    std::function<void()> act;
    std::function<void()> check;     // the outcome, and the old files intact
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.what; }


void put(const char* path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << bytes;
}

bool is_root() { return geteuid() == 0; }

// A mount namespace of this process's own, so its mounts vanish with it.
bool private_mounts() {
    static int state = -1;
    if (state < 0)
        state = unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return state == 1;
}

// Fills the file system of the current folder to the last byte.
void fill_disk() {
    FILE* f = std::fopen("filler", "wb");
    ASSERT_NE(f, nullptr);
    std::string block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
    }
    std::fclose(f);
    // the last partial block too
    f = std::fopen("filler2", "wb");
    if (f) {
        while (std::fputc('x', f) != EOF && std::fflush(f) == 0) {
        }
        std::fclose(f);
    }
}

const std::string OLD_TABLE = [] {
    std::string t;
    auto record = [](const std::string& text) {
        std::string r = text;
        r.resize(42, ' ');
        r[text.size()] = 0;
        return r + '\0';
    };
    t += record("23.45 Ted                    12/16/94 -N");
    for (int i = 1; i < 11; i++) t += record("999.9" + std::string(37, ' '));
    return t;
}();

const char* const SCORES_MESSAGE = "wait 0.5\nexpect text 30 2 \"*** Scores cannot be saved: default.t10 ***\"\nkey x\n";
const char* const JOB_FAILED = "wait 0.5\nexpect text 30 14 \"CAUTION: \"\nexpect text 30 63 \"WARNING:\"\nkey x\n";
// after the beep
const char* const DISK_MESSAGE = "wait 0.5\nexpect text 30 24 \"Problem opening file.\"\n";

void print_report_to(const char* printer, const std::string& report) {
    put("report.txt", report);
    setenv("SHORTWAY_PRINTER", printer, 1);
    ASSERT_EQ(printer_status(), 0x90);   // ready: the job itself must fail
    EXPECT_EQ(print_file("report.txt"), PRINT_NOT_READY);
}

// A printer command: a shell script in the case's folder that notes the
// process to watch in child.pid.
void printer_script(const char* body) {
    put("printer.sh", std::string("#!/bin/sh\n") + body + "\n");
    ASSERT_EQ(chmod("printer.sh", 0755), 0);
}

// The process noted in child.pid has ended (a zombie counts as ended: no
// one may reap it in a container).
bool noted_child_gone() {
    int pid = std::atoi(slurp("child.pid").c_str());
    if (pid <= 0) return false;
    return eventually([pid] {
        if (kill(pid, 0) != 0) return true;
        std::string stat = slurp(("/proc/" + std::to_string(pid) + "/stat").c_str());
        size_t paren = stat.rfind(')');
        return paren != std::string::npos && paren + 2 < stat.size() && stat[paren + 2] == 'Z';
    });
}

// A Game's result good enough for the Top Ten, entered and written.
void enter_a_score() {
    game_state.total_faults = 0;
    std::snprintf(game_state.player_name, sizeof game_state.player_name, "Ann");
    topten_enter(2000);
}

const FailureCase cases[] = {
    {"printer command fails", NORMAL, [] {}, JOB_FAILED,
     [] { print_report_to("false", "text\r\n"); },
     [] { EXPECT_EQ(slurp("report.txt"), "text\r\n"); }},
    {"printer file on a full device", NORMAL, [] {}, JOB_FAILED,
     [] { print_report_to("file:/dev/full", "text\r\n"); }, [] {}},
    {"printer file in a missing folder", NORMAL, [] {}, JOB_FAILED,
     [] { print_report_to("file:nowhere/printer.out", "text\r\n"); }, [] {}},
    // each byte sent takes 100 us of the runner's clock: the strip comes after 30 s
    {"printer command stops reading", NORMAL, [] {},
     "wait 40\nexpect text 30 14 \"CAUTION: \"\nkey x\n",
     // more than a pipe holds: the writer meets a closed pipe
     [] { print_report_to("true", std::string(300000, 'x')); }, [] {}},
    // the job's time limit ends it; the window is polled meanwhile
    {"printer command never ends", NORMAL, [] { printer_script("echo $$ > child.pid\nexec sleep 3600"); }, JOB_FAILED,
     [] {
         printer_time_limit(1000000);
         print_report_to("./printer.sh", "text\r\n");
     },
     [] { EXPECT_TRUE(noted_child_gone()); }},
    {"printer command never reads a long job", NORMAL,
     [] { printer_script("echo $$ > child.pid\nexec sleep 3600"); }, JOB_FAILED,
     [] {
         printer_time_limit(1000000);
         print_report_to("./printer.sh", std::string(200000, 'x'));
     },
     [] { EXPECT_TRUE(noted_child_gone()); }},
    {"printer command leaves a process behind", NORMAL,
     [] { printer_script("cat > printed.out\nsleep 3600 &\necho $! > child.pid"); },
     "wait 0.5\nexpect text 30 5 \"<AnyKey> to resume.\"\nkey x\n",
     [] {
         setenv("SHORTWAY_PRINTER", "./printer.sh", 1);
         put("report.txt", "text\r\n");
         EXPECT_EQ(print_file("report.txt"), 'x');
     },
     [] {
         EXPECT_EQ(slurp("printed.out"), "text\n\f");
         EXPECT_TRUE(noted_child_gone());
     }},
    {"printer file that is a pipe", NORMAL, [] { ASSERT_EQ(mkfifo("printer.out", 0644), 0); }, JOB_FAILED,
     [] { print_report_to("file:printer.out", "text\r\n"); }, [] {}},

    {"results on a full disk", FULL_DISK, [] { put("olympiad.000", "old results"); }, DISK_MESSAGE,
     [] { EXPECT_EQ(write_results(0), RESULTS_FAILED); },
     [] {
         EXPECT_EQ(slurp("olympiad.000"), "old results");
         EXPECT_FALSE(dos_file_exists("olympiad.001"));
         EXPECT_EQ(results_file.chosen, 0);   // so the closing note names no file
     }},
    {"results added to this run's file on a full disk", FULL_DISK,
     [] {
         // a whole block, so the next result needs a new one
         put("olympiad.000", std::string(4096, 'r'));
         std::snprintf(results_file.name, sizeof results_file.name, "olympiad.000");
         results_file.chosen = results_file.created = 1;
     },
     DISK_MESSAGE, [] { EXPECT_EQ(write_results(0), RESULTS_FAILED); },
     [] { EXPECT_EQ(slurp("olympiad.000"), std::string(4096, 'r')); }},
    {"results in a read-only folder", READ_ONLY, [] {}, DISK_MESSAGE,
     [] { EXPECT_EQ(write_results(0), RESULTS_FAILED); },
     [] { EXPECT_EQ(results_file.chosen, 0); }},

    {"Top Ten on a full disk", FULL_DISK, [] { put("default.t10", OLD_TABLE); }, SCORES_MESSAGE,
     [] {
         topten_load();
         enter_a_score();
         enter_a_score();   // said once only
     },
     [] {
         EXPECT_EQ(slurp("default.t10"), OLD_TABLE);
         EXPECT_FLOAT_EQ(topten_table.topten_time[0], 20.0f);   // kept in memory
     }},
    {"Top Ten in a read-only folder", READ_ONLY, [] { put("default.t10", OLD_TABLE); }, SCORES_MESSAGE,
     [] {
         topten_load();
         // the table is shown as it is, not as "No Data"
         EXPECT_FLOAT_EQ(topten_table.topten_time[0], 23.45f);
         enter_a_score();
     },
     [] { EXPECT_EQ(slurp("default.t10"), OLD_TABLE); }},
    {"Top Ten that cannot be read", UNREADABLE,
     [] {
         put("default.t10", OLD_TABLE);
         chmod("default.t10", 0);
     },
     SCORES_MESSAGE,
     [] {
         topten_load();
         enter_a_score();
     },
     [] {
         chmod("default.t10", 0644);
         EXPECT_EQ(slurp("default.t10"), OLD_TABLE);
     }},

    {"MultiPath log on a full disk", FULL_DISK, [] { put("distance.000", "old journey"); },
     "wait 0.5\nexpect text 30 24 \"*** Unable to write: distance.log ***\"\nkey x\n",
     [] {
         ASSERT_EQ(multipath_log(LOG_OPEN), 1);
         for (int i = 0; i < 40; i++) {
             selection_state.home_index = i % 2;
             selection_state.end_index = 1 - i % 2;
             multipath_log(LOG_LABELS);
             multipath_log(LOG_DISTANCES, 1000.0);
         }
         EXPECT_EQ(multipath_log(LOG_FINISH), 0);
         forget_home_end();
     },
     [] {
         EXPECT_FALSE(dos_file_exists("distance.log"));
         EXPECT_EQ(journey_log.unsaved, 0);
         EXPECT_EQ(journey_log.logged_legs, 0);   // no end choice offers it
         EXPECT_EQ(slurp("distance.000"), "old journey");
     }},

    // why: a read-only disk (root) or no permission
    {"MultiPath log in a read-only folder", READ_ONLY, [] {},
     "wait 0.5\nexpect text 30 24 \"*** Unable to create: distance.log (\"\nkey x\n",
     [] { EXPECT_EQ(multipath_log(LOG_OPEN), -1); },
     [] { EXPECT_FALSE(dos_file_exists("distance.log")); }},

    {".AIR report on a full disk", FULL_DISK, [] { put("AddisAba.AIR", "old report"); },
     "wait 3t\nkey Enter\nwait 3\nexpect text 30 24 \"*** Unable to open: AddisAba.AIR ***\"\nkey x\n",
     [] {
         city_table.count = 40;   // a report longer than the free room
         selection_state.home_index = 0;
         make_air_file(320, 240, 0);
         forget_home_end();
     },
     [] {
         EXPECT_EQ(slurp("AddisAba.AIR"), "old report");
         for (const auto& entry : std::filesystem::directory_iterator("."))
             EXPECT_EQ(entry.path().string().find(".AIR."), std::string::npos) << entry.path();   // no temporary left
     }},

    {"TEXT in a read-only folder", READ_ONLY, [] {}, "",
     [] {
         char arg0[] = "shortway", arg1[] = "TEXT";
         char* argv[] = {arg0, arg1};
         EXPECT_EQ(parse_command_line(2, argv), 2);
     },
     [] { EXPECT_FALSE(dos_file_exists("SHORTWAY.TXT")); }},
};

class FailureCases : public ::testing::TestWithParam<FailureCase> {
protected:
    void SetUp() override {
        alarm(60);
        ASSERT_NE(getcwd(home_, sizeof home_), nullptr);
        ASSERT_NE(mkdtemp(dir_), nullptr);
        platform_reset();
        ASSERT_NE(vga_set_mode(VGA_MODE_VGA640), 0);
        define_all_font_sizes();
        controls.no_mouse_driver = 0;
        controls.mouse_enabled = 1;
        ASSERT_EQ(mouse_reset(), -1);
        overlays.clock_shown = 0;
        modes.cities_only = 0;
        city_set.plain_text_mode = 0;
        install_builtin_cities(0);
        game_state = GameState{};
        results_file.name[0] = 0;
        results_file.chosen = results_file.created = results_file.count = 0;
        journey_log.unsaved = 0;
        journey_log.save_counter = 0;
        std::snprintf(city_set.topten_file_name, sizeof city_set.topten_file_name, "default.t10");
        topten_table.topten_newest = TOPTEN_UNTOUCHED;
    }
    void TearDown() override {
        unsetenv("SHORTWAY_PRINTER");
        printer_time_limit(60000000);
        EXPECT_EQ(chdir(home_), 0);
        if (mounted_) umount2(dir_, MNT_DETACH);
        chmod(dir_, 0755);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        alarm(0);
    }

    // The case's folder as the current one, its old files in place.
    void make_place(const FailureCase& c) {
        bool need_mount = c.place == FULL_DISK || (c.place == READ_ONLY && is_root());
        if (c.place == UNREADABLE && is_root()) GTEST_SKIP() << "root reads any file";
        if (need_mount) {
            if (!private_mounts()) GTEST_SKIP() << "no mount namespace (needs root)";
            ASSERT_EQ(mount("tmpfs", dir_, "tmpfs", 0, "size=256k"), 0) << std::strerror(errno);
            mounted_ = true;
        }
        ASSERT_EQ(chdir(dir_), 0);
        c.prepare();
        if (c.place == FULL_DISK) fill_disk();
        if (c.place == READ_ONLY) {
            if (is_root())
                ASSERT_EQ(mount(nullptr, dir_, nullptr, MS_REMOUNT | MS_RDONLY, "size=256k"), 0) << std::strerror(errno);
            else
                ASSERT_EQ(chmod(dir_, 0555), 0);
        }
    }

    char dir_[64] = "/tmp/shortway_failures_XXXXXX";
    char home_[4096] = "";
    bool mounted_ = false;
};

TEST_P(FailureCases, SaysSoAndKeepsTheOldFiles) {
    const FailureCase& c = GetParam();
    make_place(c);
    if (IsSkipped() || HasFatalFailure()) return;
    if (*c.script) {
        ASSERT_EQ(headless_load_script(c.script), 0);
    }
    c.act();
    while (headless_pending()) kbd_hit();
    EXPECT_EQ(headless_failures(), 0);
    c.check();
}

// A program killed while its printer command runs takes the command with it.
TEST(PrinterCommand, EndsWithTheProgram) {
    alarm(60);
    char dir[] = "/tmp/shortway_printer_XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    char home[4096];
    ASSERT_NE(getcwd(home, sizeof home), nullptr);
    ASSERT_EQ(chdir(dir), 0);
    printer_script("echo $$ > child.pid\nexec sleep 3600");
    pid_t program = fork();
    if (program == 0) {
        setenv("SHORTWAY_PRINTER", "./printer.sh", 1);
        printer_write('x');
        printer_end_job();
        _exit(0);
    }
    ASSERT_GT(program, 0);
    EXPECT_TRUE(eventually([] { return std::atoi(slurp("child.pid").c_str()) > 0; }));
    kill(program, SIGKILL);
    waitpid(program, nullptr, 0);
    EXPECT_TRUE(noted_child_gone());
    EXPECT_EQ(chdir(home), 0);
    std::filesystem::remove_all(dir);
    alarm(0);
}

std::string case_name(const ::testing::TestParamInfo<FailureCase>& info) {
    std::string name;
    for (const char* p = info.param.what; *p; p++) name += std::isalnum((unsigned char)*p) ? *p : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Table, FailureCases, ::testing::ValuesIn(cases), case_name);

}  // namespace
