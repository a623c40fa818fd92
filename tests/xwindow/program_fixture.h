// The program in its window on a private X server, driven like a user
// would: keys and pointer through XTest, screens recognised by comparing the
// window's pixels with the headless runner's pictures of the same screens.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "xwindow/screen.h"
#include "xwindow/xsession.h"

namespace xw {

// The program under test: XWINDOW_PROGRAM, else the one built beside.
std::string program_path();

class ProgramRun {
public:
    // Empty, or why it could not start (`skip` is set when the X server
    // itself could not be had).
    std::string start(int screen_w, int screen_h, const std::vector<std::string>& env, bool* skip);
    XSession x;
    Child program;
    std::unique_ptr<AppWindow> win;

    // The headless runner's pictures of the screens on the way to a round.
    const Reference& ref(const std::string& name);
    double likeness(const std::string& ref_name, int x, int y, int w, int h);
    bool wait_screen(const std::string& ref_name, int x, int y, int w, int h, double seconds, double at_least = 0.97);

    bool captured();
    bool pointer(int* px, int* py);
    // Moves the drawn pointer onto (tx, ty) within tol, by relative motion
    // corrected from what is drawn. False when it cannot.
    bool steer(int tx, int ty, int tol = 1);
    // The drawn pointer's move for one relative motion, once it has been
    // still for `still` seconds (it may travel over several frames).
    bool pointer_move(int dx, int dy, int* moved_x, int* moved_y, double still = 0.5);
    bool click_at(int x, int y);

    // Title screen to the working screen; then to the wait before a
    // practice round ("Press mouse [L] to prep...").
    std::string to_working_screen();
    std::string to_practice_round(bool from_title = true);
    std::string log();

private:
    std::map<std::string, Reference> refs_;
    std::string refs_error_;
    bool refs_made_ = false;
    double gain_x_ = 1, gain_y_ = 1;
};

}  // namespace xw
