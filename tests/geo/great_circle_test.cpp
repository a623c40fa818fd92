// The great-circle arithmetic on its own: positions in, a solution out.
#include <gtest/gtest.h>

#include <cmath>

#include "geo/great_circle.h"
#include "geo/units.h"

namespace {

// Degrees per radian. The helpers divide degrees by it for radians and multiply radians by it for
// degrees.
constexpr double DEG = DEGREES_PER_RADIAN;
// A mean earth radius for checks independent of the model.
constexpr double MEAN_RADIUS_MILES = 3958.8;

// Positions as the city table holds them (single precision).
LatLon at(double latitude, double longitude) { return LatLon{(float)latitude, (float)longitude}; }

// Coordinates pass through at(), so they are cut to float as the city table holds them. Measuring
// tests pass drawing as false.
PathSolution solve(double lat_h, double lon_h, double lat_e, double lon_e, bool drawing = true,
                   bool whole_circle = false) {
    return solve_path(PathQuery{at(lat_h, lon_h), at(lat_e, lon_e), drawing, whole_circle});
}

// Central angle on the sphere, independent of the code under test.
double sphere_angle(double lat1, double lon1, double lat2, double lon2) {
    double p1 = lat1 / DEG, p2 = lat2 / DEG, dl = (lon2 - lon1) / DEG;
    // y is the length of the cross product of the two unit vectors and x, on the next line, their
    // dot product. atan2(y, x) keeps precision for tiny angles and near antipodes, where acos
    // would lose it. The result is in radians, 0 to pi.
    double y = std::hypot(std::cos(p2) * std::sin(dl), std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl));
    double x = std::sin(p1) * std::sin(p2) + std::cos(p1) * std::cos(p2) * std::cos(dl);
    return std::atan2(y, x);
}

// Initial bearing in degrees clockwise from north. From (0, 0) to (0, 90) the numerator is 1 and
// the denominator 0, giving 90. atan2's negative results move up a turn, so -90 becomes 270.
double sphere_bearing(double lat1, double lon1, double lat2, double lon2) {
    double p1 = lat1 / DEG, p2 = lat2 / DEG, dl = (lon2 - lon1) / DEG;
    double b = std::atan2(std::sin(dl) * std::cos(p2), std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl)) * DEG;
    return b < 0 ? b + 360 : b;
}

// Smallest gap between two angles, 0 to 180, whichever way round. 359 and 1 give 358, folded to 2;
// 370 and 10 give 0.
double angle_difference(double a, double b) {
    double d = std::fmod(std::fabs(a - b), 360.0);
    return d > 180 ? 360 - d : d;
}

}  // namespace

// Against the WGS84 geodesic (miles, initial azimuth, azimuth back from the
// end), and the figures the read-outs show, which must not move.
TEST(GreatCircle, KnownCityPairs) {
    // The reference figures are checked with tolerances: half a percent of the miles and one
    // degree for each angle. shown_miles, heading and arrival are the whole figures the read-outs
    // display, and they must match exactly.
    struct Case {
        const char* name;
        double lat_h, lon_h, lat_e, lon_e;
        double reference_miles, reference_heading, reference_arrival;
        long shown_miles;
        int heading, arrival;
    };
    const Case cases[] = {
        {"New York -> London", 40.78, -73.97, 51.53, -0.08, 3467.6, 51.3, 288.4, 3456, 51, 288},
        {"London -> New York", 51.53, -0.08, 40.78, -73.97, 3467.6, 288.4, 51.3, 3456, 288, 51},
        {"Sydney -> Cape Town, far south", -33.9, 151, -33.9, 18.4, 6849.1, 218.2, 141.8, 6832, 218, 142},
        {"Tokyo -> Rio, nearly antipodes", 35.7, 139.8, -22.9, -43.2, 11530.6, 12.0, 349.5, 11530, 12, 349},
        {"Suva -> Apia, east over the Dateline", -18.1, 178.4, -13.8, -171.8, 715.6, 67.0, 244.3, 716, 67, 244},
        {"Anchorage -> Tokyo, west over it", 61.2, -149.9, 35.7, 139.8, 3459.8, 273.2, 36.4, 3450, 273, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PathSolution s = solve(c.lat_h, c.lon_h, c.lat_e, c.lon_e, false);
        ASSERT_EQ(s.status, PATH_SOLVED);
        // Half a percent of New York to London's 3467.6 miles allows about 17 miles either way.
        EXPECT_NEAR(s.arc_miles, c.reference_miles, 0.005 * c.reference_miles);
        EXPECT_LE(angle_difference(s.heading, c.reference_heading), 1.0);
        EXPECT_LE(angle_difference(s.arrival, c.reference_arrival), 1.0);
        // Rounding adds 0.5 and truncates, so New York to London's arc must lie in [3455.5,
        // 3456.5).
        EXPECT_EQ((long)(s.arc_miles + 0.5), c.shown_miles);
        // Arrival is the bearing from End back towards Home. So each pair's arrival equals the
        // reversed pair's heading, 288 and 51.
        EXPECT_EQ(s.heading, c.heading);
        EXPECT_EQ(s.arrival, c.arrival);
        EXPECT_EQ(s.reported_miles, s.arc_miles);
        EXPECT_FALSE(s.antipodal);
    }
}

// Whole-circle mode reports the full circle through both points. That is the equator for two
// equatorial points and a meridian for two points at longitude 20.
TEST(GreatCircle, FullCirclesOfTheEarthModel) {
    PathSolution s = solve(0, 0, 0, 90, true, true);
    ASSERT_EQ(s.status, PATH_SOLVED);
    EXPECT_NEAR(s.reported_miles, EQUATORIAL_CIRCUMFERENCE, 1e-3);
    EXPECT_NEAR(s.arc_miles, 90 * VERTEX_MILES_PER_DEGREE, 0.01);   // the arc stays available
    EXPECT_NEAR(s.crossing_angle, 0, 1e-6);

    s = solve(10, 20, 50, 20, true, true);
    ASSERT_EQ(s.status, PATH_SOLVED);
    EXPECT_NEAR(s.reported_miles, POLAR_CIRCUMFERENCE, 0.01);
    // A meridian crosses the equator at 90. The arc is 40 of the circle's 360 degrees, held to one
    // percent.
    EXPECT_NEAR(s.crossing_angle, 90, 0.01);
    EXPECT_NEAR(s.arc_miles, POLAR_CIRCUMFERENCE * 40 / 360, 0.01 * POLAR_CIRCUMFERENCE * 40 / 360);

    // The equatorial arc is the short way whichever way round the points lie.
    for (double lon : {-170.0, -100.0, -30.0, 45.0, 100.0, 179.0}) {
        // Every span is below 180 degrees, so the short way from lon to other is eastward, heading
        // 90, and the reverse is westward, 270.
        for (double span : {2.0 / 3, 20.0, 89.0, 91.0, 170.0}) {
            // Wraps the End into -180 to 180. 100 plus 170 is 270, taken as -90, so that pair
            // crosses the Dateline.
            double other = lon + span > 180 ? lon + span - 360 : lon + span;
            s = solve(0, lon, 0, other);
            ASSERT_EQ(s.status, PATH_SOLVED);
            EXPECT_NEAR(s.arc_miles, span * VERTEX_MILES_PER_DEGREE, 0.05) << lon << " + " << span;
            EXPECT_EQ(s.heading, 90) << lon << " + " << span;
            s = solve(0, other, 0, lon);
            ASSERT_EQ(s.status, PATH_SOLVED);
            EXPECT_NEAR(s.arc_miles, span * VERTEX_MILES_PER_DEGREE, 0.05) << other << " - " << span;
            EXPECT_EQ(s.heading, 270) << other << " - " << span;
        }
    }
}

// Each pair is an exact antipode: latitude negated and longitude 180 away. The arc and the
// reported miles are both clamped to ANTIPODAL_MILES.
TEST(GreatCircle, AntipodesAreClamped) {
    struct Case {
        double lat_h, lon_h, lat_e, lon_e;
    } cases[] = {{30, 40, -30, -140}, {0, 0, 0, 180}, {-45, 100, 45, -80}, {10, -170, -10, 10}};
    for (const Case& c : cases) {
        PathSolution s = solve(c.lat_h, c.lon_h, c.lat_e, c.lon_e);
        ASSERT_EQ(s.status, PATH_SOLVED);
        EXPECT_TRUE(s.antipodal);
        EXPECT_EQ(s.arc_miles, ANTIPODAL_MILES);
        EXPECT_EQ(s.reported_miles, ANTIPODAL_MILES);
    }
    // Near antipodes are not.
    PathSolution s = solve(30, 40, -29, -140);
    ASSERT_EQ(s.status, PATH_SOLVED);
    EXPECT_FALSE(s.antipodal);
    // One degree of latitude off the antipode leaves the path unflagged and under the clamp, but
    // still above 12300 miles.
    EXPECT_LT(s.arc_miles, ANTIPODAL_MILES);
    EXPECT_GT(s.arc_miles, 12300);
}

// Every path from the North Pole heads 180 and arrives 0, and the South Pole gives the reverse.
// Paths to a pole mirror this, Dateline longitudes included.
TEST(GreatCircle, HeadingsFromAndToThePoles) {
    // From a pole the heading is fixed, and to a pole the arrival.
    for (double lon : {-179.0, -90.0, 0.0, 45.0, 180.0}) {
        for (double lat : {-60.0, 0.0, 70.0}) {
            struct Case {
                PathSolution s;
                int heading, arrival;
            } cases[] = {
                {solve(90, 0, lat, lon), 180, 0},
                {solve(-90, 30, lat, lon), 0, 180},
                {solve(lat, lon, 90, 10), 0, 180},
                {solve(lat, lon, -90, 10), 180, 0},
            };
            for (const Case& c : cases) {
                ASSERT_EQ(c.s.status, PATH_SOLVED);
                EXPECT_EQ(c.s.heading, c.heading) << lat << " " << lon;
                EXPECT_EQ(c.s.arrival, c.arrival) << lat << " " << lon;
            }
        }
    }
}

// Identical points give PATH_SAME_POINT, on the Dateline too. Two points both very close to one
// pole give PATH_SAME_POLE whatever their longitudes, when measuring as well.
TEST(GreatCircle, DegenerateInputs) {
    EXPECT_EQ(solve(12, 34, 12, 34).status, PATH_SAME_POINT);
    EXPECT_EQ(solve(10, -180, 10, -180).status, PATH_SAME_POINT);   // one point on the Dateline
    EXPECT_EQ(solve(90, 0, 89.999, 50).status, PATH_SAME_POLE);
    EXPECT_EQ(solve(-90, 0, -89.995, -120).status, PATH_SAME_POLE);
    EXPECT_EQ(solve(90, 0, 89.999, 50, false).status, PATH_SAME_POLE);

    // Measuring does not test for the same point; the nudge keeps it finite.
    for (double lon : {34.0, -180.0, 180.0}) {
        PathSolution s = solve(12, lon, 12, lon, false);
        ASSERT_EQ(s.status, PATH_SOLVED);
        EXPECT_LT(s.arc_miles, 1.0) << lon;
        EXPECT_TRUE(std::isfinite(s.pole_longitude)) << lon;
        EXPECT_GE(s.heading, 0);
        EXPECT_LE(s.heading, 359);
    }

    // Opposite meridians at one latitude go over the pole, not round the antipode.
    PathSolution s = solve(20, 30, 20, -150);
    ASSERT_EQ(s.status, PATH_SOLVED);
    // The End's longitude comes back moved 0.005 degrees, to -150.005.
    EXPECT_DOUBLE_EQ(s.lon_e, -150.005);
    EXPECT_FALSE(s.antipodal);
    // Over the pole the path climbs 70 degrees of latitude and descends 70, 140 in all. It is
    // checked at 69.05 miles a degree with half a mile a degree to spare, heading due north.
    EXPECT_NEAR(s.arc_miles, 140 * 69.05, 140 * 0.5);
    EXPECT_EQ(s.heading, 0);

    // An End at -180 is taken as +180.
    s = solve(10, 170, 10, -180);
    ASSERT_EQ(s.status, PATH_SOLVED);
    // The End at -180 comes back as exactly 180. Its 10 degrees of longitude at latitude 10 are
    // checked against the sphere within 3 miles.
    EXPECT_EQ(s.lon_e, 180.0);
    EXPECT_NEAR(s.arc_miles, sphere_angle(10, 170, 10, 180) * MEAN_RADIUS_MILES, 3);

    // Equal longitudes are nudged apart.
    s = solve(10, 20, -30, 20);
    ASSERT_EQ(s.status, PATH_SOLVED);
    // The End's phi comes back 0.0001 above Home's. From latitude 10 to -30 the path heads 180 and
    // arrives 0.
    EXPECT_DOUBLE_EQ(s.phi_e, s.phi_h + 0.0001);
    EXPECT_EQ(s.heading, 180);
    EXPECT_EQ(s.arrival, 0);
}

TEST(GreatCircle, PoleOfThePath) {
    struct Case {
        double lat_h, lon_h, lat_e, lon_e;
    } cases[] = {{40.78, -73.97, 51.53, -0.08}, {51.53, -0.08, 40.78, -73.97}, {-33.9, 151, -33.9, 18.4}, {35.7, 139.8, -22.9, -43.2}};
    for (const Case& c : cases) {
        PathSolution s = solve(c.lat_h, c.lon_h, c.lat_e, c.lon_e);
        ASSERT_EQ(s.status, PATH_SOLVED);
        // The reported pole is the northern one, 90 degrees from both points.
        EXPECT_GE(s.pole_latitude, 0.0);
        // The crossing angle is the pole's colatitude: a pole at 38.7 north means a crossing of
        // 51.3.
        EXPECT_NEAR(s.crossing_angle, 90 - s.pole_latitude, 1e-3);
        EXPECT_NEAR(sphere_angle(s.pole_latitude, s.pole_longitude, c.lat_h, c.lon_h) * DEG, 90, 1e-3);
        EXPECT_NEAR(sphere_angle(s.pole_latitude, s.pole_longitude, c.lat_e, c.lon_e) * DEG, 90, 1e-3);
        // The traced latitude passes through both ends.
        double node, x;
        // node_offsets yields x, the end's longitude offset from the node. latitude_on_path turns
        // that offset, with tan of theta_p, back into the end's latitude.
        node_offsets(s.phi_p, s.phi_h, &node, &x);
        const double tan_theta_p = std::tan(s.theta_p);
        EXPECT_NEAR(latitude_on_path(x, tan_theta_p), c.lat_h, 1e-3);
        node_offsets(s.phi_p, s.phi_e, &node, &x);
        EXPECT_NEAR(latitude_on_path(x, tan_theta_p), c.lat_e, 1e-3);
        // The tracer's pole through the same points is the same pole.
        CirclePole p = pole_of_circle(s.theta_h, s.phi_h, s.theta_e, s.phi_e);
        EXPECT_NEAR(p.phi_p, s.phi_p, 1e-9);
        EXPECT_NEAR(p.tan_theta_p, tan_theta_p, 1e-9 * std::fabs(tan_theta_p));
    }
    // Two points on the prime meridian (H x E has no x part): the pole lies
    // on the equator a quarter turn away, and the path is the meridian.
    CirclePole p = pole_of_circle(30 / DEG, 0, 70 / DEG, 0);
    EXPECT_GT(std::fabs(p.tan_theta_p), 1e12);
    EXPECT_NEAR(std::fabs(p.phi_p), PI_VALUE / 2, 1e-6);
}

// From the cases, node is phi_p plus a quarter turn and x is phi minus node, each brought back
// within pi of zero. phi_p 3.0 gives 4.5708, less 2pi -1.7124, so phi 0 gives x 1.7124.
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

// The arguments are the offset x, the tilt, eastward travel and facing back. Tilt 0 eastward gives
// 90, or 270 facing back; tilt pi westward gives 270.
TEST(GreatCircleParts, HeadingOnPathForwardAndBack) {
    // Equatorial paths head due east or west everywhere.
    EXPECT_NEAR(heading_on_path(0.3, 0, true, false) * DEG, 90, 1e-5);
    EXPECT_NEAR(heading_on_path(0.3, 0, true, true) * DEG, 270, 1e-5);
    EXPECT_NEAR(heading_on_path(-2.0, PI_VALUE, false, false) * DEG, 270, 1e-5);
    for (double tilt : {0.2, 0.9, 1.5, PI_VALUE - 0.9}) {
        for (double x = -3.1; x < 3.1; x += 0.37) {
            bool east = tilt < PI_VALUE / 2;
            double f = heading_on_path(x, tilt, east, false) * DEG;
            double b = heading_on_path(x, tilt, east, true) * DEG;
            EXPECT_GE(f, 0);
            EXPECT_LE(f, 360);
            EXPECT_NEAR(angle_difference(f + 180, b), 0, 1e-9);
            // Against the bearing to a point a little further along.
            double lat = latitude_on_path(x, std::tan(tilt));
            // A step of 1e-4 radians along the direction of travel. Its sphere bearing must match
            // the forward heading within 0.01 degrees, while facing back stays half a turn away.
            double step = east ? 1e-4 : -1e-4;
            double lat2 = latitude_on_path(x + step, std::tan(tilt));
            EXPECT_NEAR(angle_difference(f, sphere_bearing(lat, x * DEG, lat2, (x + step) * DEG)), 0, 0.01)
                << tilt << " " << x;
        }
    }
}

// The point lies on the great circle leaving p at heading h. It is 90 degrees of longitude east
// for headings up to 180 and west beyond, within -180 to 180, for 32 starts and 72 headings. At 0
// and 180 the reverse bearing is also accepted.
TEST(HeadingPoint, LiesOnTheCircleOfTheHeading) {
    for (double lat : {-79.0, -45.5, -10.0, 0.0, 0.6667, 33.3, 60.0, 80.9}) {
        for (double lon : {-180.0, -75.0, 0.0, 150.0}) {
            for (int h = 0; h < 360; h += 5) {
                LatLon p = heading_point(LatLon{lat, lon}, h);
                double plat = p.latitude, plon = p.longitude;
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

// Near a pole the point goes on the equator at lon + 180 - heading in the north and lon + heading
// in the south, wrapped. So (85, 100) at heading 0 gives 280, that is -80.
TEST(HeadingPoint, NearAPoleUsesTheEquator) {
    struct Case {
        double lat, lon;
        int heading;
        double plon;
    } cases[] = {
        {81, 10, 30, 160}, {85, 100, 0, -80}, {89, -170, 350, 20}, {-81, 10, 30, 40}, {-85, 170, 90, -100}, {-90, 0, 180, 180},
    };
    for (const Case& c : cases) {
        LatLon p = heading_point(LatLon{c.lat, c.lon}, c.heading);
        EXPECT_EQ(p.latitude, 0);
        EXPECT_NEAR(p.longitude, c.plon, 1e-9) << c.lat << " " << c.heading;
    }
}

// circle_point gives the colatitude theta and longitude offset dphi of the point at azimuth a on a
// circle of angular radius delta about colatitude theta0.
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
            // a runs 2, 4 and on up to 180 degrees, in radians: half the circle.
            double a = (k + 1) * 2 / DEG;
            double theta, dphi;
            // previous starts at 0 and each call updates it, so the calls run in order of a.
            circle_point(c.theta0, c.delta, a, &previous, &theta, &dphi);
            double truth = std::atan2(std::sin(a) * std::sin(c.delta) * std::sin(c.theta0),
                                      std::cos(c.delta) - std::cos(c.theta0) * std::cos(theta));
            // remainder folds the difference into -pi to pi, so a whole turn off counts as no
            // error.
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

// 1150.78 statute miles make 1000 nautical miles. 1609.3 km is 999.97 miles, and the fraction is
// dropped to 999.
TEST(Units, Conversions) {
    EXPECT_NEAR(miles_to_nautical(1150.78), 1000.0, 1e-9);
    EXPECT_NEAR(miles_to_kilometres(1000), 1609.3442, 1e-9);
    EXPECT_EQ(kilometres_to_whole_miles(1609.3442), 1000);
    EXPECT_EQ(kilometres_to_whole_miles(1609.3), 999);
    EXPECT_EQ(kilometres_to_whole_miles(0), 0);
}
