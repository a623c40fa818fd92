// The five dialog pictures, drawn once at start-up and put on the screen
// with vga_put_image whenever their dialog opens.
#pragma once
#include "ui/save_under.h"

// They are kept in save_unders.dialog_pictures; put one on the screen with
// restore_area(&save_unders.dialog_pictures.gmt_setter, x, y).

// Draws each picture in the top-left corner with all 16 palette entries
// black, saves it and clears the screen; the palette values are put back
// afterwards. Buffers are allocated on the first call. Returns 0, or -1
// when a buffer could not be allocated (that picture is not saved).
int draw_dialog_pictures();
