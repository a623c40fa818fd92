// The printer: ready or not, and print jobs handed to a file or a command
// (SHORTWAY_PRINTER = file:PATH, or a command run without a shell; unset:
// lp when it exists).
#include <fcntl.h>
#include <poll.h>
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/prctl.h>
#endif
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "frame/platform/devices.h"
#include "frame/platform/dos.h"
#include "frame/platform/files.h"
#include "frame/platform/host.h"
#include "frame/platform/host_testing.h"

namespace {
// The job being written, and the command it goes to while that runs.
struct Printer {
    std::vector<uint8_t> job;
    pid_t running = 0;
    long long time_limit_us = 60000000;   // for one job, from its start
};

Printer printer;

std::vector<std::string> printer_command() {
    std::vector<std::string> words;
    const char* setting = std::getenv("SHORTWAY_PRINTER");
    std::string s = setting ? setting : "lp";
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ') i++;
        size_t j = i;
        while (j < s.size() && s[j] != ' ') j++;
        if (j > i) words.push_back(s.substr(i, j - i));
        i = j;
    }
    return words;
}

bool executable_on_path(const std::string& name) {
    if (name.find('/') != std::string::npos) return access(name.c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    std::string p = path ? path : "/usr/bin:/bin";
    size_t i = 0;
    while (i <= p.size()) {
        size_t j = p.find(':', i);
        if (j == std::string::npos) j = p.size();
        std::string candidate = p.substr(i, j - i) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return true;
        i = j + 1;
    }
    return false;
}

const char* file_target() {
    const char* setting = std::getenv("SHORTWAY_PRINTER");
    if (setting && std::strncmp(setting, "file:", 5) == 0 && setting[5]) return setting + 5;
    return nullptr;
}


long long now_us() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Ends the command and anything it started (its own process group).
void kill_running() {
    if (printer.running <= 0) return;
    kill(-printer.running, SIGKILL);
    kill(printer.running, SIGKILL);
    while (waitpid(printer.running, nullptr, 0) < 0 && errno == EINTR) {
    }
    printer.running = 0;
}

// The job goes to the command's standard input, without blocking: the host
// is polled while the command reads and until it ends. Done only when the
// command took every byte and exited with status 0 within the time limit;
// a command still running then is killed.
bool run_command(const std::vector<std::string>& words, const std::vector<uint8_t>& bytes) {
    // a command that stops reading must fail the job, not end the program
    std::signal(SIGPIPE, SIG_IGN);
    static bool cleanup_registered = std::atexit(kill_running) == 0;
    (void)cleanup_registered;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
    pid_t parent = getpid();
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (pid == 0) {
        setpgid(0, 0);
#if defined(PR_SET_PDEATHSIG) && !defined(__EMSCRIPTEN__)
        // gone with the program, however it ends
        prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
        if (getppid() != parent) _exit(127);
        std::signal(SIGPIPE, SIG_DFL);
        dup2(fds[0], 0);
        int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) dup2(devnull, 1);
        std::vector<char*> argv;
        for (auto& w : words) argv.push_back(const_cast<char*>(w.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    setpgid(pid, pid);
    printer.running = pid;
    close(fds[0]);
    int out = fds[1];
    fcntl(out, F_SETFL, fcntl(out, F_GETFL) | O_NONBLOCK);
    long long deadline = now_us() + printer.time_limit_us;
    size_t off = 0;
    bool sent = true, exited = false;
    int status = 0;
    for (;;) {
        if (out >= 0 && off < bytes.size()) {
            ssize_t n = write(out, bytes.data() + off, bytes.size() - off);
            if (n > 0) off += (size_t)n;
            else if (n < 0 && errno != EAGAIN && errno != EINTR) sent = false;   // the command stopped reading
        }
        if (out >= 0 && (off == bytes.size() || !sent)) {
            if (close(out) != 0) sent = false;
            out = -1;
        }
        // seen ended but not yet reaped, so its process group is still its own
        siginfo_t info{};
        int r = waitid(P_PID, (id_t)pid, &info, WEXITED | WNOHANG | WNOWAIT);
        if (r == 0 && info.si_pid == pid) {
            exited = true;
            break;
        }
        if (r < 0 && errno != EINTR) break;
        if (now_us() >= deadline) break;
        host_poll();
        pollfd ready = {out, POLLOUT, 0};
        poll(&ready, out >= 0 ? 1 : 0, 10);
    }
    if (out >= 0) close(out);
    if (exited) {
        // what it left behind goes with it
        kill(-pid, SIGKILL);
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        printer.running = 0;
    } else {
        kill_running();
    }
    return exited && sent && off == bytes.size() && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The job appended to a plain file; every write and the close checked.
bool append_to_file(const char* path, const std::vector<uint8_t>& bytes) {
    int fd = open_plain(path, O_WRONLY | O_CREAT | O_APPEND);
    if (fd < 0) return false;
    bool written = write_all(fd, bytes.data(), bytes.size());
    if (close(fd) != 0) written = false;
    return written;
}
}  // namespace

void printer_power_on() { printer.job.clear(); }

int printer_status() {
    host_poll();
    if (file_target()) return 0x90;
    auto words = printer_command();
    if (!words.empty() && executable_on_path(words[0])) return 0x90;
    return 0x30;   // out of paper, not selected
}

void printer_write(uint8_t c) {
    host_poll();
    printer.job.push_back(c);
}

bool printer_end_job() {
    if (printer.job.empty()) return true;
    // taken first: Ctrl-C while the command runs ends the program, which
    // ends the job again
    std::vector<uint8_t> bytes;
    bytes.swap(printer.job);
    if (const char* path = file_target()) return append_to_file(path, bytes);
    auto words = printer_command();
    return !words.empty() && run_command(words, bytes);
}

void printer_time_limit(long long us) { printer.time_limit_us = us; }
