// The .AIR report: heading and distance from Home to every city.
#pragma once

void make_air_file(int x, int y, int by_click);
