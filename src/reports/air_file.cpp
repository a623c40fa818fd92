#include "reports/air_file.h"

void make_air_file(int, int, int) {}
