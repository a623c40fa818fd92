// Screenshots (F12) and the runner's snapshots: a file is whole or not
// there, and a screenshot never touches what already has its name.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "frame/platform/host_testing.h"
#include "frame/platform/vga.h"
#include "frame/platform/vga_render.h"
#include "../support/file_size_limit.h"
#include "../support/files.h"

namespace {

class Screenshot : public ::testing::Test {
protected:
    void SetUp() override {
        alarm(60);
        folder_.enter();
        if (HasFatalFailure()) return;
        platform_reset();
        ASSERT_NE(vga_set_mode(VGA_MODE_VGA640), 0);
    }
    void TearDown() override {
        folder_.leave();
        alarm(0);
    }
    // The folder's names, sorted.
    std::string names() {
        std::string all;
        std::set<std::string> sorted;
        for (const auto& e : std::filesystem::directory_iterator("."))
            sorted.insert(e.path().filename().string());
        for (const auto& n : sorted) all += n + " ";
        return all;
    }
    WorkFolder folder_{"/tmp/shortway_shots_XXXXXX"};
};

TEST_F(Screenshot, TakesTheFirstFreeNameAndLeavesTheOthersAlone) {
    std::ofstream("shot.png") << "mine";
    ASSERT_EQ(symlink("nowhere", "shot-2.png"), 0);
    ASSERT_EQ(mkfifo("shot-3.png", 0644), 0);
    testing::internal::CaptureStderr();
    EXPECT_EQ(vga_save_screenshot("shot"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "shortway: screenshot written to shot-4.png\n");
    EXPECT_EQ(slurp("shot.png"), "mine");
    EXPECT_FALSE(std::filesystem::exists("nowhere"));
    EXPECT_EQ(slurp("shot-4.png").substr(0, 4), "\x89PNG");
}

// A disk that fills up: said so, and no cut-short file left.
TEST_F(Screenshot, FullDiskLeavesNoFile) {
    {
        // a picture takes more, the captured message less
        FileSizeLimit full(80);
        testing::internal::CaptureStderr();
        EXPECT_EQ(vga_save_screenshot("shot"), -1);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "shortway: cannot write the screenshot shot.png (disk full); no file kept\n");
        uint8_t picture[VGA_WIDTH * VGA_HEIGHT] = {};
        EXPECT_EQ(vga_write_png("snap.png", picture, VGA_WIDTH, VGA_HEIGHT, vga_palette()), -1);
    }
    EXPECT_EQ(names(), "");
}

// What is not a plain file is refused at once, and left as it was.
TEST_F(Screenshot, SnapshotIntoAPipeOrFolderIsRefused) {
    ASSERT_EQ(mkfifo("pipe.png", 0644), 0);
    ASSERT_EQ(mkdir("folder.png", 0755), 0);
    uint8_t picture[VGA_WIDTH * VGA_HEIGHT] = {};
    EXPECT_EQ(vga_write_png("pipe.png", picture, VGA_WIDTH, VGA_HEIGHT, vga_palette()), -1);
    EXPECT_EQ(vga_write_png("folder.png", picture, VGA_WIDTH, VGA_HEIGHT, vga_palette()), -1);
    EXPECT_EQ(names(), "folder.png pipe.png ");
}

}  // namespace
