#include "state/selection.h"

Selection selection_state;

void reset_selection_state() { selection_state = Selection{}; }
