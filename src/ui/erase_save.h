// The Erase/SAVE chooser shown after a path, a circle or a sea lane.
#pragma once

enum { CHOOSER_AFTER_PATH = 1, CHOOSER_AFTER_CIRCLE = 2, CHOOSER_SEALANES = 3 };

// Set once the chooser has answered SAVE.

// Returns 1 for SAVE, 0 for Erase.
int erase_save_chooser(int form);
