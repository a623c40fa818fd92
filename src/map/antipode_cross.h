// The cross at the antipode of the mouse, with what it covers.
#pragma once

// Moves the antipode cross for a mouse at (x, y); erase_only puts back what
// the cross covers and forgets it.
void update_antipode_cross(int x, int y, int erase_only);
