#include "map/gmt_clock.h"

int gmt_time = 0;
int home_time = -1;
int end_time = -1;
