// Scripts for the headless runner, from inside a test.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "frame/platform/dos.h"
#include "frame/platform/host_testing.h"

// Loads the script; one the runner cannot read fails the test.
inline void run_script(const std::string& text) { ASSERT_EQ(headless_load_script(text.c_str()), 0) << text; }

// Lets the rest of the script run, looking for a key until it has.
inline void finish_script() {
    while (headless_pending()) kbd_hit();
}
