#include "reports/multipath_log.h"

int log_unsaved = 0;

int multipath_log(int) { return 0; }
