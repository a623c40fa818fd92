#include "game/topten.h"

void topten_view(int, int) {}
