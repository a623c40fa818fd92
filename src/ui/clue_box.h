// The clue box: a three-line help text in a framed box at (119, 280)-(320, 329),
// closed by a key, a mouse button or a held Shift, Ctrl or Alt.
#pragma once

// Shows clue n (0-53); (x, y) is where the mouse goes back afterwards.
// Clue 42 returns with the box still up (the caller saved the area).
void show_clue(int n, int x, int y);
