/*
 * Owns the one PathData; a reset assigns it a default-built value.
 */
#include "state/path.h"

PathData path_data;

void reset_path_data() { path_data = PathData{}; }
