// The game's results report, its dialog and the numbered results file.
#pragma once

// The file the games' results go to.
struct ResultsFile {
    char name[16] = "";                  // "olympiad.NNN" as created on disk
    int chosen = 0;                      // the results file was created in this run
    int created = 0;
    int count = 0;                       // results since the last form feed
};
extern ResultsFile results_file;
// Back to the state at start.
void reset_results_file();

enum { RESULTS_WRITTEN = 0, RESULTS_NOT_READY = 1, RESULTS_FAILED = 2 };

// The PrintNow / Save File / Exit dialog after a Game's graph.
void results_dialog();
// print 1 writes working.prn, 0 appends to the results file. Returns one of
// the RESULTS_ codes.
int write_results(int print);
// The excerpt of a 55-character description shown in the report, into out
// (at least 59 bytes).
void description_excerpt(const char* description, char* out);
