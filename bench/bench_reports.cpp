// Cost of writing a full .AIR report (189 rows from a 190-city set) and of
// logging MultiPath legs.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "state/city_table.h"
#include "reports/air_file.h"
#include "reports/multipath_log.h"
#include "state/selection.h"

// Fills every slot with City0 to City189 (for 190 cities), latitudes from -85 to 84, longitudes
// from (i*37)%360-180 and zones in hundreds. i=10, for example, gives -75, -170 and 1000.
static void full_city_set() {
    city_table.count = MAX_CITIES;
    for (int i = 0; i < MAX_CITIES; i++) {
        CityRecord& c = city_entry(i);
        char name[16];
        std::snprintf(name, sizeof name, "City%d", i);
        set_padded_field(c.name, CITY_NAME_LENGTH, name);
        c.latitude = (float)(i % 170 - 85);
        c.longitude = (float)((i * 37) % 360 - 180);
        c.zone_time = (int16_t)(100 * (i % 24));
        c.map_point = position_to_pixel(c.latitude, c.longitude);
    }
    selection_state.home_index = 7;
}

static void air_report(benchmark::State& state) {
    full_city_set();
    for (auto _ : state) {
        // Writing to /dev/null keeps the cost of file output but leaves nothing on disk.
        std::FILE* f = std::fopen("/dev/null", "wb");
        benchmark::DoNotOptimize(write_air_report(f, nullptr));
        std::fclose(f);
    }
    // Each report counts MAX_CITIES-1 rows.
    state.SetItemsProcessed(state.iterations() * (MAX_CITIES - 1));
}
BENCHMARK(air_report);

static void multipath_legs(benchmark::State& state) {
    full_city_set();
    multipath_log(LOG_OPEN);
    int leg = 0;
    for (auto _ : state) {
        // Each leg joins consecutive cities and wraps round at the end: leg 189 goes from city 189
        // to city 0.
        selection_state.home_index = leg % MAX_CITIES;
        selection_state.end_index = (leg + 1) % MAX_CITIES;
        multipath_log(LOG_LABELS);
        multipath_log(LOG_DISTANCES, 1234.5);
        leg++;
    }
    multipath_log(LOG_FINISH);
    // Removes the distance.log left in the working folder.
    std::remove("distance.log");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(multipath_legs);
