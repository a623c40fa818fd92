#include "game/olympics.h"

void run_olympics() {}
