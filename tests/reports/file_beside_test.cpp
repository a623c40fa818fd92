// Files replaced through a temporary beside them: the temporaries a killed
// run leaves are removed at the next start, and nothing else is.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "reports/file_beside.h"
#include "../support/files.h"

namespace {

// Each test runs inside its own work folder. The alarm ends a hung test after 60 seconds.
class FileBeside : public ::testing::Test {
protected:
    void SetUp() override {
        alarm(60);
        folder_.enter();
    }
    void TearDown() override {
        folder_.leave();
        alarm(0);
    }
    // Only file names are collected, so the comparison ignores order and paths.
    static std::set<std::string> names(const char* folder) {
        std::set<std::string> all;
        for (const auto& e : std::filesystem::directory_iterator(folder)) all.insert(e.path().filename().string());
        return all;
    }
    WorkFolder folder_{"/tmp/shortway_beside_XXXXXX"};
};

// A run killed while it wrote: its temporary stays until the next start.
std::string killed_while_writing(const char* path) {
    // The child's temporary name comes back through the pipe, because the child dies before it
    // could report it any other way.
    int fds[2];
    if (pipe(fds) != 0) return "";
    pid_t pid = fork();
    if (pid == 0) {
        std::string temp;
        int fd = create_beside(path, temp);
        if (fd >= 0 && write(fds[1], temp.c_str(), temp.size()) < 0) _exit(1);
        // SIGKILL allows no cleanup, so the temporary stays behind the way it would after a killed
        // run.
        raise(SIGKILL);
    }
    // Closing the write end here makes the read see end of file if the child wrote nothing; that
    // case returns "".
    close(fds[1]);
    char name[256] = {};
    ssize_t n = read(fds[0], name, sizeof name - 1);
    close(fds[0]);
    int status;
    waitpid(pid, &status, 0);
    return n > 0 ? std::string(name, (size_t)n) : "";
}

TEST_F(FileBeside, StaleTemporariesAreRemovedAndNothingElse) {
    ASSERT_EQ(mkdir("maps", 0755), 0);
    std::string killed = killed_while_writing("default.t10");
    std::string killed_air = killed_while_writing("maps/AddisAba.AIR");
    ASSERT_FALSE(killed.empty());
    ASSERT_TRUE(std::filesystem::exists(killed));
    // Each kept name, and the folder below, differs in one way from the shape of
    // SEAPORT.t10.zzzzzz, which is removed.
    const char* kept[] = {"default.t10", "default.t10.Ab12C", "default.t10.Ab12Cd7", "notes.txt.Ab12Cd",
                          "default.t10.Ab_2Cd", "AddisAba.air.q1w2e3", ".t10.abcdef"};
    for (const char* name : kept) std::ofstream(name) << "keep";
    ASSERT_EQ(mkdir("folder.t10.abcdef", 0755), 0);
    std::ofstream("SEAPORT.t10.zzzzzz") << "stale";
    // one being written now, by this run
    std::string temp;
    int fd = create_beside("busy.t10", temp);
    ASSERT_GE(fd, 0);

    // Two in this folder: the killed default.t10 temporary and SEAPORT's. One in maps: the killed
    // .AIR temporary. The busy temporary belongs to this run and stays.
    EXPECT_EQ(remove_stale_beside(""), 2);
    EXPECT_EQ(remove_stale_beside("maps/"), 1);
    std::set<std::string> expected(std::begin(kept), std::end(kept));
    expected.insert({"maps", "folder.t10.abcdef", temp});
    EXPECT_EQ(names("."), expected);
    EXPECT_TRUE(names("maps").empty());
    // The write's success is passed in; once the file is replaced, the temporary is gone.
    EXPECT_TRUE(replace_beside(fd, write(fd, "new", 3) == 3, temp, "busy.t10"));
    EXPECT_FALSE(std::filesystem::exists(temp));
}

}  // namespace
