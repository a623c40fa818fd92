#include "game/results_report.h"

char results_file_name[16] = "";
int results_file_chosen = 0;
int results_file_created = 0;
int results_count = 0;

void results_dialog() {}
int write_results(int) { return RESULTS_FAILED; }
void description_excerpt(const char*, char* out) { out[0] = 0; }
