/*
 * Owns the one Selection, which can go back to its defaults or to having no Home and End.
 */
#include "state/selection.h"

Selection selection_state;

void reset_selection_state() { selection_state = Selection{}; }

void forget_home_end() { selection_state.home_index = selection_state.end_index = -1; }
