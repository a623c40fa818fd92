// The earth model and the unit factors: one place for every number that
// turns angles into distances or one distance unit into another.
//
// Distances are statute miles throughout; kilometres and nautical miles are
// made only where a figure is shown or written. The model is a slightly
// flattened earth: a great circle measures 24901.55 miles round the equator
// and 24859.82 through the poles, and circles in between lose length with
// their tilt (see great_circle.h).
//
// A few factors are deliberately not the exact ones. Each such copy is named
// below and says where it shows: the read-outs, reports and logs print the
// figures those factors give, and changing one would change printed digits.
#pragma once

// ---- angles ----

constexpr double PI_VALUE = 3.14159265358979323846;
constexpr double TWO_PI = 2 * PI_VALUE;
constexpr double DEGREES_PER_RADIAN = 57.2957795131;
// The EquiDist circle steps its azimuths and places its points with this
// shorter rounding; its pixels are what it gives.
constexpr double CIRCLE_DEGREES_PER_RADIAN = 57.29578;

// ---- the earth ----

constexpr double EQUATORIAL_CIRCUMFERENCE = 24901.55;
constexpr double POLAR_CIRCUMFERENCE = 24859.82;
constexpr double HALF_EQUATOR = 12450.775;
// Half a meridian circle is HALF_EQUATOR less this.
constexpr double MERIDIAN_HALF_REDUCTION = 20.865;
// Miles per degree of arc near the vertex of an equatorial circle; a
// meridian circle has VERTEX_MILES_REDUCTION fewer.
constexpr double VERTEX_MILES_PER_DEGREE = 69.171;
constexpr double VERTEX_MILES_REDUCTION = 0.231;
// The radius of the sphere the EquiDist circle is drawn on.
constexpr double SPHERE_RADIUS_MILES = 3959.43;
// Points this far apart are antipodes; the distance is held there.
constexpr double ANTIPODAL_MILES = 12430.0;
// Read-outs and reports show an arc no longer than this.
constexpr double ARC_DISPLAY_LIMIT = 12429.9;
// A whole circle as shown in GreatCircle mode (the polar circumference,
// rounded to a whole mile).
constexpr double FULL_CIRCLE_SHOWN = 24860.0;

// ---- miles on the map (1.5 pixels per degree) ----

// One pixel along a meridian.
constexpr double MERIDIAN_MILES_PER_PIXEL = 46.037;
// One pixel along the equator (VERTEX_MILES_PER_DEGREE / 1.5, rounded);
// the scale bar shrinks it with the cosine of the latitude.
constexpr double EQUATOR_MILES_PER_PIXEL = 46.114;

// ---- units ----

constexpr double MILES_PER_NAUTICAL_MILE = 1.15078;
// Kilometres in the distance read-out, the DATA line, the rows of the .AIR
// file, the scale bar and a radius typed in kilometres.
constexpr double KILOMETRES_PER_MILE = 1.6093442;
// The journey log (every kilometre column and sum), the average line of the
// .AIR file and a radius carried over from kilometres to miles use this
// shorter factor; their kilometre figures are what it gives, which at some
// distances is one less than KILOMETRES_PER_MILE would print.
constexpr double KILOMETRES_PER_MILE_SHORT = 1.60934;
// The sea-lane total in kilometres has its own, shorter still.
constexpr double SEA_LANE_KILOMETRES_PER_MILE = 1.6093;
