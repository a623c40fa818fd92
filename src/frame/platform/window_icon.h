#pragma once

struct SDL_Window;

// The program's icon, 32x32 RGBA, rows from the top.
extern const int window_icon_size;
extern const unsigned char window_icon_rgba[32 * 32 * 4];

// Gives the window the program's icon.
void set_window_icon(SDL_Window* window);
