/*
 * Runs the window tests' private X setup and reads back what the program shows. Child forks a
 * process with a time limit, a death signal and chosen environment, and reaps it. XSession::start
 * launches Xvfb, learns its display number through a pipe, opens the display and then waits for
 * openbox; input and window lookups need a started session. AppWindow finds the program's managed
 * window by _NET_WM_PID, grabs its pixels as 0x00RRGGBB, and maps 640x480 picture coordinates onto
 * the window, where the picture is scaled evenly and centred.
 */
#include "xwindow/xsession.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace xw {

double seconds_since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// The predicate is checked once more after the time is up, so a condition that becomes true right
// at the deadline still counts; between checks it sleeps 0.8 ms.
bool wait_until(const std::function<bool()>& pred, double seconds) {
    auto start = Clock::now();
    for (;;) {
        if (pred()) return true;
        if (seconds_since(start) > seconds) return pred();
        std::this_thread::sleep_for(std::chrono::microseconds(800));
    }
}

bool Child::start(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& dir,
                  const std::string& out_file, double limit_seconds, int pass_fd) {
    // The parent's pid is taken before the fork so the child can tell whether the parent died
    // before the death signal was armed.
    pid_t parent = getpid();
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        // dies with the harness, whatever ends it
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent is already gone, the death signal will never fire, so the child gives up
        // rather than outlive the harness.
        if (getppid() != parent) _exit(127);
        // A process group of its own.
        setpgid(0, 0);
        for (const std::string& e : env) {
            size_t eq = e.find('=');
            // An entry with no '=' removes that variable, so the child cannot inherit it.
            if (eq == std::string::npos) unsetenv(e.c_str());
            else setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
        }
        if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(127);
        int null_in = open("/dev/null", O_RDONLY);
        if (null_in >= 0) dup2(null_in, 0);
        int out = out_file.empty() ? open("/dev/null", O_WRONLY)
                                   : open(out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
        }
        // Inherited descriptors are closed, except pass_fd, which Xvfb needs to write its display
        // number into the pipe.
        for (int fd = 3; fd < 1024; fd++)
            if (fd != pass_fd) close(fd);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    pid_ = pid;
    status_ = -1;
    // The limit counts from the start, not from the first call to running().
    deadline_ = Clock::now() + std::chrono::milliseconds((long long)(limit_seconds * 1000));
    return true;
}

bool Child::running() {
    if (pid_ < 0) return false;
    int st = 0;
    pid_t r = waitpid(pid_, &st, WNOHANG);
    if (r == pid_) {
        // Exit code, or 128 plus the signal number, so a child killed by SIGKILL (9) reports 137.
        status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
        pid_ = -1;
        return false;
    }
    if (Clock::now() > deadline_) {
        std::fprintf(stderr, "xwindow: child %d over its time limit, killed\n", (int)pid_);
        stop();
        return false;
    }
    return true;
}

// Returns -1 when the child is still running after `seconds`, else the status that running()
// stored when it reaped it.
int Child::wait_exit(double seconds) {
    if (!wait_until([&] { return !running(); }, seconds)) return -1;
    return status_;
}

// TERM first, with 3 s to end; then KILL and a blocking reap, so no zombie is left behind.
void Child::stop() {
    if (pid_ < 0) return;
    kill(pid_, SIGTERM);
    if (wait_exit(3) < 0 && pid_ > 0) {
        kill(pid_, SIGKILL);
        int st = 0;
        waitpid(pid_, &st, 0);
        pid_ = -1;
    }
}

// The display connection is closed before the window manager and the server are stopped.
XSession::~XSession() {
    if (dpy_) XCloseDisplay(dpy_);
    wm_.stop();
    xvfb_.stop();
}

// X errors (a window gone while the tree is walked, a grab outside the
// screen) show in what the calls return.
static int ignore_errors(Display*, XErrorEvent*) { return 0; }

// openbox is taken as running once the root window's _NET_SUPPORTING_WM_CHECK holds exactly one
// window.
static bool wm_running(Display* dpy) {
    Atom check = XInternAtom(dpy, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type;
    int format;
    unsigned long n = 0, left = 0;
    unsigned char* data = nullptr;
    bool found = XGetWindowProperty(dpy, DefaultRootWindow(dpy), check, 0, 1, False, XA_WINDOW, &type, &format, &n,
                                    &left, &data) == Success &&
                 n == 1;
    if (data) XFree(data);
    return found;
}

std::string XSession::start(int width, int height, double limit_seconds) {
    // Xvfb picks a free display itself and writes its number when it answers
    int fds[2];
    // The write end goes to Xvfb through -displayfd.
    if (pipe(fds) != 0) return "no pipe";
    char screen[32];
    std::snprintf(screen, sizeof screen, "%dx%dx24", width, height);
    bool started = xvfb_.start({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten",
                                "tcp", "-noreset"},
                               {}, "", "xvfb.log", limit_seconds, fds[1]);
    // The parent's copy of the write end is closed, so that read() returns 0 if Xvfb exits without
    // writing.
    close(fds[1]);
    if (!started) {
        close(fds[0]);
        return "cannot start Xvfb";
    }
    std::string number;
    char c;
    auto begin = Clock::now();
    // Non-blocking, so the loop can also notice that Xvfb died and keep to its 20 s limit.
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    while (seconds_since(begin) < 20) {
        ssize_t r = read(fds[0], &c, 1);
        if (r == 1) {
            // Digits are gathered up to the newline, e.g. "99\n" gives the name ":99".
            if (c == '\n') break;
            number += c;
        } else if (r == 0 || !xvfb_.running()) {
            break;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    close(fds[0]);
    if (number.empty()) return "Xvfb did not start (see xvfb.log)";
    name_ = ":" + number;
    // Set before the display is opened, so X errors on this connection never end the process.
    XSetErrorHandler(ignore_errors);
    dpy_ = XOpenDisplay(name_.c_str());
    if (!dpy_) return "cannot open " + name_;
    int ev, er, major, minor;
    if (!XTestQueryExtension(dpy_, &ev, &er, &major, &minor)) return "no XTest on " + name_;
    // desktop pixels as sent: no pointer acceleration
    XChangePointerControl(dpy_, True, True, 1, 1, 0);
    // openbox runs on the new display only, through DISPLAY.
    if (!wm_.start({"openbox", "--sm-disable"}, {"DISPLAY=" + name_}, "", "wm.log", limit_seconds))
        return "cannot start openbox";
    if (!wait_until([&] { return wm_running(dpy_); }, 20)) return "openbox did not start (see wm.log)";
    return "";
}

static KeyCode code_of(Display* dpy, const char* name) {
    return XKeysymToKeycode(dpy, XStringToKeysym(name));
}

void XSession::key(const char* name, bool down) {
    XTestFakeKeyEvent(dpy_, code_of(dpy_, name), down, CurrentTime);
    XFlush(dpy_);
}

void XSession::tap(const char* name) {
    key(name, true);
    key(name, false);
}

void XSession::button(int n, bool down) {
    XTestFakeButtonEvent(dpy_, n, down, CurrentTime);
    XFlush(dpy_);
}

// Both events are queued before a single flush, so the press and release reach the server
// together.
void XSession::click(int n) {
    XTestFakeButtonEvent(dpy_, n, True, CurrentTime);
    XTestFakeButtonEvent(dpy_, n, False, CurrentTime);
    XFlush(dpy_);
}

void XSession::move_by(int dx, int dy) {
    XTestFakeRelativeMotionEvent(dpy_, dx, dy, CurrentTime);
    XFlush(dpy_);
}

void XSession::move_to(int x, int y) {
    XTestFakeMotionEvent(dpy_, 0, x, y, CurrentTime);
    XFlush(dpy_);
}

// -1 when the property is missing or is not one 32-bit item; Xlib hands 32-bit items back as
// longs.
static long cardinal_property(Display* dpy, Window w, const char* name) {
    Atom atom = XInternAtom(dpy, name, False);
    Atom type;
    int format;
    unsigned long n = 0, left = 0;
    unsigned char* data = nullptr;
    long value = -1;
    if (XGetWindowProperty(dpy, w, atom, 0, 1, False, XA_CARDINAL, &type, &format, &n, &left, &data) == Success &&
        n == 1 && format == 32)
        value = *(long*)data;
    if (data) XFree(data);
    return value;
}

// The window manager puts WM_STATE on the windows it manages; any item at all counts.
static bool managed(Display* dpy, Window w) {
    Atom state = XInternAtom(dpy, "WM_STATE", False);
    Atom type = 0;
    int format;
    unsigned long n = 0, left = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(dpy, w, state, 0, 2, False, AnyPropertyType, &type, &format, &n, &left, &data);
    if (data) XFree(data);
    return n > 0;
}

// The process's window that the window manager manages and shows.
static Window find_pid(Display* dpy, Window w, pid_t pid) {
    // Depth-first from `w`: a match needs the pid, WM_STATE and a viewable map state, so unmanaged
    // or unmapped windows of the process are passed over.
    if (cardinal_property(dpy, w, "_NET_WM_PID") == pid && managed(dpy, w)) {
        XWindowAttributes a;
        if (XGetWindowAttributes(dpy, w, &a) && a.map_state == IsViewable) return w;
    }
    Window root, parent, *children = nullptr;
    unsigned n = 0;
    Window found = 0;
    if (XQueryTree(dpy, w, &root, &parent, &children, &n)) {
        // The walk stops at the first match.
        for (unsigned i = 0; i < n && !found; i++) found = find_pid(dpy, children[i], pid);
        if (children) XFree(children);
    }
    return found;
}

// The whole tree is searched again on each poll, until a match appears or `seconds` pass.
bool AppWindow::find(pid_t pid, double seconds) {
    return wait_until(
        [&] {
            win_ = find_pid(x_.dpy(), DefaultRootWindow(x_.dpy()), pid);
            return win_ != 0;
        },
        seconds);
}

bool AppWindow::size(int* w, int* h) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(x_.dpy(), win_, &a)) return false;
    *w = a.width;
    *h = a.height;
    return true;
}

std::string AppWindow::title() {
    Atom utf8 = XInternAtom(x_.dpy(), "UTF8_STRING", False);
    Atom name = XInternAtom(x_.dpy(), "_NET_WM_NAME", False);
    Atom type;
    int format;
    unsigned long n = 0, left = 0;
    unsigned char* data = nullptr;
    std::string t;
    // Empty when the property is missing; with 8-bit UTF-8 data, n is the length in bytes.
    if (XGetWindowProperty(x_.dpy(), win_, name, 0, 256, False, utf8, &type, &format, &n, &left, &data) == Success &&
        data)
        t.assign((const char*)data, n);
    if (data) XFree(data);
    return t;
}

Image AppWindow::grab(int x, int y, int w, int h) {
    Image img;
    XImage* xi = XGetImage(x_.dpy(), win_, x, y, w, h, AllPlanes, ZPixmap);
    if (!xi) return img;
    img.w = w;
    img.h = h;
    img.px.resize((size_t)w * h);
    // Fast path for 32-bit pixels laid out as 0xRRGGBB; any other layout goes pixel by pixel
    // through XGetPixel. Both paths drop the top byte.
    bool direct = xi->bits_per_pixel == 32 && xi->red_mask == 0xFF0000 && xi->blue_mask == 0xFF;
    for (int r = 0; r < h; r++) {
        if (direct) {
            const uint32_t* row = (const uint32_t*)(xi->data + (size_t)r * xi->bytes_per_line);
            for (int c = 0; c < w; c++) img.px[(size_t)r * w + c] = row[c] & 0xFFFFFF;
        } else {
            for (int c = 0; c < w; c++) img.px[(size_t)r * w + c] = XGetPixel(xi, c, r) & 0xFFFFFF;
        }
    }
    XDestroyImage(xi);
    return img;
}

Image AppWindow::grab_all() {
    int w, h;
    if (!size(&w, &h)) return Image{};
    return grab(0, 0, w, h);
}

double AppWindow::scale() {
    int w, h;
    if (!size(&w, &h)) return 1;
    // E.g. a 1000x800 window gives min(1.5625, 1.667) = 1.5625.
    return std::min(w / 640.0, h / 480.0);
}

Image AppWindow::picture_region(int x, int y, int w, int h) {
    int ww, wh;
    if (!size(&ww, &wh)) return Image{};
    double s = std::min(ww / 640.0, wh / 480.0);
    // The picture is centred in the spare space: at 1000x800 it is drawn 1000x750, so ox = 0 and
    // oy = 25.
    double ox = (ww - 640 * s) / 2, oy = (wh - 480 * s) / 2;
    int gx = (int)std::floor(ox + x * s), gy = (int)std::floor(oy + y * s);
    // One extra pixel covers the rounding of the region's edges; the lines below clip the grab to
    // the window.
    int gw = (int)std::ceil(w * s) + 1, gh = (int)std::ceil(h * s) + 1;
    gw = std::min(gw, ww - gx);
    gh = std::min(gh, wh - gy);
    Image whole = grab(gx, gy, gw, gh);
    Image img;
    if (whole.px.empty()) return img;
    img.w = w;
    img.h = h;
    img.px.resize((size_t)w * h);
    for (int r = 0; r < h; r++)
        for (int c = 0; c < w; c++) {
            // Each picture pixel is read at its centre. At scale 1.5625 with oy = 25, picture
            // pixel (0, 0) maps to window (0.78, 25.78), i.e. (0, 25), which is (0, 0) in the
            // grab. The clamp keeps every index inside the grab.
            int sx = std::clamp((int)(ox + (x + c + 0.5) * s) - gx, 0, whole.w - 1);
            int sy = std::clamp((int)(oy + (y + r + 0.5) * s) - gy, 0, whole.h - 1);
            img.px[(size_t)r * w + c] = whole.at(sx, sy);
        }
    return img;
}

Image AppWindow::picture() { return picture_region(0, 0, 640, 480); }

}  // namespace xw
