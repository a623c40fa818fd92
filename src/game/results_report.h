// The game's results report, its dialog and the numbered results file.
#pragma once

extern char results_file_name[16];   // "olympiad.NNN" as created on disk
extern int results_file_chosen;      // the results file was created in this run
extern int results_file_created;
extern int results_count;            // results since the last form feed

enum { RESULTS_WRITTEN = 0, RESULTS_NOT_READY = 1, RESULTS_FAILED = 2 };

// The PrintNow / Save File / Exit dialog after a Game's graph.
void results_dialog();
// print 1 writes working.prn, 0 appends to the results file. Returns one of
// the RESULTS_ codes.
int write_results(int print);
// The excerpt of a 55-character description shown in the report, into out
// (at least 59 bytes).
void description_excerpt(const char* description, char* out);
