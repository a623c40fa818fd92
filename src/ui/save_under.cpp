/*
 * Allocates save-under buffers sized by vga_image_size, and copies screen rectangles into them and
 * back. A buffer must be allocated before save_area can fill it. save_area sets saved only after a
 * copy succeeds, and restore_area draws nothing unless saved is set.
 */
#include "ui/save_under.h"

#include <new>

#include "frame/platform/vga.h"

SaveUnders save_unders = {};

int allocate_save_buffer(SaveBuffer* b, int w, int h) {
    // Returns 0 without reallocating when data is already set, so calling this again keeps the
    // existing buffer.
    if (b->data) return 0;
    long size = vga_image_size(0, 0, w - 1, h - 1);
    if (size <= 0) return -1;
    b->data = new (std::nothrow) uint8_t[size];
    b->capacity = b->data ? size : 0;
    b->saved = 0;
    return b->data ? 0 : -1;
}

int allocate_save_buffers() {
    // OR-ing the results gives -1 if any buffer failed, while the loop still goes on to allocate
    // the rest.
    int rc = 0;
    rc |= allocate_save_buffer(&save_unders.popup_buffer, 216, 126);
    rc |= allocate_save_buffer(&save_unders.clue_box_buffer, 202, 50);
    for (auto& b : save_unders.name_label_buffer) rc |= allocate_save_buffer(&b, 76, 12);
    for (auto& b : save_unders.key_label_buffer) rc |= allocate_save_buffer(&b, 31, 13);
    return rc;
}

int save_area(SaveBuffer* b, int x1, int y1, int x2, int y2) {
    // saved is cleared first, so a failed save leaves nothing that restore_area could put back by
    // mistake.
    b->saved = 0;
    if (!b->data || vga_image_size(x1, y1, x2, y2) > b->capacity) return -1;
    vga_get_image(x1, y1, x2, y2, b->data);
    b->saved = 1;
    return 0;
}

void restore_area(const SaveBuffer* b, int x, int y) {
    if (b->saved) vga_put_image(x, y, b->data);
}
