// The headless runner's script language: a line of text to the steps the
// runner plays (host_script.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frame/platform/key_names.h"

namespace script {

enum Op {
    OP_WAIT, OP_KEY_DOWN, OP_KEY_UP, OP_MOUSE, OP_MOVE, OP_BUTTON_DOWN, OP_BUTTON_UP, OP_SNAP,
    OP_EXPECT_PIXEL, OP_EXPECT_PALETTE, OP_EXPECT_TEXT, OP_EXPECT_MODE, OP_EXPECT_FILE,
    OP_EXPECT_NOFILE, OP_MARK, OP_EXPECT_SAME, OP_QUIT, OP_STALL, OP_CLOCK, OP_JUMP, OP_START, OP_KEYCODE,
};

struct Step {
    Op op;
    int line;
    long long us;    // OP_WAIT, OP_JUMP, OP_STALL; OP_START: the time of day
    KeySpec key;
    int a, b, c, d;  // coordinates, colours, button; OP_START: the date, the step
    double dx, dy;   // OP_MOVE, in mickeys
    std::string text;
};

// Parses one line into steps; false when malformed.
bool parse_line(const std::string& raw, int line, std::vector<Step>& out);
// A jitter clock's seed as a script or SHORTWAY_CLOCK gives it.
bool parse_seed(const std::string& s, uint64_t* seed);
std::string trim(const std::string& s);
// Code page 437 text as UTF-8, for messages.
std::string printable(const std::string& cp437);

}  // namespace script
