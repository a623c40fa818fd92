// Whole files read and written, and a test's own working folder.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// The whole file; "" when it cannot be read.
inline std::string slurp(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Replaces the file with bytes.
inline void write_file(const std::string& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << bytes;
}

// A fresh folder made from a mkdtemp pattern ("/tmp/NAME_XXXXXX"): the
// working folder from enter() to leave(), which removes it with all in it.
class WorkFolder {
public:
    explicit WorkFolder(const char* pattern) { std::snprintf(dir_, sizeof dir_, "%s", pattern); }
    void enter() {
        ASSERT_NE(getcwd(home_, sizeof home_), nullptr);
        ASSERT_NE(mkdtemp(dir_), nullptr);
        ASSERT_EQ(chdir(dir_), 0);
    }
    void leave() {
        EXPECT_EQ(chdir(home_), 0);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        EXPECT_FALSE(ec) << dir_;
    }
    const char* path() const { return dir_; }

private:
    char dir_[256] = "";
    char home_[4096] = "";
};
