#include "ui/map_covers.h"

#include "frame/platform/vga.h"

namespace {

struct Cover {
    KeptPixel kept = nullptr;
    unsigned long drawn = 0;   // 0 while off the map
};
Cover covers[COVER_COUNT];
unsigned long draw_count = 0;

}  // namespace

void cover_drawn(int id, KeptPixel kept) {
    covers[id].kept = kept;
    covers[id].drawn = ++draw_count;
}

void cover_removed(int id) { covers[id].drawn = 0; }

void put_back_under_cover(int id, int x, int y, int colour) {
    // the covers drawn later over (x, y), lowest first
    uint8_t* above[COVER_COUNT];
    int n = 0;
    unsigned long after = covers[id].drawn;
    while (true) {
        int next = -1;
        for (int i = 0; i < COVER_COUNT; i++)
            if (covers[i].drawn > after && (next < 0 || covers[i].drawn < covers[next].drawn) && covers[i].kept(x, y)) next = i;
        if (next < 0) break;
        above[n++] = covers[next].kept(x, y);
        after = covers[next].drawn;
    }
    // Each cover keeps the new colour; where it left the pixel as it found
    // it, the colour goes on up, else the cover's own pixel stays in sight.
    for (int i = 0; i < n; i++) {
        int found = *above[i];
        int left = i + 1 < n ? *above[i + 1] : vga_get_pixel(x, y);
        *above[i] = (uint8_t)colour;
        if (left != found) return;
    }
    vga_set_color(colour);
    vga_set_pixel(x, y);
}

void forget_map_covers() {
    for (Cover& c : covers) c.drawn = 0;
}
