#include "game/results_report.h"

char results_file_name[16] = "";
int results_file_chosen = 0;
int results_file_created = 0;
