// When a resting host must wake the program: the first microsecond at which
// what it reads of the time (to the tick, or hours and minutes) is new.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "frame/platform/host_internal.h"

namespace {

constexpr long long MINUTE_US = 60000000LL, DAY_US = 86400000000LL;

bool same_time(const DosTime& a, const DosTime& b) {
    return a.hour == b.hour && a.minute == b.minute && a.second == b.second && a.hundredths == b.hundredths;
}
bool same_minute(const DosTime& a, const DosTime& b) { return a.hour == b.hour && a.minute == b.minute; }

// Times of day to try: around minute and hour boundaries, the start of the
// day, the last minute before midnight, and spread at random.
std::vector<long long> sample_times() {
    std::vector<long long> at = {0, 1, 54924, 54925, MINUTE_US - 1, MINUTE_US, 59 * MINUTE_US + 59999999,
                                 12 * 60 * MINUTE_US, DAY_US - MINUTE_US - 1, DAY_US - MINUTE_US + 5};
    std::mt19937_64 random(7);
    for (int i = 0; i < 3000; i++) at.push_back((long long)(random() % (DAY_US - MINUTE_US)));
    for (int m = 0; m < 1440; m += 37)
        for (long long d : {-60000LL, -1LL, 0LL, 1LL, 60000LL}) at.push_back(std::max(0LL, m * MINUTE_US + d));
    return at;
}

TEST(ClockWakes, NextTickIsTheFirstMicrosecondWithANewReading) {
    for (long long us : sample_times()) {
        long long next = next_tick_us(us);
        ASSERT_GT(next, us) << us;
        ASSERT_LE(next - us, 55000) << us;
        EXPECT_TRUE(same_time(dos_time_at(next - 1), dos_time_at(us))) << us;
        EXPECT_FALSE(same_time(dos_time_at(next), dos_time_at(us))) << us;
    }
}

TEST(ClockWakes, NextMinuteIsTheFirstMicrosecondWithANewMinute) {
    for (long long us : sample_times()) {
        if (us >= DAY_US - MINUTE_US) continue;   // no later minute the same day
        long long next = next_minute_change_us(us);
        ASSERT_GT(next, us) << us;
        ASSERT_LE(next - us, MINUTE_US + 55000) << us;
        EXPECT_TRUE(same_minute(dos_time_at(next - 1), dos_time_at(us))) << us;
        EXPECT_FALSE(same_minute(dos_time_at(next), dos_time_at(us))) << us;
    }
}

}  // namespace
