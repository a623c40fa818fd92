// The printer: ready or not, and print jobs handed to a file or a command
// (SHORTWAY_PRINTER = file:PATH, or a command run without a shell; unset:
// lp when it exists).
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "frame/platform/devices.h"
#include "frame/platform/dos.h"
#include "frame/platform/host.h"

namespace {
std::vector<uint8_t> job;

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

// Writes all of bytes to fd; false on any failure (a reader that went away
// gives EPIPE, SIGPIPE being ignored).
bool write_all(int fd, const std::vector<uint8_t>& bytes) {
    size_t off = 0;
    while (off < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + off, bytes.size() - off);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        off += (size_t)n;
    }
    return true;
}

// The job goes to the command's standard input. Done only when the command
// took every byte and exited with status 0.
bool run_command(const std::vector<std::string>& words, const std::vector<uint8_t>& bytes) {
    // a command that stops reading must fail the job, not end the program
    std::signal(SIGPIPE, SIG_IGN);
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (pid == 0) {
        std::signal(SIGPIPE, SIG_DFL);
        dup2(fds[0], 0);
        close(fds[0]);
        close(fds[1]);
        int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) dup2(devnull, 1);
        std::vector<char*> argv;
        for (auto& w : words) argv.push_back(const_cast<char*>(w.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(fds[0]);
    bool sent = write_all(fds[1], bytes);
    if (close(fds[1]) != 0) sent = false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return false;
    return sent && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The job appended to a file; every write and the close checked.
bool append_to_file(const char* path, const std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen(path, "ab");
    if (!f) return false;
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    if (std::fclose(f) != 0) written = false;
    return written;
}
}  // namespace

void printer_power_on() { job.clear(); }

int printer_status() {
    host_poll();
    if (file_target()) return 0x90;
    auto words = printer_command();
    if (!words.empty() && executable_on_path(words[0])) return 0x90;
    return 0x30;   // out of paper, not selected
}

void printer_write(uint8_t c) {
    host_poll();
    job.push_back(c);
}

bool printer_end_job() {
    if (job.empty()) return true;
    bool done = false;
    if (const char* path = file_target()) {
        done = append_to_file(path, job);
    } else {
        auto words = printer_command();
        done = !words.empty() && run_command(words, job);
    }
    job.clear();
    return done;
}
