// Commands that act on the whole map: Clear map, the magnifier, the time
// zones and MultiPath toggles, and the antipode cross.
#pragma once

void clear_map(int from_icon, int x, int y);
// Set while something stays drawn on the map that only clearing the map
// takes away (the target names a medal game writes); Clear map resets it.
void magnifier(int x, int y);
// Time zones: by_click with the click's y; by key otherwise.
void toggle_time_zones(int by_click, int y);
// MultiPath: by_click from the icon, else F3.
void toggle_multipath(int by_click);
// Home and End forgotten: markers, names, coordinates, times, headings and
// distances cleared from the read-outs.
void clear_home_end_readouts();
