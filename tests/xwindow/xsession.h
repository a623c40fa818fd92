// A private X server (Xvfb) with a window manager (openbox), a program
// started on it, input sent through XTest and the window's pixels read back.
#pragma once
#include <X11/Xlib.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace xw {

using Clock = std::chrono::steady_clock;
double seconds_since(Clock::time_point t);

// Polls pred every millisecond or so until it holds or `seconds` pass.
bool wait_until(const std::function<bool()>& pred, double seconds);

// A child process with a time limit; killed (TERM, then KILL) when it ends
// its life here, and also when this process dies.
class Child {
public:
    Child() = default;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() { stop(); }
    // argv[0] is looked up in PATH; env entries "NAME=VALUE" are set and
    // "NAME" alone is unset. stdout and stderr go to out_file.
    bool start(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& dir,
               const std::string& out_file, double limit_seconds, int pass_fd = -1);
    bool running();
    // Waits for the end within `seconds`; -1 if it did not end.
    int wait_exit(double seconds);
    void stop();
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int status_ = -1;
    Clock::time_point deadline_;
};

// 0x00RRGGBB pixels.
struct Image {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    uint32_t at(int x, int y) const { return px[(size_t)y * w + x]; }
};

// Xvfb on a display of its own choosing, and a window manager on it.
class XSession {
public:
    ~XSession();
    // Empty on success, else why the server could not be had.
    std::string start(int width, int height, double limit_seconds = 300);
    Display* dpy() const { return dpy_; }
    const std::string& display_name() const { return name_; }
    pid_t server_pid() const { return xvfb_.pid(); }

    void key(const char* keysym_name, bool down);
    void tap(const char* keysym_name);  // press and release
    void button(int n, bool down);
    void click(int n);  // press and release together, one flush
    void move_by(int dx, int dy);
    void move_to(int x, int y);  // absolute, on the screen

private:
    Child xvfb_, wm_;
    Display* dpy_ = nullptr;
    std::string name_;
};

// The top-level window of a process, as its client sees it.
class AppWindow {
public:
    AppWindow(XSession& x) : x_(x) {}
    bool find(pid_t pid, double seconds);
    Window id() const { return win_; }
    bool size(int* w, int* h);
    std::string title();
    // The window's pixels (window coordinates).
    Image grab(int x, int y, int w, int h);
    Image grab_all();
    // The 640x480 picture inside the window, sampled at its pixels' centres,
    // taken to fill the window as far as its shape allows (centred).
    Image picture();
    Image picture_region(int x, int y, int w, int h);
    double scale();

private:
    XSession& x_;
    Window win_ = 0;
};

}  // namespace xw
