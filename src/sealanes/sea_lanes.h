// SeaLanes: irregular paths plotted by hand with a running distance.
#pragma once

void plot_sea_lane();
