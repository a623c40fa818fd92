/*
 * Both panel entry points do nothing here.
 */
#include "geo/path_data_panel.h"

void show_last_data(int) {}
void show_earth_constants(int) {}
