// The Lat/Long lines: a meridian, its opposite and a parallel through the
// current city or the picked point, with what they cover.
#pragma once

// Through the current city (CitiesOnly) or the picked point; a second
// call removes them.
void show_latlong_lines(int x, int y);
// Forgets the lines without putting anything back (the map was redrawn).
void forget_latlong_lines();
