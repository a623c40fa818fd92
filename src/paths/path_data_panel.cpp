/*
 * Shows the DATA line for the last traced path, and the earth-constant panels, on text row 30.
 * show_last_data formats path_data.last_path with last_data_text and saves the map under a caption
 * before drawing it. It then marks the path's pole on the map with a nine-pixel plus, remembering
 * the pixels that plus covers. After the button or key is released, it puts those pixels and the
 * caption area back. show_earth_constants writes fixed text for the chosen unit and waits for key
 * release.
 */
#include "paths/path_data_panel.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "frame/platform/dos.h"
#include "frame/platform/vga.h"
#include "ui/screen_layout.h"
#include "geo/great_circle.h"
#include "paths/path_tracer.h"
#include "geo/units.h"
#include "map/overlays.h"
#include "ui/draw.h"
#include "ui/input_waits.h"
#include "ui/prompt_line.h"
#include "ui/save_under.h"
#include "ui/stroke_font.h"
#include "state/modes.h"
#include "state/overlays.h"

namespace {

void draw_caption(int colour) {
    vga_set_color(colour);
    vga_move_to(392, 460);
    vga_line_to(392, 456);
    vga_line_to(427, 456);
    vga_move_to(590, 460);
    vga_line_to(590, 456);
    vga_line_to(555, 456);
    select_font_size(0);
    set_text_origin(424, 458);
    draw_text(" 'North Pole' of path ");
}

}  // namespace

int last_data_text(const LastPath& p, int unit, char* out, int size) {
    char distance[16];
    // The distance is rounded to the nearest whole mile or kilometre.
    if (unit == 2) snprintf(distance, sizeof distance, "%5ldkm ", (long)(miles_to_kilometres(p.distance) + 0.5));
    else snprintf(distance, sizeof distance, "%5dmi ", (int)(p.distance + 0.5));
    // The three pads keep the longitude seven characters wide: -75.50 gets one, 5.25 gets three
    // and 120.00 gets one.
    const char* pad1 = std::fabs(p.pole_lon) < 100 ? " " : "";
    const char* pad2 = std::fabs(p.pole_lon) < 10 ? " " : "";
    const char* pad3 = p.pole_lon > 0 ? " " : "";
    return snprintf(out, (size_t)size, "EqXing=%4.1f\xF8 Dist=%sLatd: %5.2f\xF8%s%s%sLond: %5.2f\xF8",
                    std::fabs(p.crossing_angle), distance, p.pole_lat, pad1, pad2, pad3, p.pole_lon);
}

void pole_marker_centre(const LastPath& p, int* c, int* r) {
    *c = (int)(p.pole_lon * 1.5 + 320.5);
    *r = (int)(-p.pole_lat * 1.5 + 240.1);
}

// What the caption under the data covers.
static SaveBuffer under_caption = {};
static const int CAPTION_X1 = 392, CAPTION_Y1 = 446, CAPTION_X2 = 590, CAPTION_Y2 = 462;

void show_last_data(int from_mouse) {
    mouse_set_position(622, 455);
    show_prompt_line(PROMPT_CLEAR);
    // A pole at exactly 90 degrees north is given the opposite longitude, wrapped back into
    // -180..180.
    if (path_data.last_path.pole_lat == 90.0f) {
        path_data.last_path.pole_lon += 180.0f;
        if (path_data.last_path.pole_lon > 180.0f) path_data.last_path.pole_lon -= 360.0f;
    }
    char text[96];
    last_data_text(path_data.last_path, modes.distance_unit, text, sizeof text);
    mouse_cursor(0);
    draw::text(30, 5, 13, "Last Data Pts:     ");
    draw::text(30, 24, 6, text);
    // The caption's save buffer is allocated on first use and then kept.
    if (!under_caption.data)
        allocate_save_buffer(&under_caption, CAPTION_X2 - CAPTION_X1 + 1, CAPTION_Y2 - CAPTION_Y1 + 1);
    save_area(&under_caption, CAPTION_X1, CAPTION_Y1, CAPTION_X2, CAPTION_Y2);
    draw_caption(15);

    int c, r;
    pole_marker_centre(path_data.last_path, &c, &r);
    uint8_t across[9], down[9];
    for (int i = 0; i < 9; i++) {
        int v = vga_get_pixel(c - 4 + i, r);
        across[i] = (uint8_t)(v < 0 ? 0 : v);
        v = vga_get_pixel(c, r - 4 + i);
        down[i] = (uint8_t)(v < 0 ? 0 : v);
    }
    for (int i = 0; i < 9; i++) {
        // The plus is drawn in colour 4 over colour 6 and in 15 elsewhere. The covered pixels were
        // read beforehand, with an off-screen read stored as 0.
        vga_set_color(across[i] == 6 ? 4 : 15);
        vga_set_pixel(c - 4 + i, r);
        vga_set_color(down[i] == 6 ? 4 : 15);
        vga_set_pixel(c, r - 4 + i);
    }
    if (from_mouse) {
        wait_mouse_released(0);
        wait_mouse_released(1);
    } else {
        wait_keys_released();
    }
    for (int i = 8; i >= 0; i--) {
        vga_set_color(down[i]);
        vga_set_pixel(c, r - 4 + i);
        vga_set_color(across[i]);
        vga_set_pixel(c - 4 + i, r);
    }
    // Without a saved area, the caption is erased by redrawing it in colour 0.
    if (under_caption.saved) restore_area(&under_caption, CAPTION_X1, CAPTION_Y1);
    else draw_caption(0);
    under_caption.saved = 0;
    mouse_cursor(1);
    show_prompt_line(PROMPT_RESTING);
    draw_sealanes_icon(0);
}

void show_earth_constants(int kind) {
    show_prompt_line(PROMPT_CLEAR);
    bool km = modes.distance_unit == 2;
    const char* title = kind == 1 ? "CIRCUMFERENCES     " : "RADIUS Values:     ";
    const char* values = kind == 1 ? (km ? "P=40008.002  E=40075.16   (Km.) " : "P=24859.82   E=24901.55   (Mi.) ")
                                   : (km ? "Pol=6356.89  Eqt=6378.16  (Km.) " : "Pol=3949.99  Eqt=3963.205 (Mi.) ");
    mouse_cursor(0);
    draw::text(30, 5, 2, title);
    draw::text(30, 24, 2, values);
    mouse_cursor(1);
    wait_keys_released();
    show_prompt_line(PROMPT_RESTING);
}
