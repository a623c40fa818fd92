/*
 * Holds the single modes record and puts it back to its defaults.
 */
#include "state/modes.h"

Modes modes;

void reset_modes() { modes = Modes{}; }
