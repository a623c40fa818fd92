// What tests, benchmarks and fuzz targets ask of the host besides what the
// program uses: a script given as text, its progress and failures, the
// power-on state, and the sounds made.
#pragma once
#include "frame/platform/host.h"

// Loads a script file for the headless host. Returns 0, or 2 after reporting
// a malformed line on standard error.
int host_start_script(const char* path);
// Replaces the script with the given text (same language as files).
// Returns 0, or 2 when a line is malformed.
int headless_load_script(const char* text);
// Lines of the script still to run (0 when finished).
int headless_pending();
// Number of failed expectations so far.
int headless_failures();
// Puts the screen, devices and virtual clock back to their power-on state
// (clock at SHORTWAY_TIME or 2000-01-01 12:00:00; no script).
void platform_reset();
// Sounds started so far (heard only with the window host).
int host_tone_count();
// The time a print job's command may take (60 s unless changed).
void printer_time_limit(long long us);
