#include "frame/toggle_boxes.h"

int toggle_key_code = 0;

void toggle_box(int x, int y) {
    (void)x;
    (void)y;
    toggle_key_code = 0;
}
