// The user-set Greenwich time and the local times derived from it.
#pragma once

extern int gmt_time;    // hours x 100, 0..2300
extern int home_time;   // local hhmm at Home, -1 when not shown
extern int end_time;    // local hhmm at End, -1 when not shown
