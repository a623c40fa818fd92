// The all-time Top Ten table of the current city set.
#pragma once

void topten_view(int x, int y);
