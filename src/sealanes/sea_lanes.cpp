#include "sealanes/sea_lanes.h"

void plot_sea_lane() {}
