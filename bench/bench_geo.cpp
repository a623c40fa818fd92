// One path measurement against one ellipsoidal geodesic inverse, over the
// same city pairs.
#include <benchmark/benchmark.h>

#include <GeographicLib/Geodesic.hpp>

#include "state/city_table.h"
#include "state/modes.h"
#include "geo/great_circle.h"
#include "geo/projection.h"

namespace {

// Walks every ordered pair of cities with home different from end, in order, wrapping round after
// the last. With 3 cities it gives (0,1), (0,2), (1,0), (1,2), (2,0), (2,1), then (0,1) again. It
// needs at least two cities, since next recurses while end equals home.
struct PairCursor {
    int home = 0, end = 1;
    void next() {
        if (++end == city_table.count) {
            end = 0;
            if (++home == city_table.count) home = 0;
        }
        if (end == home) next();
    }
};

void BM_solve_path_measure(benchmark::State& state) {
    // Both geodesic benchmarks install the same built-in cities, so they measure the same sequence
    // of pairs.
    install_builtin_cities(0);
    PairCursor pair;
    for (auto _ : state) {
        const CityRecord& h = city_entry(pair.home);
        const CityRecord& e = city_entry(pair.end);
        PathSolution s = solve_path(PathQuery{{h.latitude, h.longitude}, {e.latitude, e.longitude}, false, false});
        benchmark::DoNotOptimize(s.arc_miles);
        benchmark::DoNotOptimize(s.heading);
        pair.next();
    }
}
BENCHMARK(BM_solve_path_measure);

void BM_geodesic_inverse_wgs84(benchmark::State& state) {
    install_builtin_cities(0);
    // GeographicLib's WGS84 ellipsoid. Inverse gives the distance in metres and the azimuths at
    // both ends.
    const GeographicLib::Geodesic& wgs84 = GeographicLib::Geodesic::WGS84();
    PairCursor pair;
    for (auto _ : state) {
        const CityRecord& h = city_entry(pair.home);
        const CityRecord& e = city_entry(pair.end);
        double s12, azi1, azi2;
        wgs84.Inverse(h.latitude, h.longitude, e.latitude, e.longitude, s12, azi1, azi2);
        benchmark::DoNotOptimize(s12);
        benchmark::DoNotOptimize(azi1);
        pair.next();
    }
}
BENCHMARK(BM_geodesic_inverse_wgs84);

void BM_degrees_to_pixels(benchmark::State& state) {
    float v = -180.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(degrees_to_pixels(v));
        // Steps 0.37 degrees across -180 to 180 and wraps round, so each call gets a different
        // input.
        v += 0.37f;
        if (v > 180.0f) v = -180.0f;
    }
}
BENCHMARK(BM_degrees_to_pixels);

}  // namespace
