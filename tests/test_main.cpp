// Every test process runs in a directory of its own, so tests that write
// files in the current directory never meet when CTest runs them side by side.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

// After a failing run in a random order, the line that repeats that order.
class ShuffleSeedNote : public ::testing::EmptyTestEventListener {
    void OnTestIterationEnd(const ::testing::UnitTest& unit, int) override {
        if (GTEST_FLAG_GET(shuffle) && unit.Failed())
            std::printf("The tests ran in a random order: repeat it with --gtest_shuffle --gtest_random_seed=%d\n",
                        unit.random_seed());
    }
};

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    fs::path dir = fs::current_path() / ("run-" + std::to_string(getpid()));
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    fs::current_path(dir);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ShuffleSeedNote);
    int result = RUN_ALL_TESTS();
    fs::current_path(dir.parent_path());
    if (result == 0) fs::remove_all(dir, ec);
    return result;
}
