/*
 * Holds the single record of the loaded city set and puts it back to its defaults.
 */
#include "state/city_set.h"

CitySet city_set;

void reset_city_set() { city_set = CitySet{}; }
