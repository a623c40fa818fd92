// The MultiPath journey log, distance.log.
#pragma once

enum { LOG_OPEN = 1, LOG_LABELS = 2, LOG_DISTANCES = 3, LOG_FINISH = 4, LOG_END_CHOICE = 5 };

extern int log_unsaved;   // distance.log holds a journey not saved under another name

int multipath_log(int operation);
