// Great circles on a slightly flattened earth: pole, central angle,
// distance and headings of a path, the latitude of a path at a longitude,
// the second point of a heading circle and the points of an equidistant
// circle.
#pragma once

// Earth constants, statute miles.
constexpr double EQUATORIAL_CIRCUMFERENCE = 24901.55;
constexpr double POLAR_CIRCUMFERENCE = 24859.82;
constexpr double HALF_EQUATOR = 12450.775;
constexpr double MERIDIAN_HALF_REDUCTION = 20.865;
constexpr double VERTEX_MILES_PER_DEGREE = 69.171;
constexpr double ANTIPODAL_MILES = 12430.0;
constexpr double FULL_CIRCLE_SHOWN = 24860.0;
constexpr double ARC_DISPLAY_LIMIT = 12429.9;
constexpr double SPHERE_RADIUS_MILES = 3959.43;
constexpr double MERIDIAN_MILES_PER_PIXEL = 46.037;
constexpr double PI_VALUE = 3.14159265358979323846;

// The last path as the data panel and the journey log read it.
struct LastPath {
    float pole_lat;         // northern pole of the path, degrees, >= 0
    float pole_lon;         // degrees, -180..180
    float crossing_angle;   // angle with the equator, 0..90
    float distance;         // miles; 0 = no path shown
};

extern LastPath last_path;
extern double path_miles;   // arc distance of the last solution

enum { SOLVE_DRAW = 0, SOLVE_MEASURE = 1 };
enum { PATH_SOLVED = 0, PATH_SAME_POINT = 1, PATH_SAME_POLE = 2 };

// Everything solve_path worked out, for the tracer and the read-outs.
struct PathSolution {
    double lon_h, lon_e;          // degrees, End after its adjustments
    double colat_h, colat_e;      // degrees, unclamped
    double theta_h, theta_e;      // colatitudes, radians, clamped
    double phi_h, phi_e;          // longitudes, radians
    double nx, ny, nz;            // H x E
    double theta_p, phi_p;        // the pole of the path, radians
    double tan_theta_p;
    double central_angle;         // radians
    double half_length;           // L, miles
    double arc_miles;             // d
    double reported_miles;        // d, or 2L in GreatCircle mode
    int through_vertex;
    int antipodal;
    int eastward;
    double node;                  // longitude of the node, radians
    double x_h;                   // Home's offset from the node
    int heading;                  // departure, whole degrees
    int arrival;                  // reversed heading at End
    char heading_text[12];         // "%03d"
    char arrival_text[12];
};

extern PathSolution path_solution;

// Unit vector (sin t cos p, sin t sin p, cos t) of colatitude t, longitude p.
void to_unit_vector(double theta, double phi, double v[3]);
// Colatitude in radians held clear of the poles: 0.002618 .. 3.141566.
double clamp_colatitude(double theta);

// Solves the path from table entry home to table entry end. Returns
// PATH_SOLVED, PATH_SAME_POINT (draw kind only: nothing computed) or
// PATH_SAME_POLE (both at one pole: nothing computed).
int solve_path(int home, int end, int kind);

// Heading (radians 0..2pi, clockwise from north) of the path at a point x
// radians east of the node; reversed gives the heading back along it.
double heading_on_path(double x, double theta_p, int eastward, int reversed);
// Node longitude and the offset x of phi from it, both wrapped into -pi..pi.
void node_offsets(double phi_p, double phi, double* node, double* x);
// Latitude in degrees of the path at offset x from the node.
double latitude_on_path(double x, double tan_theta_p);

// Second point of the circle leaving (latitude, longitude) on a heading
// (whole degrees).
void heading_point(double latitude, double longitude, int heading,
                   double* point_latitude, double* point_longitude);
// Stores the heading point of Home in the End point entry, makes it End
// and returns its index.
int point_on_heading(int home, int heading);

// Point at angular distance delta and azimuth a from a centre of
// colatitude theta0. previous_q carries q from one azimuth to the next;
// start each circle with 0.
void circle_point(double theta0, double delta, double a, double* previous_q,
                  double* theta, double* dphi);
