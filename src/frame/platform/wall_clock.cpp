// The computer's own clock and calendar, for the hosts that run in real time.
#include <chrono>
#include <ctime>

#include "frame/platform/host_internal.h"

// Seconds since local midnight, scaled to microseconds, plus the sub-second part. For example,
// 13:02:05.25 gives ((13*60+2)*60+5)*1000000+250000 = 46925250000.
long long wall_time_of_day_us() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm = *std::localtime(&t);
    // tm holds only whole seconds, so the fraction is taken from the epoch count modulo one
    // million.
    long long us = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000;
    return ((tm.tm_hour * 60LL + tm.tm_min) * 60 + tm.tm_sec) * 1000000 + us;
}

// Month is 1..12 and day_of_week is tm_wday, where 0 is Sunday.
void wall_date(int* year, int* month, int* day, int* day_of_week) {
    std::time_t t = std::time(nullptr);
    std::tm tm = *std::localtime(&t);
    *year = tm.tm_year + 1900;
    *month = tm.tm_mon + 1;
    *day = tm.tm_mday;
    *day_of_week = tm.tm_wday;
}
