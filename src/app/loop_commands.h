// The commands the command loop runs for a key or an icon, each a small
// step around the feature that does the work.
#pragma once

// Esc and Alt-X: a short message, then the key strip again.
void escape_message();
// Clears the text strip at the top up to x2.
void clear_text_strip(int x2);
// The PC clock, where it shows and the key labels leave it room.
void refresh_clock();
// H and the clock icon: shows or hides the PC clock.
void toggle_clock();
// Q: leave the program; always 1.
int quit_by_key();
// STOP: leave the program; always 1.
int quit_by_stop();
// F8, F9 and the speed arrows: the mouse speed one level down or up.
void change_speed(int delta);
void mouse_back(int x, int y);
// B and the Top Ten icon.
void top_ten(int x, int y);
// D and the DATA box: the last path's data, or the box's clue.
void data_panel(int from_mouse, int x, int y);
// O and the Olympics icon (not in MultiPath).
void olympics();
// M and K: miles or kilometres (not in MultiPath).
void units(int unit);
// W and the names icon: the city names shown or hidden.
void write_names();
// Moves the city window by a scroll key (extended code).
void scroll_window(int code);
bool is_scroll_key(int code);
