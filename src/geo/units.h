// Distance units: statute miles, nautical miles, kilometres.
#pragma once
#include "geo/earth.h"

inline double miles_to_nautical(double miles) { return miles / MILES_PER_NAUTICAL_MILE; }
inline double miles_to_kilometres(double miles) { return miles * KILOMETRES_PER_MILE; }
// A radius typed in kilometres, in whole miles.
inline long kilometres_to_whole_miles(double km) { return (long)(km / KILOMETRES_PER_MILE); }
