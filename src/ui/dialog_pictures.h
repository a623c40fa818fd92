// The five dialog pictures, drawn once at start-up and put on the screen
// with vga_put_image whenever their dialog opens.
#pragma once
#include "ui/save_under.h"

// Put one on the screen with restore_area(&dialog_pictures.gmt_setter, x, y).
struct DialogPictures {
    SaveBuffer gmt_setter;     // 81x29
    SaveBuffer radius_panel;   // 81x29
    SaveBuffer heading_dial;   // 89x39
    SaveBuffer home_end;       // 78x61
    SaveBuffer erase_save;     // 95x17, the Erase/SAVE button base
};

extern DialogPictures dialog_pictures;

// Draws each picture in the top-left corner with all 16 palette entries
// black, saves it and clears the screen; the palette values are put back
// afterwards. Buffers are allocated on the first call. Returns 0, or -1
// when a buffer could not be allocated (that picture is not saved).
int draw_dialog_pictures();
