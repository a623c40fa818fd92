#include "reports/multipath_log.h"

int log_unsaved = 0;
char log_file_name[16] = "distance.log";
int save_counter = 0;
int logged_legs = 0;

int multipath_log(int, double) { return 0; }
int save_log_copy() { return 0; }
