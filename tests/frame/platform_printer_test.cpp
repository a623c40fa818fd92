// The printer: ready or not, and jobs delivered to a file or a command.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "frame/platform/dos.h"
#include "frame/platform/host_testing.h"
#include "../support/files.h"

namespace {

void print(const std::string& bytes) {
    for (char c : bytes) printer_write((uint8_t)c);
    printer_end_job();
}

class Printer : public ::testing::Test {
protected:
    void SetUp() override { platform_reset(); }
    void TearDown() override { unsetenv("SHORTWAY_PRINTER"); }
};

TEST_F(Printer, FileTargetAppendsJobsInOrder) {
    std::remove("printer_out.txt");
    setenv("SHORTWAY_PRINTER", "file:printer_out.txt", 1);
    EXPECT_EQ(printer_status(), 0x90);
    print("first\r\n");
    print(std::string("second\r\n\f\0\xE4", 11));
    EXPECT_EQ(slurp("printer_out.txt"), std::string("first\r\nsecond\r\n\f\0\xE4", 18));
    std::remove("printer_out.txt");
}

TEST_F(Printer, CommandRunsWithoutAShell) {
    const char* odd = "printer_$(id);y";
    std::remove(odd);
    setenv("SHORTWAY_PRINTER", "tee printer_$(id);y", 1);
    EXPECT_EQ(printer_status(), 0x90);
    print("job\f");
    // the words reach tee as they are: the file name is taken literally
    EXPECT_EQ(slurp(odd), "job\f");
    std::remove(odd);
}

TEST_F(Printer, MissingCommandIsNotReady) {
    setenv("SHORTWAY_PRINTER", "no-such-printer-command-here", 1);
    EXPECT_NE(printer_status(), 0x90);
    std::string path = getenv("PATH") ? getenv("PATH") : "";
    unsetenv("SHORTWAY_PRINTER");
    setenv("PATH", "/nonexistent", 1);
    EXPECT_NE(printer_status(), 0x90);   // no lp either
    setenv("PATH", path.c_str(), 1);
}

}  // namespace
