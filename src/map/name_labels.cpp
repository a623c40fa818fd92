// City names written beside their dots, placed where they cover the least.
#include "state/city_table.h"
#include "frame/platform/vga.h"
#include "map/overlays.h"
#include "map/world_map.h"
#include "ui/input_waits.h"
#include "ui/map_covers.h"
#include "ui/save_under.h"
#include "ui/stroke_font.h"
#include "state/overlays.h"

namespace {

struct LabelSpot {
    int x = 0, y = 0;   // top-left of the saved image
};
LabelSpot label_spots[3];

struct Placement {
    int position;   // 1 right-below, 2 right-above, 3 left-below, 4 left-above
    int x, y;       // text origin (baseline)
};

int name_length(const CityRecord& c) {
    int n = CITY_NAME_LENGTH;
    while (n > 0 && (c.name[n - 1] == ' ' || c.name[n - 1] == 0)) n--;
    return n;
}

bool is_upper(int position) { return position == 2 || position == 4; }
bool is_left(int position) { return position >= 3; }

// Moves the label to another position; a move that would leave the map
// keeps that coordinate.
void move_label(Placement* p, int to, int dot_x, int dot_y, int n) {
    if (is_upper(to) && !is_upper(p->position)) {
        if (dot_y > 116) p->y = dot_y - 2;
    } else if (!is_upper(to) && is_upper(p->position)) {
        if (dot_y < 363) p->y = dot_y + 9;
    }
    if (is_left(to) && !is_left(p->position)) {
        if (6 * n + 52 < dot_x) p->x = dot_x - 6 * n;
    } else if (!is_left(to) && is_left(p->position)) {
        if (dot_x < 588 - 6 * n) p->x = dot_x + 2;
    }
    p->position = to;
}

// Pixels of ice, markers, panels and titles the label would cover.
int label_overlap(const Placement& p, int n) {
    if (p.y < 135 || p.y > 345) return 0;
    int count = 0;
    for (int x = p.x; x <= p.x + 6 * n - 2; x++) {
        int near = vga_get_pixel(x, p.y - 1);
        if (near == 6 || near == 10 || near == 11 || near == 12 || near == 14) count++;
        int high = vga_get_pixel(x, p.y - 6);
        if (high == 6 || high == 10 || high == 11) count++;
    }
    return count;
}

}  // namespace

int place_city_label_in(int slot, int index, int preferred, int colour, bool remember_place) {
    if (slot < 0 || slot > 2 || index < 0 || index >= CITY_TABLE_SIZE) return 0;
    if (preferred < 1 || preferred > 4) preferred = 1;
    CityRecord& city = city_entry(index);
    int dot_x = city.map_point.x, dot_y = city.map_point.y;
    int n = name_length(city);

    // A name placed before goes back to its place: a search from there would
    // count the name's own earlier label and write a second one beside it.
    bool placed = city.label_place >= 1 && city.label_place <= 4;
    if (placed) preferred = city.label_place;
    Placement p{1, dot_x + 2, dot_y + 9};
    move_label(&p, preferred, dot_x, dot_y, n);
    int overlap = placed ? 0 : label_overlap(p, n);
    Placement best = p;
    for (int moves = 0; overlap != 0; moves++) {
        if (moves == 3) {
            p = best;
            break;
        }
        move_label(&p, p.position == 4 ? 1 : p.position + 1, dot_x, dot_y, n);
        int o = label_overlap(p, n);
        if (o < overlap) {
            overlap = o;
            best = p;
        }
    }

    int shown = mouse_cursor_shown();
    mouse_cursor(0);
    label_spots[slot] = LabelSpot{p.x, p.y - 8};
    // under the city window the name goes on the map kept there
    swap_map_under_window(p.x, p.y - 8, p.x + 74, p.y + 2);
    save_area(&save_unders.name_label_buffer[slot], p.x, p.y - 8, p.x + 74, p.y + 2);
    char text[CITY_NAME_LENGTH + 1];
    for (int i = 0; i < n; i++) text[i] = city.name[i];
    text[n] = 0;
    int size = current_font_size();
    int pen = vga_get_color();
    uint16_t style = vga_get_line_style();
    vga_set_line_style(0xFFFF);
    select_font_size(0);
    vga_set_color(colour);
    set_text_origin(p.x, p.y);
    draw_text(text);
    select_font_size(size);
    vga_set_color(pen);
    vga_set_line_style(style);
    swap_map_under_window(p.x, p.y - 8, p.x + 74, p.y + 2);
    if (shown) mouse_cursor(1);

    if (remember_place) city.label_place = (int16_t)p.position;
    return p.position;
}

int place_city_label(int index, int preferred, int colour) {
    int slot = colour == 10 ? LABEL_HOME : colour == 11 ? LABEL_END : LABEL_THIRD;
    return place_city_label_in(slot, index, preferred, colour, overlays.names_shown != 0);
}

void remove_city_label(int slot) {
    if (slot < 0 || slot > 2 || !save_unders.name_label_buffer[slot].saved) return;
    int shown = mouse_cursor_shown();
    mouse_cursor(0);
    const LabelSpot& at = label_spots[slot];
    swap_map_under_window(at.x, at.y, at.x + 74, at.y + 10);
    restore_area(&save_unders.name_label_buffer[slot], at.x, at.y);
    swap_map_under_window(at.x, at.y, at.x + 74, at.y + 10);
    save_unders.name_label_buffer[slot].saved = 0;
    // the marker is left alone: labels come off while the ends' markers move
    settle_marks_after_restore(label_spots[slot].x, label_spots[slot].y, label_spots[slot].x + 74, label_spots[slot].y + 10, false);
    if (shown) mouse_cursor(1);
}

void keep_city_label(int slot) {
    if (slot >= 0 && slot <= 2) save_unders.name_label_buffer[slot].saved = 0;
}
