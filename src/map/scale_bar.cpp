#include "map/scale_bar.h"

#include <cmath>
#include <cstdlib>

#include "state/modes.h"
#include "frame/platform/dos.h"
#include "frame/platform/vga.h"
#include "ui/screen_layout.h"
#include "geo/projection.h"
#include "geo/units.h"
#include "map/colors_button.h"
#include "map/overlays.h"
#include "map/world_map.h"
#include "ui/draw.h"
#include "ui/input_waits.h"
#include "ui/map_covers.h"
#include "ui/stroke_font.h"
#include "state/overlays.h"

const int scale_steps[SCALE_STEPS] = {20, 50, 100, 200, 500, 1000, 1500, 2000};
const char* const scale_labels[SCALE_STEPS] = {"  20", "  50", " 100", " 200", " 500", "1000", "1500", "2000"};

namespace {

constexpr int WINDOW_RIGHT = 140, WINDOW_TOP = 297, WINDOW_BOTTOM = 389;

bool on_button(int x, int y) { return 595 <= x && x <= 635 && 133 <= y && y <= 158; }

constexpr int BAR_WIDTH = 80, BAR_HEIGHT = 13;
constexpr int ZONE_STRIP_BOTTOM = 104;

constexpr uint8_t SEE_THROUGH = 0xFF;

// The bar on the map: where it was let go (0 = no bar) and its own pixels
// as drawn, SEE_THROUGH where it left the map as it was.
struct ScaleBar {
    int x = 0, y = 0;
    uint8_t pixels[BAR_HEIGHT][BAR_WIDTH];
};
ScaleBar bar;
int lifted_x = 0, lifted_y = 0;   // a bar lifted to go back on top (0 = none)

uint8_t* kept_under_bar(int x, int y) {
    int left = bar.x - 2, top = bar.y - 12;
    if (bar.x == 0 || !save_unders.scale_bar_image.saved || x < left || x >= left + BAR_WIDTH || y < top || y >= top + BAR_HEIGHT) return nullptr;
    return save_unders.scale_bar_image.data + 4 + (y - top) * BAR_WIDTH + (x - left);
}

int shown_over_bar(int x, int y, int under) {
    uint8_t own = bar.pixels[y - (bar.y - 12)][x - (bar.x - 2)];
    return own == SEE_THROUGH ? under : own;
}

// The bar is drawn first on a blank of a colour it never uses, so that its
// own pixels are known whatever colour lies under them.
constexpr int BLANK = 0;

// Which pixels of the bar just drawn on the blank are its own; then the map
// kept under it shows through the others.
void take_bar_pixels() {
    int left = bar.x - 2, top = bar.y - 12;
    int pen = vga_get_color();
    for (int y = top; y < top + BAR_HEIGHT; y++)
        for (int x = left; x < left + BAR_WIDTH; x++) {
            int now = vga_get_pixel(x, y);
            bar.pixels[y - top][x - left] = now == BLANK ? SEE_THROUGH : (uint8_t)now;
            vga_set_color(shown_over_bar(x, y, *kept_under_bar(x, y)));
            vga_set_pixel(x, y);
        }
    vga_set_color(pen);
}

void remove_bar() {
    if (bar.x == 0) return;
    int left = bar.x - 2, top = bar.y - 12;
    if (save_unders.scale_bar_image.saved)
        for (int y = top; y < top + BAR_HEIGHT; y++)
            for (int x = left; x < left + BAR_WIDTH; x++) put_back_under_cover(COVER_SCALE_BAR, x, y, *kept_under_bar(x, y));
    cover_removed(COVER_SCALE_BAR);
    save_unders.scale_bar_image.saved = 0;
    settle_marks_after_restore(left, top, left + BAR_WIDTH - 1, top + BAR_HEIGHT - 1, true);
    // the time-zone strip above the map as it now stands
    if (top <= ZONE_STRIP_BOTTOM) show_zone_strip(overlays.zones_shown ? 1 : 0);
    bar.x = bar.y = 0;
}

// The map at (x, y) under the covers there: the bar's colours do not
// depend on the Lat/Long lines it lies over.
int map_colour(int x, int y) {
    int under = map_under_covers(x, y);
    return under >= 0 ? under : vga_get_pixel(x, y);
}

// Ice under the bar's ends: the bar is drawn in its ice colours.
bool ice_under_bar(int x, int y) {
    int n;
    if (scale_step(y, modes.distance_unit, &n) < 0) return false;
    for (int i = 0; i < n + 5; i++)
        if (map_colour(x + i, y - 6) == 6 || map_colour(x + i, y) == 6) return true;
    return false;
}

void draw_bar_lines(int x, int y, bool ice) {
    int n;
    int step = scale_step(y, modes.distance_unit, &n);
    if (step < 0) return;
    int pen = vga_get_color();
    uint16_t style = vga_get_line_style();
    vga_set_line_style(0xFFFF);
    vga_set_color(ice ? 14 : 2);
    draw::line(x, y - 1, x, y - 4);
    draw::line(x, y, x + n - 2, y);
    draw::line(x + n - 1, y, x + n - 1, y - 3);
    int size = current_font_size();
    select_font_size(11);
    vga_set_color(ice ? 13 : 2);
    set_text_origin(x - 2, y - 6);
    draw_text("0");
    set_text_origin(x + n - 9, y - 6);
    draw_text(scale_labels[step]);
    select_font_size(size);
    vga_set_color(pen);
    vga_set_line_style(style);
}

void draw_bar(int x, int y) {
    bool ice = ice_under_bar(x, y);
    save_area(&save_unders.scale_bar_image, x - 2, y - 12, x + 77, y);
    bar.x = x;
    bar.y = y;
    if (!save_unders.scale_bar_image.saved) {
        draw_bar_lines(x, y, ice);
        return;
    }
    int pen = vga_get_color();
    vga_set_color(BLANK);
    vga_rectangle(VGA_FILL, x - 2, y - 12, x + 77, y);
    vga_set_color(pen);
    draw_bar_lines(x, y, ice);
    take_bar_pixels();
    cover_drawn(COVER_SCALE_BAR, kept_under_bar, shown_over_bar);
}

}  // namespace

int scale_bar_column() { return bar.x; }

int scale_step(int row, int unit, int* pixels) {
    double degrees = std::abs(row - MAP_CENTRE_Y) / PIXELS_PER_DEGREE;
    double r = std::cos(degrees / DEGREES_PER_RADIAN) * EQUATOR_MILES_PER_PIXEL * 60;
    if (unit == 2) r *= KILOMETRES_PER_MILE;
    int first = 0;
    while (first < SCALE_STEPS && scale_steps[first] < r) first++;
    int step = first - 1;
    if (step < 0) {
        *pixels = 0;
        return -1;
    }
    *pixels = (int)(scale_steps[step] / r * 60);
    return step;
}

void redraw_scale_bar() {
    if (bar.x == 0) return;
    int x = bar.x, y = bar.y;
    int shown = mouse_cursor_shown();
    mouse_cursor(0);
    remove_bar();
    draw_bar(x, y);
    if (shown) mouse_cursor(1);
}

void lift_scale_bar() {
    lifted_x = bar.x;
    lifted_y = bar.y;
    if (bar.x == 0) return;
    int shown = mouse_cursor_shown();
    mouse_cursor(0);
    remove_bar();
    if (shown) mouse_cursor(1);
}

void lay_scale_bar() {
    if (lifted_x == 0) return;
    int shown = mouse_cursor_shown();
    mouse_cursor(0);
    draw_bar(lifted_x, lifted_y);
    lifted_x = lifted_y = 0;
    if (shown) mouse_cursor(1);
}

void forget_scale_bar() {
    if (bar.x == 0) return;
    cover_removed(COVER_SCALE_BAR);
    save_unders.scale_bar_image.saved = 0;
    bar.x = bar.y = 0;
}

void place_scale(int x, int y) {
    if (on_button(x, y)) {
        // pressed on the button: the bar goes where the button is let go
        draw_scale_icon(1);
        wait_mouse_released(0);
        mouse_state(&x, &y);
        draw_scale_icon(0);
    }
    bool button = on_button(x, y);
    if (!button && (x < MAP_LEFT || x > MAP_RIGHT || y < MAP_TOP || y > MAP_BOTTOM)) return;
    if (x > 510 && !button) x = 510;
    // the bar keeps clear of the city window
    if (modes.cities_only && !button && x - 2 <= WINDOW_RIGHT && y >= WINDOW_TOP && y - 12 <= WINDOW_BOTTOM) x = WINDOW_RIGHT + 3;
    mouse_cursor(0);
    remove_bar();
    if (!button) draw_bar(x, y);
    mouse_cursor(1);
}
