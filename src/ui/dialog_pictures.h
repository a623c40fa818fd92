// The five dialog pictures, drawn once at start-up and put on the screen
// with vga_put_image whenever their dialog opens.
#pragma once
#include "ui/save_under.h"

// Put one on the screen with restore_area(&picture, x, y).
extern SaveBuffer gmt_setter_picture;     // 81x29
extern SaveBuffer radius_panel_picture;   // 81x29
extern SaveBuffer heading_dial_picture;   // 89x39
extern SaveBuffer home_end_picture;       // 78x61
extern SaveBuffer erase_save_picture;     // 95x17, the Erase/SAVE button base

// Draws each picture in the top-left corner with all 16 palette entries
// black, saves it and clears the screen; the palette values are put back
// afterwards. Buffers are allocated on the first call. Returns 0, or -1
// when a buffer could not be allocated (that picture is not saved).
int draw_dialog_pictures();
