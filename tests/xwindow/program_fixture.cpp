/*
 * Drives the program in its window through one ProgramRun: start brings up a private X server,
 * launches the program on it and waits until its window has taken the pointer, and later calls
 * read the window's pixels and send XTest input. Screens are recognised by likeness to reference
 * pictures that ref makes once, by running the program headless on REFERENCE_SCRIPT, so the first
 * screen check pays for that run. The drawn pointer is found in the picture and steered by short
 * relative moves, and to_working_screen and to_practice_round chain these checks and clicks in the
 * order the script takes.
 */
#include "xwindow/program_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace xw {

// A set but empty XWINDOW_PROGRAM counts as unset.
std::string program_path() {
    const char* p = std::getenv("XWINDOW_PROGRAM");
    return p && *p ? p : SHORTWAY_PROGRAM;
}

// The way to a practice round, as the headless runner sees it.
static const char* const REFERENCE_SCRIPT = R"(wait 1.5
snap title.png
key Enter
wait 8
mouse 300 300
wait 2t
snap work.png
key c
wait 0.3
snap work_c_off.png
key c
wait 0.3
key o
wait 2
snap menu.png
click 320 131
wait 2
snap mode.png
click 239 240
wait 2
snap prep.png
click 320 250
wait 3
snap meter.png
key Space
wait 5
snap ready.png
down left
wait 0.5
up left
wait 1t
snap round_start.png
wait 12
snap timeout.png
)";

// skip is true only when the X server could not start; every other failure returns a reason with
// skip false. The caller's env entries come after the defaults.
std::string ProgramRun::start(int screen_w, int screen_h, const std::vector<std::string>& env, bool* skip) {
    *skip = false;
    std::string why = x.start(screen_w, screen_h);
    if (!why.empty()) {
        *skip = true;
        return why;
    }
    std::vector<std::string> e = {"DISPLAY=" + x.display_name(), "WAYLAND_DISPLAY", "SHORTWAY_SCRIPT",
                                  "SDL_AUDIODRIVER=dummy"};
    e.insert(e.end(), env.begin(), env.end());
    if (!program.start({program_path()}, e, "", "program.log", 600)) return "cannot start " + program_path();
    win = std::make_unique<AppWindow>(x);
    if (!win->find(program.pid(), 60)) return "no window of the program within 60 s\n" + log();
    // SDL may replace its first window by one for its renderer: look again
    if (!wait_until([&] { return win->find(program.pid(), 0) && captured(); }, 30))
    {
        // The failure report gives the window's id, size and WM_NAME beside its title, then the
        // program's log.
        int w = 0, h = 0;
        win->size(&w, &h);
        char* name = nullptr;
        XFetchName(x.dpy(), win->id(), &name);
        std::string n = name ? name : "";
        if (name) XFree(name);
        char buf[200];
        std::snprintf(buf, sizeof buf, " window 0x%lx %dx%d WM_NAME '%s'", win->id(), w, h, n.c_str());
        return "the window did not take the pointer (title \"" + win->title() + "\")" + buf + "\n" + log();
    }
    return "";
}

std::string ProgramRun::log() {
    std::ifstream f("program.log");
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

const Reference& ProgramRun::ref(const std::string& name) {
    // refs_made_ is set before the run, so a failed run or a missing picture is never retried and
    // every later call returns the empty reference.
    if (!refs_made_) {
        refs_made_ = true;
        std::filesystem::create_directories("refs");
        std::string dir = std::filesystem::absolute("refs").string();
        std::ofstream(dir + "/refs.sws") << REFERENCE_SCRIPT;
        refs_error_ = run_script(program_path(), "refs.sws", dir);
        // Loading stops at the first picture that fails, and its name goes into refs_error_.
        for (const char* n : {"title", "work", "work_c_off", "menu", "mode", "prep", "meter", "ready", "round_start", "timeout"})
            if (refs_error_.empty() && !refs_[n].load(dir + "/" + n + ".png"))
                refs_error_ = std::string("no reference picture ") + n;
    }
    // Unknown names and a failed run share one empty Reference, whose empty pixels callers test
    // for.
    static const Reference none;
    auto it = refs_.find(name);
    return refs_error_.empty() && it != refs_.end() ? it->second : none;
}

double ProgramRun::likeness(const std::string& ref_name, int x0, int y0, int w, int h) {
    const Reference& r = ref(ref_name);
    // Without a reference the likeness is 0, so any wait on it times out.
    if (r.rgb.px.empty()) return 0;
    return xw::likeness(win->picture_region(x0, y0, w, h), x0, y0, r);
}

bool ProgramRun::wait_screen(const std::string& ref_name, int x0, int y0, int w, int h, double seconds,
                             double at_least) {
    double seen = 0;
    if (wait_until([&] { return (seen = likeness(ref_name, x0, y0, w, h)) >= at_least; }, seconds)) return true;
    std::string shot = "failed-" + ref_name + ".png";
    // On timeout the whole window is saved as failed-<name>.png in the current directory, and the
    // last likeness seen is printed.
    save_png(win->grab_all(), shot);
    std::fprintf(stderr, "not the %s screen: %.3f of the region (%d,%d %dx%d) alike; the window is in %s\n",
                 ref_name.c_str(), seen, x0, y0, w, h, shot.c_str());
    return false;
}

// The window counts as having the pointer once its title mentions Ctrl-F10.
bool ProgramRun::captured() { return win->title().find("Ctrl-F10") != std::string::npos; }

bool ProgramRun::pointer(int* px, int* py) { return find_pointer(win->picture(), px, py); }

// The pointer must first be visible, then is given 3 s to leave its place, then must stay put for
// `still` seconds within 10 s. If it never moves the result is 0,0 and still true; false only when
// no pointer is found at first.
bool ProgramRun::pointer_move(int dx, int dy, int* mx, int* my, double still) {
    int x0, y0;
    if (!wait_until([&] { return pointer(&x0, &y0); }, 3)) return false;
    x.move_by(dx, dy);
    int x1 = x0, y1 = y0;
    wait_until([&] { return pointer(&x1, &y1) && (x1 != x0 || y1 != y0); }, 3);
    int px = x1, py = y1;
    auto still_since = Clock::now();
    wait_until(
        [&] {
            int qx, qy;
            if (pointer(&qx, &qy) && (qx != px || qy != py)) {
                px = qx;
                py = qy;
                still_since = Clock::now();
            }
            return seconds_since(still_since) >= still;
        },
        10);
    *mx = px - x0;
    *my = py - y0;
    return true;
}

// The pointer's speed may change on the way (the Home/End chooser moves it
// faster, and stops it at its edges): steps are kept short, and the gain is
// learnt again from every step that was not stopped.
bool ProgramRun::steer(int tx, int ty, int tol) {
    // Each step aims at the error divided by the learnt gain, clamped to 24. Example: gain 1,
    // pointer at x 250, target 300: the step is 24; if the pointer moves 48, that is at least half
    // of 50, so gain_x_ becomes 2, and the error left, 2, is within a tolerance of 2.
    constexpr int LONGEST_STEP = 24;
    for (int i = 0; i < 80; i++) {
        int px, py;
        // a picture read while the window is being updated may lack it
        if (!wait_until([&] { return pointer(&px, &py); }, 3)) return false;
        int ex = tx - px, ey = ty - py;
        if (std::abs(ex) <= tol && std::abs(ey) <= tol) return true;
        int sx = std::clamp((int)std::lround(ex / gain_x_), -LONGEST_STEP, LONGEST_STEP);
        int sy = std::clamp((int)std::lround(ey / gain_y_), -LONGEST_STEP, LONGEST_STEP);
        // A step that rounds to zero becomes one pixel, so a high gain cannot stall the pointer
        // short of the target.
        if (sx == 0 && ex) sx = ex > 0 ? 1 : -1;
        if (sy == 0 && ey) sy = ey > 0 ? 1 : -1;
        int mx, my;
        if (!pointer_move(sx, sy, &mx, &my)) return false;
        // a step that fell short of its aim may have met an edge: learn only
        // from those that went where the gain said or beyond
        if (std::abs(sx) >= 4 && mx * sx > 0 && std::abs(mx) >= std::abs(ex) / 2)
            gain_x_ = (double)mx / sx;
        if (std::abs(sy) >= 4 && my * sy > 0 && std::abs(my) >= std::abs(ey) / 2)
            gain_y_ = (double)my / sy;
    }
    return false;
}

bool ProgramRun::click_at(int tx, int ty) {
    if (!steer(tx, ty, 2)) return false;
    x.button(1, true);
    x.button(1, false);
    return true;
}

std::string ProgramRun::to_working_screen() {
    if (ref("work").rgb.px.empty()) return "reference pictures: " + refs_error_;
    if (!wait_screen("title", 0, 400, 640, 30, 60)) return "no title screen\n" + log();
    // the title may not listen yet when it is first shown
    for (int i = 0; i < 10 && likeness("title", 0, 400, 640, 30) >= 0.97; i++) {
        x.tap("Return");
        wait_until([&] { return likeness("title", 0, 400, 640, 30) < 0.97; }, 3);
    }
    if (!wait_screen("work", 0, 66, 640, 34, 60)) return "the working screen did not come\n" + log();
    return "";
}

// Each step waits for a reference screen before acting, and the first that fails is named in the
// result; with from_title false the run must already be on the working screen.
std::string ProgramRun::to_practice_round(bool from_title) {
    std::string why = from_title ? to_working_screen() : "";
    if (!why.empty()) return why;
    x.tap("o");
    if (!wait_screen("menu", 150, 110, 340, 45, 30)) return "no Olympics menu";
    if (!click_at(320, 131)) return "cannot point at Practice";
    if (!wait_screen("mode", 160, 205, 320, 60, 30)) return "no target mode dialog";
    if (!click_at(239, 240)) return "cannot point at Name";
    if (!wait_screen("prep", 160, 180, 320, 80, 30)) return "no prep instructions";
    if (!click_at(320, 250)) return "cannot click the instructions away";
    if (!wait_screen("meter", 0, 464, 180, 16, 30)) return "no accuracy meter";
    x.tap("space");
    if (!wait_screen("ready", 184, 464, 200, 16, 30)) return "no prompt to prep the round";
    return "";
}

}  // namespace xw
