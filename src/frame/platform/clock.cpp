// DOS time and date and the BIOS tick count, from the host's clock.
#include "frame/platform/dos.h"
#include "frame/platform/host.h"

namespace {
constexpr long long TICKS_PER_DAY = 0x1800B0;   // as the BIOS counts them
int last_day_seen = -1;
}

static long long ticks_now() {
    constexpr long long DAY_US = 86400000000LL;
    long long us = host_time_of_day_us();
    if (us < 0) us = 0;
    if (us >= DAY_US) return TICKS_PER_DAY - 1;
    // a day's microseconds times the ticks of a day stay below 2^63
    long long ticks = us * TICKS_PER_DAY / DAY_US;
    return ticks >= TICKS_PER_DAY ? TICKS_PER_DAY - 1 : ticks;
}

void dos_get_time(DosTime* t) {
    host_idle();
    long long ticks = ticks_now();
    // DOS derives the time from the tick count, so hundredths change once per tick
    long long centis = ticks * 8640000LL / TICKS_PER_DAY;
    t->hour = (int)(centis / 360000);
    t->minute = (int)(centis / 6000 % 60);
    t->second = (int)(centis / 100 % 60);
    t->hundredths = (int)(centis % 100);
}

void dos_get_date(DosDate* d) {
    host_poll();
    host_date(&d->year, &d->month, &d->day, &d->day_of_week);
}

long bios_ticks(int* midnight) {
    host_idle();
    int year, month, day, dow;
    host_date(&year, &month, &day, &dow);
    int day_number = year * 400 + month * 32 + day;
    if (midnight) *midnight = last_day_seen >= 0 && day_number != last_day_seen;
    last_day_seen = day_number;
    return (long)ticks_now();
}

long long clock_us() {
    host_idle();
    return host_monotonic_us();
}

long long program_stopped_us() { return host_stopped_us(); }
