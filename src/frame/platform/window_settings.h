// The window host's settings (SHORTWAY_SCALE, SHORTWAY_FULLSCREEN,
// SHORTWAY_SLOW_PRESENT, SDL_VIDEODRIVER) and what it says when no window
// can be opened.
#pragma once

// The driver SDL_VIDEODRIVER asks for, if any.
bool driver_requested(const char* name);
// 1/true/yes turn a switch on, 0/false/no or nothing leave it off.
bool switch_setting(const char* name);
// The largest whole scale whose window fits the usable desktop; a requested
// scale is kept to what fits.
int window_scale();
// Why no window could be opened: the display that would not open, or none.
void say_no_display(const char* detail);
// SHORTWAY_SLOW_PRESENT=MS: every present takes MS milliseconds more, as on
// a slow machine.
long long slow_present_setting();
