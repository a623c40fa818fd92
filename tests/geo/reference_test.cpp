// Distances and headings between the built-in cities against the WGS84
// ellipsoidal geodesic.
#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "state/city_table.h"
#include "state/modes.h"
#include "geo/great_circle.h"

namespace {

// Metres in a statute mile, used to turn GeographicLib's metre distances into the miles that
// solve_path reports.
constexpr double METRES_PER_MILE = 1609.344;

// Gives the smallest angle between two bearings, whatever their wrap. For example, 359 and 1 give
// fmod(358, 360) = 358, which folds to 2.
double angle_difference(double a, double b) {
    double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

LatLon position_of(int index) { return LatLon{city_entry(index).latitude, city_entry(index).longitude}; }

// Nearest-rank percentile of a sorted copy, using the index p*(n-1) + 0.5 truncated and capped at
// n-1. So p = 1.0 yields the maximum, and for 22350 values p = 0.9 picks index 20114.
double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[(size_t)std::min(v.size() - 1, (size_t)(p * (double)(v.size() - 1) + 0.5))];
}

}  // namespace

TEST(Reference, BuiltinCityPairsAgainstTheEllipsoid) {
    const GeographicLib::Geodesic& wgs84 = GeographicLib::Geodesic::WGS84();
    install_builtin_cities(0);
    std::vector<double> heading_errors, arrival_errors;
    double worst_distance = 0;
    int worst_h = -1, worst_e = -1, pairs = 0;
    // Every ordered pair of distinct built-in cities is solved, so each route is tried both ways,
    // and 150 cities give 150 * 149 pairs.
    for (int h = 0; h < city_table.count; h++) {
        for (int e = 0; e < city_table.count; e++) {
            if (h == e) continue;
            PathSolution s = solve_path(PathQuery{position_of(h), position_of(e), false, false});
            ASSERT_EQ(s.status, PATH_SOLVED) << h << " " << e;
            double s12, azi1, azi2;
            wgs84.Inverse(city_entry(h).latitude, city_entry(h).longitude, city_entry(e).latitude,
                          city_entry(e).longitude, s12, azi1, azi2);
            double miles = s12 / METRES_PER_MILE;
            double error = std::fabs(s.arc_miles - miles) / miles;
            EXPECT_LT(error, 0.007) << h << " " << e << ": " << s.arc_miles << " vs " << miles;
            if (error > worst_distance) {
                worst_distance = error;
                worst_h = h;
                worst_e = e;
            }
            heading_errors.push_back(angle_difference(s.heading, azi1));
            // azi2 is the geodesic's heading on arrival at the end point, so adding 180 gives the
            // bearing back toward the start, which is what arrival is compared with.
            arrival_errors.push_back(angle_difference(s.arrival, azi2 + 180));
            pairs++;
        }
    }
    ASSERT_EQ(pairs, 150 * 149);
    // Headings and arrivals only need to be within 1 degree for 99% of pairs; the printed
    // percentiles show how the rest spread.
    double within = (double)std::count_if(heading_errors.begin(), heading_errors.end(), [](double d) { return d <= 1.0; });
    EXPECT_GE(within / pairs, 0.99);
    double arrivals = (double)std::count_if(arrival_errors.begin(), arrival_errors.end(), [](double d) { return d <= 1.0; });
    EXPECT_GE(arrivals / pairs, 0.99);
    std::printf("pairs %d; worst distance error %.4f%% (%d -> %d)\n", pairs, worst_distance * 100, worst_h, worst_e);
    std::printf("heading error deg: p50 %.3f p90 %.3f p99 %.3f p99.9 %.3f max %.3f; within 1 deg %.2f%%\n",
                percentile(heading_errors, 0.5), percentile(heading_errors, 0.9), percentile(heading_errors, 0.99),
                percentile(heading_errors, 0.999), percentile(heading_errors, 1.0), within / pairs * 100);
    std::printf("arrival error deg: p50 %.3f p90 %.3f p99 %.3f max %.3f; within 1 deg %.2f%%\n",
                percentile(arrival_errors, 0.5), percentile(arrival_errors, 0.9), percentile(arrival_errors, 0.99),
                percentile(arrival_errors, 1.0), arrivals / pairs * 100);
}

// Points picked on a lattice of the map, poles, equator and Dateline
// included: every solution is finite and near the ellipsoid.
TEST(Reference, MapLatticePairsStayFiniteAndClose) {
    const GeographicLib::Geodesic& wgs84 = GeographicLib::Geodesic::WGS84();
    std::vector<float> lats, lons;
    // Rows 105 to 375 in steps of 27 give 11 latitudes, 90 to -90 every 18 degrees. Columns 50 to
    // 590 in steps of 45 give 13 longitudes, -180 to 180 every 30 degrees. That makes 143 points
    // and 20449 ordered pairs, each point paired with itself too.
    for (int y = 105; y <= 375; y += 27) lats.push_back((240 - y) / 1.5f);
    for (int x = 50; x <= 590; x += 45) lons.push_back((x - 320) / 1.5f);
    int solved = 0;
    double worst = 0;
    for (float lat_h : lats)
        for (float lon_h : lons)
            for (float lat_e : lats)
                for (float lon_e : lons) {
                    PathSolution s = solve_path(PathQuery{{lat_h, lon_h}, {lat_e, lon_e}, true, false});
                    // Unsolved pairs are skipped, but more than 15000 of them must be solved.
                    if (s.status != PATH_SOLVED) continue;
                    solved++;
                    ASSERT_TRUE(std::isfinite(s.arc_miles) && std::isfinite(s.pole_latitude) &&
                                std::isfinite(s.pole_longitude) && std::isfinite(s.crossing_angle))
                        << lat_h << "," << lon_h << " -> " << lat_e << "," << lon_e;
                    EXPECT_GE(s.heading, 0);
                    EXPECT_LE(s.heading, 359);
                    EXPECT_GE(s.arrival, 0);
                    EXPECT_LE(s.arrival, 359);
                    EXPECT_GE((float)s.pole_latitude, 0.0f);
                    EXPECT_LE(std::fabs((float)s.pole_longitude), 180.0f);
                    double s12, azi1, azi2;
                    wgs84.Inverse(lat_h, lon_h, lat_e, lon_e, s12, azi1, azi2);
                    double miles = s12 / METRES_PER_MILE;
                    // The allowed error is 1.3% plus one mile, and the extra mile covers short
                    // pairs where a relative bound alone would be too tight.
                    EXPECT_NEAR(s.arc_miles, miles, 0.013 * miles + 1)
                        << lat_h << "," << lon_h << " -> " << lat_e << "," << lon_e;
                    // Only pairs over 100 miles feed the printed worst relative error, so that
                    // near-zero distances cannot dominate it.
                    if (miles > 100) worst = std::max(worst, std::fabs(s.arc_miles - miles) / miles);
                }
    EXPECT_GT(solved, 15000);
    std::printf("lattice pairs %d; worst distance error above 100 miles %.3f%%\n", solved, worst * 100);
}
