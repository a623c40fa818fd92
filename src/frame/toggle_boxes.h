// The four toggle boxes above the map and the four mode boxes below it.
#pragma once

extern int toggle_key_code;   // 1..8 when the call comes from a key, else 0

// The box selected by toggle_key_code, or by the click at (x, y).
void toggle_box(int x, int y);
