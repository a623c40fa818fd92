// DOS time and date and the BIOS tick count, from the host's clock.
#include "frame/platform/dos.h"
#include "frame/platform/host.h"
#include "frame/platform/host_internal.h"

namespace {
constexpr long long TICKS_PER_DAY = 0x1800B0;   // as the BIOS counts them
int last_day_seen = -1;
}

namespace {

constexpr long long DAY_US = 86400000000LL;

long long ticks_at(long long us) {
    if (us < 0) us = 0;
    if (us >= DAY_US) return TICKS_PER_DAY - 1;
    // a day's microseconds times the ticks of a day stay below 2^63
    long long ticks = us * TICKS_PER_DAY / DAY_US;
    return ticks >= TICKS_PER_DAY ? TICKS_PER_DAY - 1 : ticks;
}

// The first microsecond of a tick.
long long tick_start_us(long long tick) { return (tick * DAY_US + TICKS_PER_DAY - 1) / TICKS_PER_DAY; }

// DOS derives the time from the tick count, so hundredths change once per tick
long long centis_at(long long ticks) { return ticks * 8640000LL / TICKS_PER_DAY; }

}  // namespace

DosTime dos_time_at(long long us) {
    long long centis = centis_at(ticks_at(us));
    return {(int)(centis / 360000), (int)(centis / 6000 % 60), (int)(centis / 100 % 60), (int)(centis % 100)};
}

long long next_tick_us(long long us) { return tick_start_us(ticks_at(us) + 1); }

long long next_minute_change_us(long long us) {
    long long minute_ends = (centis_at(ticks_at(us)) / 6000 + 1) * 6000;
    // the first tick whose centiseconds reach it
    long long tick = (minute_ends * TICKS_PER_DAY + 8640000LL - 1) / 8640000LL;
    return tick_start_us(tick);
}

void dos_get_time(DosTime* t) {
    host_idle();
    *t = dos_time_at(host_time_of_day_us());
}

void dos_get_time_minutes(DosTime* t) {
    host_idle();
    *t = dos_time_at(host_time_of_day_minutes_us());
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
    return (long)ticks_at(host_time_of_day_us());
}

long long clock_us() {
    host_idle();
    return host_monotonic_us();
}

long long program_stopped_us() { return host_stopped_us(); }
