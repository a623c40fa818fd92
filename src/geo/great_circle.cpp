/*
 * Solves the great-circle path between Home and End and provides the circle arithmetic the tracer
 * and the EquiDist circle use. solve_path fills one PathSolution in a fixed order: place_points
 * adjusts the two points, solve_pole takes the pole from H x E, solve_arc measures miles from the
 * circle's vertex, and solve_headings rounds the headings at both ends. Each step reads fields the
 * step before it set: solve_arc needs crossing_angle and pole_longitude, and solve_headings needs
 * phi_p, theta_p and eastward. A status other than PATH_SOLVED stops the chain after place_points.
 */
#include "geo/great_circle.h"

#include <cmath>

// Roundings of pi/2, pi and 2pi the wrap tests and the circles were built
// with; the traced pixels depend on them.
static const double QUARTER_TURN = 1.570796;
static const double QUARTER_TURN_FINE = 1.5707963;
static const double HALF_TURN_WRAP = 3.1415927;
static const double FULL_TURN_WRAP = 6.283185;
static const double CIRCLE_HALF_TURN = 3.14159;
static const double CIRCLE_QUARTER_TURN = 1.5708;

// Colatitude limits (radians) and where a point on the North Pole is put.
static const double NORTH_LIMIT = 0.002618;       // 0.15 degree
static const double SOUTH_LIMIT = 3.141566;
static const double END_NORTH_LIMIT = 0.005236;   // 0.3 degree
static const double ON_NORTH_POLE = 6.545e-05;

// Rounding in dot products can push a cosine or sine just past ±1, and acos or asin of that would
// give NaN.
static double clamp_unit(double v) {
    return v > 1 ? 1 : v < -1 ? -1 : v;
}

// The vectors need not be unit length, because the dot product is divided by both lengths.
static double angle_between(const double a[3], const double b[3]) {
    double dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    double na = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    double nb = std::sqrt(b[0] * b[0] + b[1] * b[1] + b[2] * b[2]);
    return std::acos(clamp_unit(dot / (na * nb)));
}

// Miles from the vertex to a point at angle r from it (a from the nearer vertex).
static double miles_from_vertex(double a, double r, double half, double j, double k) {
    // The distance is linear in the angle (j miles per degree) plus a quadratic term k·a²; for
    // example, a tilt of 0 gives k = 0 and plain VERTEX_MILES_PER_DEGREE per degree. Past a
    // quarter turn, a was taken from the other vertex, so the result is counted back from half.
    double d = a * DEGREES_PER_RADIAN * j + DEGREES_PER_RADIAN * k * a * a;
    return r > PI_VALUE / 2 ? half - d : d;
}

// A colatitude of 0 gives (0, 0, 1) whatever phi is.
void to_unit_vector(double theta, double phi, double v[3]) {
    v[0] = std::sin(theta) * std::cos(phi);
    v[1] = std::sin(theta) * std::sin(phi);
    v[2] = std::cos(theta);
}

double clamp_colatitude(double theta) {
    if (theta < NORTH_LIMIT) return NORTH_LIMIT;
    if (theta > SOUTH_LIMIT) return SOUTH_LIMIT;
    return theta;
}

CirclePole pole_of_circle(double theta_h, double phi_h, double theta_e, double phi_e) {
    double a[3], b[3];
    to_unit_vector(clamp_colatitude(theta_h), phi_h, a);
    to_unit_vector(clamp_colatitude(theta_e), phi_e, b);
    double nx = a[1] * b[2] - a[2] * b[1];
    double ny = a[2] * b[0] - a[0] * b[2];
    double nz = a[0] * b[1] - a[1] * b[0];
    if (nx == 0) nx = 1e-07;
    double norm = std::sqrt(nx * nx + ny * ny + nz * nz);
    double theta_p = std::acos(std::fmax(-1.0, std::fmin(1.0, nz / norm)));
    // atan alone gives only -pi/2..pi/2, so nx < 0 adds a half turn. For example, nx = -1 and ny =
    // 1 gives -pi/4 + pi = 3pi/4.
    double phi_p = std::atan(ny / nx);
    if (nx < 0) phi_p += PI_VALUE;
    if (phi_p > PI_VALUE) phi_p -= TWO_PI;
    if (phi_p < -PI_VALUE) phi_p += TWO_PI;
    return CirclePole{phi_p, std::tan(theta_p)};
}

// Places Home and End as the path uses them. Returns PATH_SOLVED when there
// is a path to solve, else the status to end with.
static PathStatus place_points(const PathQuery& query, PathSolution& s) {
    double lon_h = query.home.longitude;
    double lon_e = query.end.longitude;

    // For example, a latitude of 40 gives a colatitude of 50, and -90 gives 180.
    s.colat_h = 90.0 - query.home.latitude;
    s.theta_h = clamp_colatitude(s.colat_h / DEGREES_PER_RADIAN);
    // clamp_colatitude never returns less than NORTH_LIMIT, so this test catches every Home
    // clamped at the north end.
    if (s.theta_h <= NORTH_LIMIT) s.theta_h = ON_NORTH_POLE;
    s.phi_h = lon_h / DEGREES_PER_RADIAN;

    s.colat_e = 90.0 - query.end.latitude;
    if (lon_e < -179.999) lon_e = 180.0;
    // -180 and 180 are one meridian: a Home on it keeps End's side.
    if (lon_e - lon_h == 360.0) lon_e = lon_h;
    s.theta_e = clamp_colatitude(s.colat_e / DEGREES_PER_RADIAN);
    // End uses the wider END_NORTH_LIMIT here, so an End between 0.15 and 0.3 degree from the
    // North Pole is also moved, although clamping left it alone.
    if (s.theta_e <= END_NORTH_LIMIT) s.theta_e = ON_NORTH_POLE;

    // This test runs before the nudges below, so it compares the points as given, apart from the
    // meridian merge.
    if (query.drawing && lon_e == lon_h && s.colat_e == s.colat_h) return PATH_SAME_POINT;

    // For example, Home at 0 and End at 180 put End at 179.995.
    if (std::fabs(lon_h - lon_e) == 180.0) lon_e -= 0.005;
    s.phi_e = lon_e / DEGREES_PER_RADIAN;
    if (s.phi_e == s.phi_h) s.phi_e += 0.0001;
    s.lon_h = lon_h;
    s.lon_e = lon_e;

    // Two colatitudes both near 0 sum below 0.01, and two both near 180 sum above 359.99. One
    // point at each pole sums to 180 and goes on to be solved.
    double poles = s.colat_h + s.colat_e;
    if (poles < 0.01 || poles > 359.99) return PATH_SAME_POLE;
    return PATH_SOLVED;
}

// The pole of the path through h and e, its northern pole and the crossing
// angle. Returns the z of H x E.
static double solve_pole(PathSolution& s, const double h[3], const double e[3]) {
    // The sign of nz, the north part of H x E, later decides eastward.
    double nx = h[1] * e[2] - h[2] * e[1];
    double ny = h[2] * e[0] - h[0] * e[2];
    double nz = h[0] * e[1] - h[1] * e[0];
    double norm = std::sqrt(nx * nx + ny * ny + nz * nz);
    // The norm is zero only when every component is zero. The substitutes then give acos(0) = pi/2
    // and atan(0) = 0, a pole on the equator at longitude 0.
    if (norm == 0) {
        nx = 1e-07;
        norm = 1e-07;
    }
    s.theta_p = std::acos(clamp_unit(nz / norm));
    s.phi_p = std::atan(ny / (nx == 0 ? 1e-07 : nx));
    if (nx < 0) s.phi_p += PI_VALUE;
    if (s.phi_p > PI_VALUE) s.phi_p -= TWO_PI;
    if (s.phi_p < -PI_VALUE) s.phi_p += TWO_PI;

    double pole_lat = 90.0 - s.theta_p * DEGREES_PER_RADIAN;
    double pole_lon = s.phi_p * DEGREES_PER_RADIAN;
    // A pole in the south is swapped for its antipode. For example, -30 at 100 becomes 30 at 280,
    // which wraps to -80.
    if (pole_lat < 0) {
        pole_lat = -pole_lat;
        pole_lon += 180.0;
        if (pole_lon > 180.0) pole_lon -= 360.0;
    }
    // The circle meets the equator at the pole's colatitude, folded into 0..90; for example, 120
    // gives 60.
    double tilt = s.theta_p * DEGREES_PER_RADIAN;
    if (tilt > 90.0) tilt = 180.0 - tilt;
    s.pole_latitude = pole_lat;
    s.pole_longitude = pole_lon;
    s.crossing_angle = tilt;
    return nz;
}

// The arc from h to e in miles, measured from the vertex, the northernmost
// point.
static void solve_arc(PathSolution& s, bool whole_circle, const double h[3], const double e[3]) {
    double tilt = s.crossing_angle;
    s.central_angle = angle_between(h, e);
    double v[3];
    // The northern pole sits at latitude 90 - tilt, so the vertex lies on the opposite meridian at
    // latitude tilt.
    to_unit_vector((90.0 - tilt) / DEGREES_PER_RADIAN, (s.pole_longitude + 180.0) / DEGREES_PER_RADIAN, v);
    double r_e = angle_between(v, e);
    double r_h = angle_between(v, h);
    // A southern point is measured from the southern vertex, half a turn from the northern one.
    double a_e = e[2] < 0 ? PI_VALUE - r_e : r_e;
    double a_h = h[2] < 0 ? PI_VALUE - r_h : r_h;
    // The path through the vertex is folded to the short way; if it is no longer than the direct
    // arc (with a relative 1e-5 allowance), the arc passes the vertex.
    double around = r_h + r_e;
    if (around > PI_VALUE) around = TWO_PI - around;
    s.through_vertex = around < s.central_angle * 1.00001;

    // t runs from 0 for the equator to 1 for a meridian circle, so half falls from HALF_EQUATOR by
    // up to MERIDIAN_HALF_REDUCTION.
    double t = (tilt / DEGREES_PER_RADIAN) / (PI_VALUE / 2);
    double half = HALF_EQUATOR - MERIDIAN_HALF_REDUCTION * t;
    double j = VERTEX_MILES_PER_DEGREE - VERTEX_MILES_REDUCTION * t;
    double k = VERTEX_MILES_REDUCTION * t / PI_VALUE;
    double d_h = miles_from_vertex(a_h, r_h, half, j, k);
    double d_e = miles_from_vertex(a_e, r_e, half, j, k);
    // Points on opposite sides of the vertex add their distances; points on one side take the
    // difference.
    double d = s.through_vertex ? d_h + d_e : std::fabs(d_h - d_e);
    // An arc longer than half the circle is measured the other way round.
    if (d > half) d = 2 * half - d;
    s.half_length = half;
    s.antipodal = s.central_angle * half / PI_VALUE >= ANTIPODAL_MILES;
    if (s.antipodal) d = ANTIPODAL_MILES;
    s.arc_miles = d;
    s.reported_miles = whole_circle ? 2 * half : d;
}

// The headings leaving Home and arriving at End, whole degrees.
static void solve_headings(PathSolution& s) {
    double node, x_h;
    node_offsets(s.phi_p, s.phi_h, &node, &x_h);
    double f = heading_on_path(x_h, s.theta_p, s.eastward, false);
    // Adding 0.5 and truncating rounds to the nearest degree; for example, 359.6 gives 360, which
    // then wraps to 0.
    int deg = (int)(f * DEGREES_PER_RADIAN + 0.5);
    if (deg > 359) deg -= 360;
    if (s.colat_h < 0.01) deg = 180;
    if (s.colat_h > 179.99) deg = 0;
    s.heading = deg;

    // End's offset is not wrapped; heading_on_path's range tests cover offsets beyond ±180
    // degrees.
    f = heading_on_path(s.phi_e - node, s.theta_p, s.eastward, true);
    deg = (int)(f * DEGREES_PER_RADIAN + 0.5);
    // These pole overrides run in order, so when more than one applies the later test wins.
    if (s.colat_e < 0.01 || s.colat_h > 179.99) deg = 180;
    if (s.colat_e > 179.99 || s.colat_h < 0.1) deg = 0;
    if (deg > 359) deg -= 360;
    s.arrival = deg;
}

PathSolution solve_path(const PathQuery& query) {
    // Zero-initialising leaves every field a step did not reach at 0.
    PathSolution s = {};
    s.status = place_points(query, s);
    if (s.status != PATH_SOLVED) return s;
    double h[3], e[3];
    to_unit_vector(s.theta_h, s.phi_h, h);
    to_unit_vector(s.theta_e, s.phi_e, e);
    // solve_arc and solve_headings depend on the fields solve_pole sets, so this order must hold.
    s.eastward = solve_pole(s, h, e) > 0;
    solve_arc(s, query.whole_circle, h, e);
    solve_headings(s);
    return s;
}

double heading_on_path(double x, double theta_p, bool eastward, bool reversed) {
    // d is the path's latitude at x, and asin gives the heading only within a quarter turn.
    // Offsets between 90 and 270 degrees on either side are reflected to pi - f.
    double d = std::atan(std::sin(x) * std::tan(theta_p));
    double f = d == 0 ? QUARTER_TURN_FINE : std::asin(clamp_unit(std::sin(theta_p) * std::sin(x) / std::sin(d)));
    double g = x * DEGREES_PER_RADIAN;
    if (g > 90 && g < 270) f = PI_VALUE - f;
    if (g > -270 && g < -90) f = PI_VALUE - f;
    // On a westward path, adding a turn moves negative asin results into the upper range; the
    // later subtractions keep the result at most 2pi.
    if (!eastward && (g < -270 || g > -90)) f += TWO_PI;
    if (reversed) {
        f += PI_VALUE;
        if (f > TWO_PI) f -= TWO_PI;
    }
    if (f > TWO_PI) f -= TWO_PI;
    return f;
}

// There is one adjustment only; for example, the node of phi_p = 2.0 is 3.570796, which becomes
// -2.712389.
static double wrap_node_angle(double a) {
    if (a > HALF_TURN_WRAP) a -= FULL_TURN_WRAP;
    if (a < -HALF_TURN_WRAP) a += FULL_TURN_WRAP;
    return a;
}

void node_offsets(double phi_p, double phi, double* node, double* x) {
    *node = wrap_node_angle(phi_p + QUARTER_TURN);
    *x = wrap_node_angle(phi - *node);
}

double latitude_on_path(double x, double tan_theta_p) {
    // At x a quarter turn from the node this gives theta_p itself, the circle's highest latitude.
    return std::atan(std::sin(x) * tan_theta_p) * DEGREES_PER_RADIAN;
}

static double wrap_longitude(double lon) {
    if (lon > 180.0) lon -= 360.0;
    if (lon < -180.0) lon += 360.0;
    return lon;
}

LatLon heading_point(LatLon from, int heading) {
    double latitude = from.latitude, longitude = from.longitude;
    // The cast truncates toward zero, so 80.9 counts as 80 and keeps the normal case.
    int whole = (int)latitude;
    if (whole > 80 || whole < -80) {
        // So close to a pole the circle is fixed by a point on the equator.
        return LatLon{0, wrap_longitude(whole > 80 ? longitude + 180 - heading : longitude + heading)};
    }
    double phi = latitude / DEGREES_PER_RADIAN;
    double inclination;
    // Headings 90 and 270 are set directly, which gives 270 the sign -phi where acos would return
    // +phi.
    if (heading == 90) inclination = phi;
    else if (heading == 270) inclination = -phi;
    else inclination = std::acos(std::cos(phi) * std::sin(heading / DEGREES_PER_RADIAN));
    double tan_i = std::tan(inclination);
    // From the equator on heading 90, tan_i becomes 1e-07, s is 0 and the latitude is near 0, so
    // the point returned is 0N, 90 east.
    if (tan_i == 0) tan_i = 1e-07;
    // s is the start's longitude offset from the node. The point returned lies a quarter turn of
    // longitude away, where sin(quarter turn - s)·tan i gives its latitude's tangent.
    double s = std::asin(clamp_unit(std::tan(phi) / tan_i));
    double lat = std::atan(std::sin(QUARTER_TURN - s) * tan_i) * DEGREES_PER_RADIAN;
    if ((heading > 90 && heading < 180) || (heading > 270 && heading < 360)) lat = -lat;
    return LatLon{lat, wrap_longitude(heading <= 180 ? longitude + 90 : longitude - 90)};
}

void circle_point(double theta0, double delta, double a, double* previous_q,
                  double* theta, double* dphi) {
    *theta = std::acos(clamp_unit(std::cos(theta0) * std::cos(delta) +
                                  std::sin(theta0) * std::sin(delta) * std::cos(a)));
    double st = std::sin(*theta);
    // A point on a pole has no longitude of its own.
    double q = st > 1e-12 ? clamp_unit(std::sin(a) * std::sin(delta) / st) : 0.0;
    *dphi = std::asin(q);
    // asin reaches at most a quarter turn. When the circle spans the North Pole and q still rises,
    // or a southern centre's circle spans the South Pole and q falls, the longitude difference is
    // taken from the half turn instead. This needs azimuths in order, with previous_q carried
    // between calls.
    bool beyond_north = delta > theta0 && q > *previous_q;
    bool beyond_south = theta0 > CIRCLE_QUARTER_TURN && delta > CIRCLE_HALF_TURN - theta0 && q < *previous_q;
    if (beyond_north || beyond_south) *dphi = CIRCLE_HALF_TURN - *dphi;
    *previous_q = q;
}
