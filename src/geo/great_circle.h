// Great circles on a slightly flattened earth, as plain arithmetic: points
// and flags in, a result out. Nothing here knows the city table, the modes
// or the screen; callers turn table entries into points and pass the modes
// as arguments.
//
// Notation. H is Home (where a path starts), E is End. theta is a
// colatitude (0 at the North Pole, pi at the South Pole), phi a longitude,
// both in radians; latitudes and longitudes without theta/phi are degrees,
// north and east positive, longitudes -180..180. The pole P of a path is the
// pole of its great circle on the side of H x E; the node is where the
// circle crosses the equator northward, a quarter turn east of P's
// longitude; x is a longitude measured from the node.
//
// Units and signs. Distances are statute miles (earth.h has the model and
// the unit factors). Headings are clockwise from north: radians 0..2pi
// inside, whole degrees 0..359 in a solution (paths/ writes them as text).
// A path runs eastward when H x E points north.
//
// Tolerances, and why:
//  - colatitudes are held within 0.002618 .. 3.141566 rad, and a point on
//    the North Pole (within 0.15 degree, End within 0.3 degree) is put at
//    6.545e-05 rad, so the pole of a path through it is still defined;
//  - End at -179.999 or west of it is +180, and an End a whole turn from
//    Home is on Home's meridian: -180 and 180 are one meridian;
//  - longitudes exactly 180 apart move End 0.005 degree west and equal
//    longitudes move it 0.0001 rad east, so H x E has a direction;
//  - both points within 0.01 degree of one pole have no path at all;
//  - a point within 0.01 degree of a pole has a fixed heading (180 from the
//    North Pole, 0 from the South Pole);
//  - points whose arc reaches ANTIPODAL_MILES are antipodes, held there;
//  - the roundings of pi, pi/2 and 2pi used in the wrap tests and the
//    EquiDist circle (3.1415927, 6.283185, 1.570796, 3.14159, 1.5708) are
//    kept as they are: the pixels of the traced paths depend on them.
#pragma once

#include "geo/earth.h"

// A position in degrees.
struct LatLon {
    double latitude;
    double longitude;
};

// How solve_path ended.
enum PathStatus { PATH_SOLVED = 0, PATH_SAME_POINT = 1, PATH_SAME_POLE = 2 };

// What solve_path is asked.
struct PathQuery {
    LatLon home, end;
    // A path to draw: the same point twice is PATH_SAME_POINT. A
    // measurement goes on and gives a near-zero path.
    bool drawing;
    // GreatCircle mode: the distance reported is the whole circle.
    bool whole_circle;
};

// The great circle through Home and End, in the notation above (_h Home,
// _e End, _p the pole). With a status other than PATH_SOLVED only the
// points' fields may be set and nothing else is to be read.
struct PathSolution {
    PathStatus status;
    // The points as the path uses them.
    double lon_h, lon_e;          // degrees, -180..180; End after the adjustments above
    double colat_h, colat_e;      // degrees, 0..180, as given (not held clear of the poles)
    double theta_h, theta_e;      // radians, 0.002618..3.141566, or 6.545e-05 on the North Pole
    double phi_h, phi_e;          // radians, -pi..pi (End may lie 0.0001 beyond)
    // The circle.
    double theta_p, phi_p;        // its pole on the side of H x E: radians, 0..pi and -pi..pi
    double pole_latitude;         // its northern pole: degrees, 0..90
    double pole_longitude;        // degrees, -180..180
    double crossing_angle;        // its angle with the equator, degrees, 0..90
    double half_length;           // half the circle, miles
    bool eastward;                // the path leaves Home eastward (H x E points north)
    // The arc from Home to End.
    double central_angle;         // radians, 0..pi
    double arc_miles;             // miles along the path; ANTIPODAL_MILES for antipodes
    double reported_miles;        // arc_miles, or the whole circle when asked
    bool through_vertex;          // the arc passes the circle's northernmost point
    bool antipodal;               // the points are antipodes (arc_miles held at ANTIPODAL_MILES)
    int heading;                  // leaving Home: whole degrees, 0..359
    int arrival;                  // at End, the heading back to Home: whole degrees, 0..359
};

PathSolution solve_path(const PathQuery& query);

// Unit vector (sin t cos p, sin t sin p, cos t) of colatitude t, longitude p.
void to_unit_vector(double theta, double phi, double v[3]);
// Colatitude in radians held clear of the poles: 0.002618 .. 3.141566.
double clamp_colatitude(double theta);

// The pole of the circle through two points (colatitudes clamped first),
// as the tracer rebuilds it from the points' map dots. It is solve_path's
// pole except where H x E has no x part: the tracer then gives it 1e-07
// before normalising, solve_path only when the whole vector is zero.
struct CirclePole {
    double phi_p;
    double tan_theta_p;
};
CirclePole pole_of_circle(double theta_h, double phi_h, double theta_e, double phi_e);

// Heading (radians 0..2pi, clockwise from north) of the path at a point x
// radians east of the node; reversed gives the heading back along it.
double heading_on_path(double x, double theta_p, bool eastward, bool reversed);
// Node longitude and the offset x of phi from it, both wrapped into -pi..pi.
void node_offsets(double phi_p, double phi, double* node, double* x);
// Latitude in degrees of the path at offset x from the node.
double latitude_on_path(double x, double tan_theta_p);

// Second point of the circle leaving a position on a heading (whole
// degrees). Above 80 degrees north or south (whole degrees) the circle is
// fixed by a point on the equator instead.
LatLon heading_point(LatLon from, int heading);

// Point at angular distance delta and azimuth a from a centre of
// colatitude theta0. previous_q carries q from one azimuth to the next;
// start each circle with 0.
void circle_point(double theta0, double delta, double a, double* previous_q,
                  double* theta, double* dphi);
