// How fast the window answers and what it costs, measured through the X
// server as the tests drive it: from an XTest key press (C, the Cities
// light) to changed pixels, from an XTest pointer move to the moved drawn
// pointer, and the CPU share of the process on the title screen, the
// working screen at rest and while a round's clock runs. A bare SDL client
// is measured the same way beside it.
//   measure_window [SAMPLES [SECONDS [SCALE]]]
// (default 50 samples, 10 s, the program's own choice of scale on a
// 1920x1200 screen; the bare client takes the program's scale)
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "xwindow/program_fixture.h"

using namespace xw;

namespace {

int samples = 50;
double cpu_seconds = 10;
std::string scale_setting;  // SHORTWAY_SCALE, if given
int program_scale = 1;

// user + system time of a process, in seconds
double cpu_time(pid_t pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(f, line);
    size_t close = line.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(line.substr(close + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && rest >> field; i++)
        if (i == 14 || i == 15) ticks += std::atof(field.c_str());
    return ticks / sysconf(_SC_CLK_TCK);
}

struct Share {
    double program, server;
};

Share cpu_share(pid_t pid, pid_t server, double seconds) {
    double p0 = cpu_time(pid), s0 = cpu_time(server);
    auto start = Clock::now();
    wait_until([&] { return seconds_since(start) >= seconds; }, seconds + 1);
    double wall = seconds_since(start);
    return {100 * (cpu_time(pid) - p0) / wall, 100 * (cpu_time(server) - s0) / wall};
}

void print_cpu(const char* what, Share s) {
    std::printf("  CPU %-34s %5.1f %% of a core (Xvfb %5.1f %%)\n", what, s.program, s.server);
}

void print_latency(const char* what, std::vector<double> ms) {
    if (ms.empty()) {
        std::printf("  %-38s no samples\n", what);
        return;
    }
    std::sort(ms.begin(), ms.end());
    double median = ms[ms.size() / 2], p95 = ms[std::min(ms.size() - 1, (size_t)(ms.size() * 0.95))];
    std::printf("  %-38s median %6.1f ms, 95th percentile %6.1f ms, max %6.1f ms (%zu samples)\n", what, median,
                p95, ms.back(), ms.size());
}

// Time from `act` to the first change of a picture region.
double latency_ms(AppWindow& win, int x, int y, int w, int h, const std::function<void()>& act) {
    Image before = win.picture_region(x, y, w, h);
    auto start = Clock::now();
    act();
    bool changed = wait_until([&] { return win.picture_region(x, y, w, h).px != before.px; }, 2);
    return changed ? seconds_since(start) * 1000 : -1;
}

void keep(std::vector<double>& v, double ms) {
    if (ms >= 0) v.push_back(ms);
}

// The light toggled by C: 52,82 18x10 of the picture in both subjects.
template <typename Settled>
std::vector<double> key_latencies(XSession& x, AppWindow& win, Settled settled) {
    std::vector<double> ms;
    for (int i = 0; i < samples; i++) {
        keep(ms, latency_ms(win, 52, 82, 18, 10, [&] { x.key("c", true); }));
        x.key("c", false);
        // a release and a press in the same millisecond read as a key repeat
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        settled();
    }
    return ms;
}

// Pointer moves of 10 desktop pixels to and fro; the region around the
// pointer shows the change.
template <typename Settled>
std::vector<double> pointer_latencies(XSession& x, AppWindow& win, int px, int py, Settled settled) {
    std::vector<double> ms;
    for (int i = 0; i < samples; i++) {
        int dx = i % 2 ? -10 : 10;
        keep(ms, latency_ms(win, px - 30, py - 30, 80, 80, [&] { x.move_by(dx, 0); }));
        settled();
    }
    return ms;
}

int measure_program() {
    ProgramRun run;
    bool skip = false;
    std::vector<std::string> env;
    if (!scale_setting.empty()) env.push_back("SHORTWAY_SCALE=" + scale_setting);
    std::string why = run.start(1920, 1200, env, &skip);
    if (!why.empty()) {
        std::printf("The program: cannot measure: %s\n", why.c_str());
        return skip ? 0 : 1;
    }
    program_scale = (int)run.win->scale();
    std::printf("The program (%s), scale %d:\n", program_path().c_str(), program_scale);
    pid_t pid = run.program.pid(), server = run.x.server_pid();
    if (!run.wait_screen("title", 0, 400, 640, 30, 60)) return 1;
    print_cpu("title screen", cpu_share(pid, server, cpu_seconds));
    why = run.to_working_screen();
    if (!why.empty()) {
        std::printf("  %s\n", why.c_str());
        return 1;
    }
    // the toggle is over once the light and the map's dots agree
    auto cities_settled = [&] {
        wait_until(
            [&] {
                for (const char* ref : {"work", "work_c_off"})
                    if (run.likeness(ref, 52, 82, 18, 10) >= 0.95 && run.likeness(ref, 50, 105, 540, 240) >= 0.99)
                        return true;
                return false;
            },
            5);
    };
    if (!run.steer(300, 250, 2)) std::printf("  cannot steer the pointer\n");
    print_cpu("working screen at rest", cpu_share(pid, server, cpu_seconds));
    print_latency("key C to changed pixels", key_latencies(run.x, *run.win, cities_settled));
    int px = 300, py = 250;
    run.pointer(&px, &py);
    print_latency("pointer move to drawn pointer", pointer_latencies(run.x, *run.win, px, py, [&] {
                      int qx, qy;
                      wait_until([&] { return run.pointer(&qx, &qy); }, 2);
                  }));
    why = run.to_practice_round(false);
    if (!why.empty()) {
        std::printf("  %s\n", why.c_str());
        return 1;
    }
    run.x.button(1, true);
    wait_until([&] { return run.likeness("ready", 240, 66, 160, 34) < 0.8; }, 10);
    run.x.button(1, false);
    print_cpu("while a round's clock runs", cpu_share(pid, server, std::min(cpu_seconds, 9.0)));
    return 0;
}

int measure_bare_client() {
    std::printf("A bare SDL client (%s), scale %d:\n", BARE_SDL_CLIENT, program_scale);
    XSession x;
    std::string why = x.start(1920, 1200);
    if (!why.empty()) {
        std::printf("  cannot measure: %s\n", why.c_str());
        return 0;
    }
    Child client;
    if (!client.start({BARE_SDL_CLIENT, std::to_string(program_scale)}, {"DISPLAY=" + x.display_name(), "WAYLAND_DISPLAY"}, "", "bare.log", 600))
        return 1;
    AppWindow win(x);
    if (!win.find(client.pid(), 30)) return 1;
    pid_t pid = client.pid(), server = x.server_pid();
    // the light drawn: the client is up
    if (!wait_until(
            [&] {
                return win.find(client.pid(), 0) &&
                       win.picture_region(60, 87, 1, 1).px == std::vector<uint32_t>{0x0CFF0C};
            },
            30))
        return 1;
    print_cpu("at rest", cpu_share(pid, server, cpu_seconds));
    print_latency("key C to changed pixels", key_latencies(x, win, [] {}));
    print_latency("pointer move to drawn square", pointer_latencies(x, win, 320, 240, [] {}));
    x.tap("t");
    print_cpu("redrawing a counter every 10 ms", cpu_share(pid, server, std::min(cpu_seconds, 9.0)));
    x.tap("t");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) samples = std::max(1, std::atoi(argv[1]));
    if (argc > 2) cpu_seconds = std::max(1.0, std::atof(argv[2]));
    if (argc > 3) scale_setting = argv[3];
    char dir[] = "/tmp/measure_window.XXXXXX";
    if (!mkdtemp(dir) || chdir(dir) != 0) return 1;
    int status = measure_program();
    status |= measure_bare_client();
    std::printf("(logs in %s)\n", dir);
    return status;
}
