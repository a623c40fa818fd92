// Save-under buffers: screen images kept under pop-ups, allocated once at
// start-up and kept for the whole run.
#pragma once
#include <cstdint>

struct SaveBuffer {
    uint8_t* data;    // an image as vga_get_image writes it; null until allocated
    long capacity;    // bytes
    int saved;        // set while the buffer holds a saved image
};

// The five dialog pictures (ui/dialog_pictures.h draws them).
struct DialogPictures {
    SaveBuffer gmt_setter;     // 81x29
    SaveBuffer radius_panel;   // 81x29
    SaveBuffer heading_dial;   // 89x39
    SaveBuffer home_end;       // 78x61
    SaveBuffer erase_save;     // 95x17, the Erase/SAVE button base
};

struct SaveUnders {
    // The map under the city window, (34, 297)-(140, 389), saved by each map drawing.
    SaveBuffer map_under_city_window;
    SaveBuffer popup_buffer;          // 216x126: choosers, prompts, GMT setting, tables
    SaveBuffer clue_box_buffer;       // 202x50: under show_clue's box
    SaveBuffer name_label_buffer[3];  // 76x12: under the Home, End and third name labels
    SaveBuffer key_label_buffer[25];  // 31x13: under the key-label overlay
    DialogPictures dialog_pictures;
    SaveBuffer scale_bar_image;       // 80x13: the scale bar; allocated when the COLORS button is first drawn
};
extern SaveUnders save_unders;

// Allocates every buffer not allocated yet. Returns 0, or -1 when one could
// not be allocated (the others are kept).
int allocate_save_buffers();
// Allocates room for a w x h image. Returns 0, or -1 when out of memory.
int allocate_save_buffer(SaveBuffer* b, int w, int h);

// Saves a screen rectangle (inclusive corners). Returns 0, or -1 when the
// buffer is missing or too small (nothing is saved then).
int save_area(SaveBuffer* b, int x1, int y1, int x2, int y2);
// Puts the saved image back with its top-left corner at (x, y); does nothing
// when nothing was saved.
void restore_area(const SaveBuffer* b, int x, int y);
