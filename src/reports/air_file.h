// The .AIR report: time difference, heading and distance from Home to every
// city of the active set, with the average distance.
#pragma once
#include <cstdio>

// The whole <F5> command, from the mouse position (x, y); by_click is 1
// when started by a click on the DistFile icon.
void make_air_file(int x, int y, int by_click);
// The bottom bar <Enter> File / <F1> Overview / <Esc> Cancel; 1 for File,
// 0 for Cancel. The mouse goes back to (x, y) on leaving.
int air_file_menu(int x, int y);
// The three-line explanation under the menu bar.
void air_file_overview();

// The report's name for the current Home: LANDSEA.AIR for a map point,
// else up to 8 letters of the Home city's name and ".AIR".
void air_file_name(char* out, int size);
// Writes the whole report for the current Home into f (opened for binary
// writing: line ends are written as CR LF). row_shown, when given, is
// called with each destination before its row is written. Returns the
// average distance in whole miles.
long write_air_report(std::FILE* f, void (*row_shown)(int index));
