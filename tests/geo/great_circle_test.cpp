#include <gtest/gtest.h>

#include <cmath>

#include "state/city_table.h"
#include "state/interaction.h"
#include "state/modes.h"
#include "geo/great_circle.h"
#include "geo/units.h"

namespace {

constexpr double DEG = 57.2957795131;

void set_point(int index, double latitude, double longitude) {
    city_entry(index).latitude = (float)latitude;
    city_entry(index).longitude = (float)longitude;
}

// Solves the path between two positions put in entries 0 and 1.
int solve(double lat_h, double lon_h, double lat_e, double lon_e, int kind = SOLVE_DRAW) {
    city_count = 2;
    set_point(0, lat_h, lon_h);
    set_point(1, lat_e, lon_e);
    return solve_path(0, 1, kind);
}

// Central angle on the sphere, independent of the code under test.
double sphere_angle(double lat1, double lon1, double lat2, double lon2) {
    double p1 = lat1 / DEG, p2 = lat2 / DEG, dl = (lon2 - lon1) / DEG;
    double y = std::hypot(std::cos(p2) * std::sin(dl), std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl));
    double x = std::sin(p1) * std::sin(p2) + std::cos(p1) * std::cos(p2) * std::cos(dl);
    return std::atan2(y, x);
}

double sphere_bearing(double lat1, double lon1, double lat2, double lon2) {
    double p1 = lat1 / DEG, p2 = lat2 / DEG, dl = (lon2 - lon1) / DEG;
    double b = std::atan2(std::sin(dl) * std::cos(p2), std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl)) * DEG;
    return b < 0 ? b + 360 : b;
}

double angle_difference(double a, double b) {
    double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

class GreatCircle : public ::testing::Test {
protected:
    void SetUp() override {
        great_circle_mode = 0;
        last_path = {0, 0, 0, 0};
    }
    void TearDown() override { great_circle_mode = 0; }
};

}  // namespace

TEST_F(GreatCircle, FullCirclesOfTheEarthModel) {
    great_circle_mode = 1;
    ASSERT_EQ(solve(0, 0, 0, 90), PATH_SOLVED);
    EXPECT_NEAR(path_solution.reported_miles, EQUATORIAL_CIRCUMFERENCE, 1e-3);
    EXPECT_NEAR(last_path.distance, 24901.55f, 0.01f);
    EXPECT_NEAR(path_miles, 90 * 69.171, 0.01);   // the arc stays available
    EXPECT_NEAR(last_path.crossing_angle, 0, 1e-6);

    ASSERT_EQ(solve(10, 20, 50, 20), PATH_SOLVED);
    EXPECT_NEAR(path_solution.reported_miles, POLAR_CIRCUMFERENCE, 0.01);
    EXPECT_NEAR(last_path.crossing_angle, 90, 0.01);
    EXPECT_NEAR(path_miles, POLAR_CIRCUMFERENCE * 40 / 360, 0.01 * POLAR_CIRCUMFERENCE * 40 / 360);

    // The equatorial arc is the same whichever way round the points lie.
    great_circle_mode = 0;
    for (double lon : {-170.0, -100.0, -30.0, 45.0, 100.0, 179.0}) {
        for (double span : {2.0 / 3, 20.0, 89.0, 91.0, 170.0}) {
            double other = lon + span > 180 ? lon + span - 360 : lon + span;
            ASSERT_EQ(solve(0, lon, 0, other), PATH_SOLVED);
            EXPECT_NEAR(path_miles, span * 69.171, 0.05) << lon << " + " << span;
            EXPECT_EQ(path_solution.heading, 90) << lon << " + " << span;
            ASSERT_EQ(solve(0, other, 0, lon), PATH_SOLVED);
            EXPECT_NEAR(path_miles, span * 69.171, 0.05) << other << " - " << span;
            EXPECT_EQ(path_solution.heading, 270) << other << " - " << span;
        }
    }
}

TEST_F(GreatCircle, AntipodesAreClamped) {
    struct Case {
        double lat_h, lon_h, lat_e, lon_e;
    } cases[] = {{30, 40, -30, -140}, {0, 0, 0, 180}, {-45, 100, 45, -80}, {10, -170, -10, 10}};
    for (const Case& c : cases) {
        ASSERT_EQ(solve(c.lat_h, c.lon_h, c.lat_e, c.lon_e), PATH_SOLVED);
        EXPECT_EQ(path_solution.antipodal, 1);
        EXPECT_EQ(path_miles, ANTIPODAL_MILES);
        EXPECT_EQ(last_path.distance, 12430.0f);
    }
    // Near antipodes are not.
    ASSERT_EQ(solve(30, 40, -29, -140), PATH_SOLVED);
    EXPECT_EQ(path_solution.antipodal, 0);
    EXPECT_LT(path_miles, ANTIPODAL_MILES);
    EXPECT_GT(path_miles, 12300);
}

TEST_F(GreatCircle, HeadingsFromAndToThePoles) {
    for (double lon_e : {-179.0, -90.0, 0.0, 45.0, 180.0}) {
        for (double lat_e : {-60.0, 0.0, 70.0}) {
            ASSERT_EQ(solve(90, 0, lat_e, lon_e), PATH_SOLVED);
            EXPECT_STREQ(path_solution.heading_text, "180");
            EXPECT_EQ(path_solution.arrival, 0);
            ASSERT_EQ(solve(-90, 30, lat_e, lon_e), PATH_SOLVED);
            EXPECT_STREQ(path_solution.heading_text, "000");
            EXPECT_EQ(path_solution.arrival, 180);
            ASSERT_EQ(solve(lat_e, lon_e, 90, 10), PATH_SOLVED);
            EXPECT_EQ(path_solution.arrival, 180);
            EXPECT_EQ(path_solution.heading, 0);
            ASSERT_EQ(solve(lat_e, lon_e, -90, 10), PATH_SOLVED);
            EXPECT_EQ(path_solution.arrival, 0);
            EXPECT_EQ(path_solution.heading, 180);
        }
    }
}

TEST_F(GreatCircle, DegenerateInputs) {
    last_path = {1, 2, 3, 4};
    EXPECT_EQ(solve(12, 34, 12, 34), PATH_SAME_POINT);
    EXPECT_EQ(last_path.distance, 4.0f);
    EXPECT_EQ(solve(10, -180, 10, -180), PATH_SAME_POINT);   // one point on the Dateline
    EXPECT_EQ(solve(90, 0, 89.999, 50), PATH_SAME_POLE);
    EXPECT_EQ(solve(-90, 0, -89.995, -120), PATH_SAME_POLE);
    EXPECT_EQ(last_path.pole_lat, 1.0f);

    // Measuring does not test for the same point; the nudge keeps it finite.
    for (double lon : {34.0, -180.0, 180.0}) {
        ASSERT_EQ(solve(12, lon, 12, lon, SOLVE_MEASURE), PATH_SOLVED);
        EXPECT_LT(path_miles, 1.0) << lon;
        EXPECT_TRUE(std::isfinite(last_path.pole_lon)) << lon;
        EXPECT_GE(path_solution.heading, 0);
        EXPECT_LE(path_solution.heading, 359);
    }

    // Opposite meridians at one latitude go over the pole, not round the antipode.
    ASSERT_EQ(solve(20, 30, 20, -150), PATH_SOLVED);
    EXPECT_DOUBLE_EQ(path_solution.lon_e, -150.005);
    EXPECT_EQ(path_solution.antipodal, 0);
    EXPECT_NEAR(path_miles, 140 * 69.05, 140 * 0.5);
    EXPECT_EQ(path_solution.heading, 0);

    // An End at -180 is taken as +180.
    ASSERT_EQ(solve(10, 170, 10, -180), PATH_SOLVED);
    EXPECT_EQ(path_solution.lon_e, 180.0);
    EXPECT_NEAR(path_miles, sphere_angle(10, 170, 10, 180) * 3958.8, 3);

    // Equal longitudes are nudged apart.
    ASSERT_EQ(solve(10, 20, -30, 20), PATH_SOLVED);
    EXPECT_DOUBLE_EQ(path_solution.phi_e, path_solution.phi_h + 0.0001);
    EXPECT_EQ(path_solution.heading, 180);
    EXPECT_EQ(path_solution.arrival, 0);
}

TEST_F(GreatCircle, LastPathAndMeasureKind) {
    struct Case {
        double lat_h, lon_h, lat_e, lon_e;
    } cases[] = {{40.78, -73.97, 51.53, -0.08}, {51.53, -0.08, 40.78, -73.97}, {-33.9, 151, -33.9, 18.4}, {35.7, 139.8, -22.9, -43.2}};
    for (const Case& c : cases) {
        ASSERT_EQ(solve(c.lat_h, c.lon_h, c.lat_e, c.lon_e, SOLVE_MEASURE), PATH_SOLVED);
        EXPECT_EQ(last_path.distance, 0.0f);
        EXPECT_GT(path_miles, 1000);
        ASSERT_EQ(solve(c.lat_h, c.lon_h, c.lat_e, c.lon_e, SOLVE_DRAW), PATH_SOLVED);
        EXPECT_FLOAT_EQ(last_path.distance, (float)path_miles);
        // The reported pole is the northern one, 90 degrees from both points.
        EXPECT_GE(last_path.pole_lat, 0.0f);
        EXPECT_NEAR(last_path.crossing_angle, 90 - last_path.pole_lat, 1e-3);
        EXPECT_NEAR(sphere_angle(last_path.pole_lat, last_path.pole_lon, c.lat_h, c.lon_h) * DEG, 90, 1e-3);
        EXPECT_NEAR(sphere_angle(last_path.pole_lat, last_path.pole_lon, c.lat_e, c.lon_e) * DEG, 90, 1e-3);
        // The traced latitude passes through both ends.
        double node, x;
        node_offsets(path_solution.phi_p, path_solution.phi_h, &node, &x);
        EXPECT_NEAR(latitude_on_path(x, path_solution.tan_theta_p), c.lat_h, 1e-3);
        node_offsets(path_solution.phi_p, path_solution.phi_e, &node, &x);
        EXPECT_NEAR(latitude_on_path(x, path_solution.tan_theta_p), c.lat_e, 1e-3);
    }
}

TEST(GreatCircleParts, NodeOffsetsWrap) {
    struct Case {
        double phi_p, phi, node, x;
    } cases[] = {
        {0, 0, 1.570796, -1.570796},
        {3.0, 0, 3.0 + 1.570796 - 6.283185, -(3.0 + 1.570796 - 6.283185)},
        {-3.0, 3.0, -3.0 + 1.570796, 3.0 - (-3.0 + 1.570796) - 6.283185},
        {-2.0, -3.0, -2.0 + 1.570796, -3.0 - (-2.0 + 1.570796)},
    };
    for (const Case& c : cases) {
        double node, x;
        node_offsets(c.phi_p, c.phi, &node, &x);
        EXPECT_NEAR(node, c.node, 1e-12);
        EXPECT_NEAR(x, c.x, 1e-12);
    }
}

TEST(GreatCircleParts, HeadingOnPathForwardAndBack) {
    // Equatorial paths head due east or west everywhere.
    EXPECT_NEAR(heading_on_path(0.3, 0, 1, 0) * DEG, 90, 1e-5);
    EXPECT_NEAR(heading_on_path(0.3, 0, 1, 1) * DEG, 270, 1e-5);
    EXPECT_NEAR(heading_on_path(-2.0, PI_VALUE, 0, 0) * DEG, 270, 1e-5);
    for (double tilt : {0.2, 0.9, 1.5, PI_VALUE - 0.9}) {
        for (double x = -3.1; x < 3.1; x += 0.37) {
            int east = tilt < PI_VALUE / 2;
            double f = heading_on_path(x, tilt, east, 0) * DEG;
            double b = heading_on_path(x, tilt, east, 1) * DEG;
            EXPECT_GE(f, 0);
            EXPECT_LE(f, 360);
            EXPECT_NEAR(angle_difference(f + 180, b), 0, 1e-9);
            // Against the bearing to a point a little further along.
            double lat = latitude_on_path(x, std::tan(tilt));
            double step = east ? 1e-4 : -1e-4;
            double lat2 = latitude_on_path(x + step, std::tan(tilt));
            EXPECT_NEAR(angle_difference(f, sphere_bearing(lat, x * DEG, lat2, (x + step) * DEG)), 0, 0.01)
                << tilt << " " << x;
        }
    }
}

TEST(HeadingPoint, LiesOnTheCircleOfTheHeading) {
    for (double lat : {-79.0, -45.5, -10.0, 0.0, 0.6667, 33.3, 60.0, 80.9}) {
        for (double lon : {-180.0, -75.0, 0.0, 150.0}) {
            for (int h = 0; h < 360; h += 5) {
                double plat, plon;
                heading_point(lat, lon, h, &plat, &plon);
                ASSERT_TRUE(std::isfinite(plat) && std::isfinite(plon)) << lat << " " << h;
                EXPECT_GE(plon, -180.0);
                EXPECT_LE(plon, 180.0);
                EXPECT_NEAR(std::fabs(angle_difference(plon, lon + (h <= 180 ? 90 : -90))), 0, 1e-9);
                double bearing = sphere_bearing(lat, lon, plat, plon);
                double off = angle_difference(bearing, h);
                if (h == 0 || h == 180) off = std::min(off, angle_difference(bearing + 180, h));
                EXPECT_LT(off, 1e-3) << lat << " " << lon << " " << h;
            }
        }
    }
}

TEST(HeadingPoint, NearAPoleUsesTheEquator) {
    struct Case {
        double lat, lon;
        int heading;
        double plon;
    } cases[] = {
        {81, 10, 30, 160}, {85, 100, 0, -80}, {89, -170, 350, 20}, {-81, 10, 30, 40}, {-85, 170, 90, -100}, {-90, 0, 180, 180},
    };
    for (const Case& c : cases) {
        double plat, plon;
        heading_point(c.lat, c.lon, c.heading, &plat, &plon);
        EXPECT_EQ(plat, 0);
        EXPECT_NEAR(plon, c.plon, 1e-9) << c.lat << " " << c.heading;
    }
}

TEST(HeadingPoint, BecomesTheEndPoint) {
    city_count = 5;
    set_point(2, 30, 150);
    end_index = -1;
    int index = point_on_heading(2, 45);
    EXPECT_EQ(index, 6);
    EXPECT_EQ(end_index, 6);
    EXPECT_NEAR(city_entry(6).longitude, -120, 1e-4);
    MapPoint p = position_to_pixel(city_entry(6).latitude, city_entry(6).longitude);
    EXPECT_EQ(city_entry(6).map_point.x, p.x);
    EXPECT_EQ(city_entry(6).map_point.y, p.y);
    end_index = -1;
}

TEST(CirclePoint, PointsLieOnTheCircle) {
    struct Case {
        double theta0, delta;
    } cases[] = {
        {60 / DEG, 0.3}, {20 / DEG, 0.6}, {160 / DEG, 0.6}, {90 / DEG, 1.2}, {45 / DEG, 2.0}, {120 / DEG, 1.0},
    };
    for (const Case& c : cases) {
        double previous = 0;
        int glitches = 0;
        for (int k = 0; k < 90; k++) {
            double a = (k + 1) * 2 / DEG;
            double theta, dphi;
            circle_point(c.theta0, c.delta, a, &previous, &theta, &dphi);
            double truth = std::atan2(std::sin(a) * std::sin(c.delta) * std::sin(c.theta0),
                                      std::cos(c.delta) - std::cos(c.theta0) * std::cos(theta));
            double error = std::fabs(std::remainder(dphi - truth, 2 * PI_VALUE));
            // Taking the branch from the last q can miss by one step where q turns.
            if (error > 1e-4) glitches++;
            EXPECT_LT(error, 0.1) << c.theta0 << " " << c.delta << " " << k;
            double distance = sphere_angle(90 - c.theta0 * DEG, 0, 90 - theta * DEG, truth * DEG);
            EXPECT_NEAR(distance, c.delta, 1e-9);
        }
        EXPECT_LE(glitches, 1) << c.theta0 << " " << c.delta;
    }
}

TEST(Units, Conversions) {
    EXPECT_NEAR(miles_to_nautical(1150.78), 1000.0, 1e-9);
    EXPECT_NEAR(miles_to_kilometres(1000), 1609.3442, 1e-9);
    EXPECT_EQ(kilometres_to_whole_miles(1609.3442), 1000);
    EXPECT_EQ(kilometres_to_whole_miles(1609.3), 999);
    EXPECT_EQ(kilometres_to_whole_miles(0), 0);
}
