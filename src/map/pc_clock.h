// The PC's own clock at the bottom right of the screen.
#pragma once

// only_if_changed 0 clears the read-out and forces the next call to redraw.
void update_pc_clock(int only_if_changed);
