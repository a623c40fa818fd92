// The DATA read-out of the last path and the earth-constants panels.
#pragma once

void show_last_data(int from_mouse);
void show_earth_constants(int kind);   // 1 circumferences, else radii
