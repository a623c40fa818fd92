// A report test: its own working folder (/tmp/SUITE_XXXXXX) and a machine as
// at start, with the clock hidden and the reports in code page 437, then the
// test's own prepare_report(); after it, no script step may have failed.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "frame/platform/host_testing.h"
#include "state/city_set.h"
#include "state/overlays.h"
#include "state/selection.h"
#include "ui/input_waits.h"
#include "../support/files.h"
#include "../support/machine_setup.h"

// The text with each line ending in CR LF, as the reports write it.
inline std::string crlf(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

class ReportTest : public MachineTest {
protected:
    // the test's own set-up, after the reports' defaults
    virtual void prepare_report() {}
    void SetUp() override {
        folder_.enter();
        if (!HasFatalFailure()) MachineTest::SetUp();
    }
    void prepare() override {
        overlays.clock_shown = 0;
        prepare_report();
    }
    void finish() override {
        city_set.plain_text_mode = 0;
        forget_home_end();
        folder_.leave();
    }
    WorkFolder folder_{pattern().c_str()};

private:
    static std::string pattern() {
        std::string suite = ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name();
        for (char& c : suite)
            if (c == '/') c = '_';
        return "/tmp/" + suite + "_XXXXXX";
    }
};
