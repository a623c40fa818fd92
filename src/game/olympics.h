// The Olympics: the timed city-locating game.
#pragma once

void run_olympics();
// Something has been drawn on the map since it was last cleared (a path, a
// point, an irregular path, the target names of a medal game), or Home or
// End is set: the game offers to erase the map first.
int map_in_use();
