/*
 * Holds the single overlays record and puts it back to its defaults.
 */
#include "state/overlays.h"

Overlays overlays;

void reset_overlays() { overlays = Overlays{}; }
