// Recognising the program's screens in the window: reference pictures drawn
// by the headless runner, region likeness, and the drawn pointer.
#pragma once
#include <string>
#include <vector>

#include "xwindow/xsession.h"

namespace xw {

// A snapshot of the headless runner as 640x480 RGB (a text screen, 400
// lines high, sits 40 lines down as in the window).
struct Reference {
    Image rgb;
    bool load(const std::string& png);
};

// Writes an image as an RGB PNG (what the window showed when a test failed).
bool save_png(const Image& img, const std::string& path);

// Runs `program` headless on `script` in `dir`; empty, or what went wrong.
std::string run_script(const std::string& program, const std::string& script, const std::string& dir);

// The share of pixels of a picture region (picture coordinates) that equal
// the reference's; `region` was taken at (x, y).
double likeness(const Image& region, int x, int y, const Reference& ref);

// Where the program's arrow pointer is drawn in a 640x480 picture: its hot
// spot, or false when it is not there.
bool find_pointer(const Image& picture, int* x, int* y);

// The bounding box of the pixels that are not black.
struct Box {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    int w() const { return x1 - x0 + 1; }
    int h() const { return y1 - y0 + 1; }
};
Box lit_box(const Image& img);

}  // namespace xw
