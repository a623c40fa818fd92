#include "ui/map_covers.h"

#include "frame/platform/vga.h"
#include "state/modes.h"
#include "ui/save_under.h"

namespace {

struct Cover {
    KeptPixel kept = nullptr;
    ShownOver shown = nullptr;
    unsigned long drawn = 0;   // 0 while off the map
};
// The covers up, and how many were drawn so far (their order).
struct Covers {
    Cover covers[COVER_COUNT];
    unsigned long draw_count = 0;
};

Covers up;

// The cover drawn first after `after` that up.covers (x, y); -1 when none.
int next_cover(unsigned long after, int x, int y) {
    int next = -1;
    for (int i = 0; i < COVER_COUNT; i++)
        if (up.covers[i].drawn > after && (next < 0 || up.covers[i].drawn < up.covers[next].drawn) && up.covers[i].kept(x, y)) next = i;
    return next;
}

// Each cover drawn over (x, y) after `after` keeps the colour under it and
// passes on what it shows over it; returns what the topmost one shows.
int pass_up(unsigned long after, int x, int y, int colour) {
    for (int i = next_cover(after, x, y); i >= 0; i = next_cover(up.covers[i].drawn, x, y)) {
        *up.covers[i].kept(x, y) = (uint8_t)colour;
        colour = up.covers[i].shown(x, y, colour);
    }
    return colour;
}

}  // namespace

void cover_drawn(int id, KeptPixel kept, ShownOver shown) {
    up.covers[id].kept = kept;
    up.covers[id].shown = shown;
    up.covers[id].drawn = ++up.draw_count;
}

void cover_removed(int id) { up.covers[id].drawn = 0; }

void put_back_under_cover(int id, int x, int y, int colour) {
    vga_set_color(pass_up(up.covers[id].drawn, x, y, colour));
    vga_set_pixel(x, y);
}

int map_under_covers(int x, int y) {
    int lowest = next_cover(0, x, y);
    return lowest < 0 ? -1 : *up.covers[lowest].kept(x, y);
}

int put_under_covers(int x, int y, int colour) { return pass_up(0, x, y, colour); }

void forget_map_covers() {
    for (Cover& c : up.covers) c.drawn = 0;
}

uint8_t* map_kept_under_window(int x, int y) {
    if (!modes.cities_only || !save_unders.map_under_city_window.saved || x < 34 || x > 140 || y < 297 || y > 389) return nullptr;
    return save_unders.map_under_city_window.data + 4 + (y - 297) * 107 + (x - 34);
}

void swap_map_under_window(int x1, int y1, int x2, int y2) {
    int pen = vga_get_color();
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++) {
            uint8_t* kept = map_kept_under_window(x, y);
            if (!kept) continue;
            int shown = vga_get_pixel(x, y);
            vga_set_color(*kept);
            vga_set_pixel(x, y);
            *kept = (uint8_t)shown;
        }
    vga_set_color(pen);
}
