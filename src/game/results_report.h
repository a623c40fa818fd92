// The game's results report and its numbered results file.
#pragma once

extern char results_file_name[16];   // "olympiad.NNN"
extern int results_file_chosen;      // a free name was found in this run
extern int results_file_created;
