/*
 * Draws the fixed controls of the main screen: the four toggle boxes, the mode panel with its
 * brackets, the icons of the bottom band and of both side columns, and the STOP sign. Each public
 * function hides the mouse cursor with hide_cursor, draws, then calls restore_cursor with the
 * result. That lets these functions nest inside each other, as draw_toggle_row calls
 * draw_toggle_light. The state to display comes either from arguments or from the shared overlays,
 * modes, controls and selection_state records, read at drawing time.
 */
#include "ui/screen_layout.h"

#include <cstdio>
#include <initializer_list>

#include "state/city_table.h"
#include "ui/icon_art.h"
#include "state/modes.h"
#include "frame/platform/vga.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/input_waits.h"
#include "ui/stroke_font.h"
#include "state/controls.h"
#include "state/overlays.h"
#include "state/selection.h"

// ---- toggle row ----

struct TopBox {
    const char* text;
    int label_x;
    int has_light;
};

// The four boxes are spaced 147 pixels apart, starting at x 50. Only Set GMT has no indicator
// light, so draw_toggle_light ignores code 3.
static const TopBox top_boxes[4] = {
    {"  Cities ", 73, 1}, {"   Grid  ", 217, 1}, {" Set GMT ", 364, 0}, {"Antipode", 519, 1},
};

// Codes are 1-based box numbers. The light fills (57+dx,85)-(67+dx,90), in colour 10 when on and 0
// when off. For example, code 4 gives dx = 441 and fills (498,85)-(508,90). Codes outside 1-4, and
// the box without a light, draw nothing.
void draw_toggle_light(int code, int on) {
    if (code < 1 || code > 4 || !top_boxes[code - 1].has_light) return;
    int was = hide_cursor();
    int dx = 147 * (code - 1);
    draw::fill(on ? 10 : 0, 57 + dx, 85, 67 + dx, 90);
    restore_cursor(was);
}

// Draws frames, fills and labels first and the lights last, using the overlay flags as they are at
// the time of the call.
void draw_toggle_row() {
    int was = hide_cursor();
    for (int i = 0; i < 4; i++) {
        int dx = 147 * i;
        draw::frame(1, 50 + dx, 79, 150 + dx, 96);
        draw::fill(colours::PANEL, 51 + dx, 80, 149 + dx, 95);
        if (top_boxes[i].has_light) draw::frame(2, 56 + dx, 84, 68 + dx, 91);
        draw::label(3, 2, top_boxes[i].label_x, 91, top_boxes[i].text);
    }
    draw_toggle_light(1, overlays.city_dots_shown);
    draw_toggle_light(2, overlays.grid_on);
    draw_toggle_light(4, overlays.antipode_shown);
    restore_cursor(was);
}

// ---- mode panel ----

static void two_lines(int x, int y, int x2, int y2, const char* first, int c1, const char* second, int c2) {
    draw::label(2, c1, x, y, first);
    vga_set_color(c2);
    // A negative x2 puts the second line under the first: it returns to (x, y) and moves down one
    // text line. Otherwise the second line starts at (x2, y2). The second line uses c2, set on the
    // pen, rather than a label colour.
    if (x2 < 0) {
        set_text_origin(x, y);
        text_newline();
    } else {
        set_text_origin(x2, y2);
    }
    draw_text(second);
}

// The four two-line mode boxes: where they are, their lines, and each
// line's colour with the flag set and clear (second line at x2, y2, or
// under the first when x2 is -1).
struct ModeBox {
    // x1 and x2 bound the fill that clears the box over rows 383-412. (x, y) places the first line
    // and (second_x, second_y) the second.
    int x1, x2, x, y, second_x, second_y;
    const char* first;
    int first_set, first_clear;
    const char* second;
    int second_set, second_clear;
};
// Indexed by kind. The colours swap with the flag so that the line matching the flag stands out.
// For example, kind 0 with the flag set draws CitiesOnly in 7 and AllSurface in 12, and with the
// flag clear draws them in 12 and 6.
static const ModeBox mode_boxes[4] = {
    {393, 485, 406, 395, -1, 0, "CitiesOnly", 7, 12, "AllSurface", 12, 6},
    {497, 589, 511, 395, 508, 406, " ShortWay ", 12, 13, "GreatCircle", 13, 12},
    {185, 277, 196, 395, -1, 0, " Pt-to-Pt ", 12, 6, "Pt/Heading ", 6, 12},
    {289, 381, 301, 395, -1, 0, "   PATH   ", 12, 14, " EquiDist ", 14, 12},
};

// Kinds 0-3 redraw a mode box from mode_boxes. Kind 4 draws the SCROLL box, which shows " Drum "
// or "Window" from modes.drum_scroll only when flag is set. Any other kind draws nothing but still
// hides and restores the cursor.
void draw_mode_box_label(int kind, int flag) {
    int was = hide_cursor();
    switch (kind) {
    case 0:
    case 1:
    case 2:
    case 3: {
        const ModeBox& b = mode_boxes[kind];
        draw::fill(1, b.x1, 383, b.x2, 412);
        two_lines(b.x, b.y, b.second_x, b.second_y, b.first, flag ? b.first_set : b.first_clear, b.second,
                  flag ? b.second_set : b.second_clear);
        break;
    }
    case 4:
        draw::fill(colours::PANEL, 35, 398, 139, 414);
        draw::frame(flag ? 2 : 0, 34, 397, 140, 415);
        draw::frame(1, 86, 400, 137, 412);
        draw::fill(flag ? 0 : 12, 87, 401, 135, 411);
        draw::label(3, flag ? 6 : 0, 41, 410, "SCROLL");
        if (flag) draw::label(2, 7, 93, 409, modes.drum_scroll ? " Drum " : "Window");
        break;
    }
    restore_cursor(was);
}

// The four frames are spaced 104 pixels apart from x 184, each one pixel outside a box fill in
// mode_boxes; for example, frame 0 spans 184-278 around kind 2's fill of 185-277. Kind 4 is passed
// modes.cities_only, so the SCROLL box looks active only in cities-only mode.
void draw_mode_panel() {
    int was = hide_cursor();
    draw::fill(colours::PANEL, 160, 376, 595, 419);
    for (int i = 0; i < 4; i++) draw::frame(0, 184 + 104 * i, 382, 278 + 104 * i, 413);
    draw_mode_box_label(2, modes.heading_mode);
    draw_mode_box_label(3, modes.equidist_mode);
    draw_mode_box_label(0, modes.cities_only);
    draw_mode_box_label(1, modes.great_circle_mode);
    draw_mode_box_label(4, modes.cities_only);
    restore_cursor(was);
}

// Draws two captions, each with a line at y 366 on both sides. A tick runs down to y 371 at each
// outer end: x 190 and 376 for Modes, and x 398 and 584 for Options.
void draw_modes_brackets(int colour) {
    int was = hide_cursor();
    draw::label(1, colour, 257, 370, "Modes");
    draw::label(1, colour, 454, 370, "Options");
    vga_set_color(colour);
    static const int spans[4][2] = {{190, 252}, {313, 376}, {398, 450}, {532, 584}};
    for (int i = 0; i < 4; i++) draw::line(spans[i][0], 366, spans[i][1], 366);
    for (int x : {190, 376, 398, 584}) draw::line(x, 366, x, 371);
    restore_cursor(was);
}

// ---- bottom band ----

void draw_speed_indicator(int level) {
    // Levels 0 and 1 share x 101 and differ only in colour. From level 1 on, each level moves the
    // 3x3 mark 3 pixels right; for example, level 4 fills (110,442)-(112,444) in colour 14.
    static const int mark_x[6] = {101, 101, 104, 107, 110, 113};
    static const int mark_colour[6] = {12, 1, 2, 6, 14, 15};
    // Values outside 0-5 are clamped, so the table lookups below never go out of range.
    if (level < 0) level = 0;
    if (level > 5) level = 5;
    int was = hide_cursor();
    // The whole track is cleared first, so only one mark is ever visible.
    draw::fill(0, 100, 441, 116, 445);
    draw::fill(mark_colour[level], mark_x[level], 442, mark_x[level] + 2, 444);
    restore_cursor(was);
}

void draw_speed_label() {
    int was = hide_cursor();
    draw::label(2, 2, 75, 434, "<F8>  <F9>");
    draw::label(6, 6, 77, 445, "MOUSE");
    draw::label(6, 6, 121, 445, "SPEED");
    draw_speed_indicator(controls.mouse_speed);
    restore_cursor(was);
}

void draw_note_counter(int colour) {
    int was = hide_cursor();
    char text[8];
    // Shows the 1-based note number in two columns, wrapped by % 100. Index 4 shows " 5", and
    // index 99 shows " 0".
    std::snprintf(text, sizeof text, "%2d", (controls.oneline_note + 1) % 100);
    draw::fill(colours::PANEL_FRAME, 18, 440, 32, 446);
    draw::label(2, colour, 18, 446, text);
    restore_cursor(was);
}

void draw_help_icon(int fill_colour, int circle) {
    int was = hide_cursor();
    draw::fill(fill_colour, 34, 427, 65, 458);
    draw::frame(13, 34, 427, 65, 458);
    vga_set_color(circle);
    vga_ellipse(VGA_FILL, 42, 433, 57, 448);
    // The question mark is drawn in the fill colour, so it looks cut out of the circle.
    draw::label(4, fill_colour, 46, 444, "?");
    vga_set_color(6);
    draw::line(47, 451, 52, 451);
    draw::line(48, 453, 51, 453);
    restore_cursor(was);
}

void draw_city_file_icon() {
    int was = hide_cursor();
    draw::fill(colours::PANEL, 185, 427, 217, 458);
    draw::frame(6, 185, 427, 217, 458);
    art_house();
    restore_cursor(was);
}

void draw_multipath_icon(int on) {
    int was = hide_cursor();
    draw::frame(1, 288, 431, 311, 454);
    draw::frame(1, 289, 432, 310, 453);
    draw::fill(2, 290, 433, 309, 452);
    // Two strokes one pixel apart trace the same shape, drawn in colour 13 when on and 0 when off.
    vga_set_color(on ? 13 : 0);
    vga_move_to(303, 436);
    vga_line_to(294, 436);
    vga_line_to(300, 442);
    vga_line_to(294, 448);
    vga_line_to(303, 448);
    vga_move_to(304, 437);
    vga_line_to(296, 437);
    vga_line_to(301, 442);
    vga_line_to(296, 447);
    vga_line_to(304, 447);
    restore_cursor(was);
}

// Joins the points in order with n-1 segments, starting with a move to the first point; n must be
// at least 1. Closed outlines such as hull repeat their first point at the end.
static void polyline(const int (*points)[2], int n) {
    vga_move_to(points[0][0], points[0][1]);
    for (int i = 1; i < n; i++) vga_line_to(points[i][0], points[i][1]);
}

// Active: a dark top part over a colour-4 lower band, the hull filled, and a wake drawn
// underneath. Inactive: ink 0 on fill 1, with short stubs either side of the hull at y 447.
void draw_sealanes_icon(int active) {
    static const int hull[9][2] = {{396, 443}, {403, 443}, {404, 444}, {412, 444}, {413, 445},
                                   {428, 445}, {426, 449}, {402, 449}, {396, 443}};
    static const int deck[7][2] = {{404, 443}, {406, 441}, {421, 441}, {422, 442},
                                   {424, 442}, {425, 443}, {426, 445}};
    static const int funnel[4][2] = {{412, 441}, {415, 438}, {417, 438}, {417, 441}};
    int was = hide_cursor();
    draw::frame(active ? 6 : 2, 392, 431, 432, 456);
    draw::fill(active ? 0 : 1, 393, 432, 431, 455);
    if (active) {
        draw::fill(4, 393, 447, 431, 455);
        draw::fill(colours::PANEL, 393, 432, 431, 446);
    }
    int ink = active ? 2 : 0;
    vga_set_color(ink);
    polyline(hull, 9);
    if (active) {
        // Starts at (412,447), a point inside the closed hull outline just drawn.
        vga_flood_fill(412, 447, 2);
    } else {
        draw::line(393, 447, 400, 447);
        draw::line(428, 447, 431, 447);
    }
    // The ink is set again before the deck, because the flood fill or the stubs come between.
    vga_set_color(ink);
    polyline(deck, 7);
    draw::line(427, 449, 429, 449);
    polyline(funnel, 4);
    if (active) {
        vga_set_color(1);
        draw::line(414, 449, 429, 451);
        draw::line(407, 450, 419, 453);
        vga_set_color(4);   // breaks in the wake
        vga_set_pixel(421, 450);
        vga_set_pixel(413, 452);
    }
    restore_cursor(was);
}

void draw_air_file_unit() {
    int was = hide_cursor();
    draw::fill(2, 521, 435, 539, 445);
    draw::frame(6, 521, 435, 539, 445);
    // A distance_unit of 2 shows Km; any other value shows Mi.
    draw::label(0, 0, 525, 443, modes.distance_unit == 2 ? "Km" : "Mi");
    restore_cursor(was);
}

void draw_air_file_icon(int active) {
    int was = hide_cursor();
    draw::frame(active ? 6 : 1, 497, 431, 541, 455);
    draw::fill(active ? 0 : 12, 498, 432, 540, 454);
    art_globe(active);
    // Redrawing the unit box here keeps the unit visible each time the icon changes state.
    draw_air_file_unit();
    restore_cursor(was);
}

void draw_data_icon(int on) {
    int was = hide_cursor();
    draw::frame(colours::PANEL_FRAME, 598, 431, 630, 455);
    draw::frame(colours::PANEL_FRAME, 599, 432, 629, 454);
    draw::fill(on ? 1 : colours::PANEL, 600, 433, 628, 453);
    vga_set_color(on ? 15 : 1);
    vga_move_to(603, 440);
    vga_line_to(603, 437);
    vga_line_to(609, 437);
    vga_move_to(625, 440);
    vga_line_to(625, 437);
    vga_line_to(619, 437);
    draw::line(614, 435, 614, 439);
    draw::line(612, 437, 616, 437);
    draw::label(0, on ? 13 : 2, 603, 450, "DATA");
    restore_cursor(was);
}

// Draws Home at y 42 and End at y 58, each read from the city table at the index in
// selection_state. An index outside 0..CITY_TABLE_SIZE-1, such as -1, leaves its line blank after
// the area is cleared.
void draw_home_end_names() {
    int was = hide_cursor();
    draw::fill(0, 39, 32, 111, 60);
    const int index[2] = {selection_state.home_index, selection_state.end_index};
    for (int k = 0; k < 2; k++) {
        if (index[k] < 0 || index[k] >= CITY_TABLE_SIZE) continue;
        char name[CITY_NAME_LENGTH + 1];
        int n = 0;
        // Copies exactly CITY_NAME_LENGTH characters, drops trailing spaces and ends the string
        // with NUL, so a name made only of spaces becomes empty.
        for (; n < CITY_NAME_LENGTH; n++) name[n] = city_entry(index[k]).name[n];
        while (n > 0 && name[n - 1] == ' ') n--;
        name[n] = 0;
        draw::label(0, k == 0 ? colours::HOME : colours::END, 39, k == 0 ? 42 : 58, name);
    }
    restore_cursor(was);
}

// ---- right column and STOP ----

void draw_stop_sign() {
    // Two octagons one pixel apart. The inner one is then flood-filled from (615,400) before the
    // word STOP goes on top.
    static const int outer[9][2] = {{608, 382}, {621, 382}, {630, 391}, {630, 404}, {621, 413},
                                    {608, 413}, {599, 404}, {599, 391}, {608, 382}};
    static const int inner[9][2] = {{608, 383}, {621, 383}, {629, 391}, {629, 404}, {621, 412},
                                    {608, 412}, {600, 404}, {600, 391}, {608, 383}};
    int was = hide_cursor();
    draw::fill(colours::PANEL, 599, 382, 630, 413);
    vga_set_color(14);
    polyline(outer, 9);
    vga_set_color(11);
    polyline(inner, 9);
    vga_flood_fill(615, 400, 11);
    draw::label(3, 14, 602, 402, "STOP");
    restore_cursor(was);
}

void draw_topten_icon(int on) {
    int was = hide_cursor();
    draw::frame(2, 595, 227, 635, 251);
    draw::fill(on ? 0 : 12, 596, 228, 634, 250);
    draw::label(6, on ? 14 : 2, 604, 235, "TOP");
    int x, y;
    // Starts "10" two pixels right of where "TOP" left the text pen, so the label needs no fixed
    // x.
    text_pen(&x, &y);
    set_text_origin(x + 2, y);
    draw_text("10");
    vga_set_color(on ? 15 : 1);
    draw::line(598, 238, 632, 238);
    vga_set_color(on ? 13 : 1);
    // A dashed pattern for the two lower lines. The style is set back to solid 0xFFFF so that
    // later lines are not dashed.
    vga_set_line_style(0x7373);
    draw::line(598, 241, 632, 241);
    draw::line(598, 244, 632, 244);
    vga_set_line_style(0xFFFF);
    draw::frame(on ? 3 : 1, 597, 248, 633, 249);
    restore_cursor(was);
}

// Three rings on top at y 200-210 and two lower at y 204-214, each 12 pixels apart, outlined in
// the given colours in order.
static void olympic_rings(const int colours[5]) {
    static const int rings[5][4] = {{598, 200, 608, 210}, {610, 200, 620, 210}, {622, 200, 632, 210},
                                    {604, 204, 614, 214}, {616, 204, 626, 214}};
    for (int i = 0; i < 5; i++) {
        vga_set_color(colours[i]);
        vga_ellipse(VGA_BORDER, rings[i][0], rings[i][1], rings[i][2], rings[i][3]);
    }
}

static void olympics_icon(int frame_colour, int fill_colour, const int colours[5]) {
    int was = hide_cursor();
    draw::frame(frame_colour, 595, 195, 635, 219);
    draw::fill(fill_colour, 596, 196, 634, 218);
    olympic_rings(colours);
    restore_cursor(was);
}

void draw_olympics_icon() {
    static const int colours[5] = {4, 0, 11, 15, 7};
    olympics_icon(2, 1, colours);
}

// The pressed look swaps the frame and fill colours (1 and 2 instead of 2 and 1) and draws every
// ring in 13.
void draw_olympics_icon_pressed() {
    static const int colours[5] = {13, 13, 13, 13, 13};
    olympics_icon(1, 2, colours);
}

void draw_scale_icon(int on) {
    int was = hide_cursor();
    draw::frame(on ? 6 : 1, 595, 134, 635, 159);
    draw::fill(on ? 0 : 12, 596, 135, 634, 158);
    draw::label(11, on ? 14 : 2, 599, 142, "SCALE");
    art_ruler(on ? 13 : 2);
    restore_cursor(was);
}

void draw_clear_map_icon() {
    int was = hide_cursor();
    draw::fill(1, 597, 105, 633, 129);
    draw::fill(4, 599, 107, 631, 127);
    art_small_map();
    restore_cursor(was);
}

// ---- left column ----

void draw_zones_icon(int on) {
    int was = hide_cursor();
    draw::frame(on ? 14 : 2, 5, 105, 46, 138);
    draw::fill(on ? 0 : 12, 6, 106, 45, 137);
    art_clock_face(on ? 14 : 2, on ? 15 : 6);
    draw::label(7, on ? 14 : 2, 9, 136, "ZONES");
    // A small corner mark: colour 11 when modes.zones_24h is set, else 12.
    draw::fill(modes.zones_24h ? 11 : 12, 39, 133, 43, 135);
    restore_cursor(was);
}

// state is 0, 1 or 2. Only 2 uses frame 6 and fill 4; state 0 passes 1 and -1 to
// art_latlong_cross, and states 1 and 2 pass 2 and 13.
void draw_latlong_icon(int state) {
    int was = hide_cursor();
    draw::frame(state == 2 ? 6 : 1, 5, 145, 46, 178);
    draw::fill(state == 2 ? 4 : 12, 6, 146, 45, 177);
    art_latlong_cross(state == 0 ? 1 : 2, state == 0 ? -1 : 13);
    restore_cursor(was);
}

void draw_write_names_icon(int on) {
    int was = hide_cursor();
    draw::frame(1, 5, 185, 46, 218);
    draw::fill(colours::PANEL, 6, 186, 45, 217);
    art_name_label(on ? 14 : 1);
    draw::fill(0, 9, 207, 42, 215);
    draw::label(7, on ? 2 : 1, 11, 213, "NAMES");
    restore_cursor(was);
}

void draw_f10_icon(int border_colour) {
    int was = hide_cursor();
    // This is the same rectangle that f10_border in the key-label overlay redraws in 6 and then 1.
    draw::frame(border_colour, 5, 225, 46, 258);
    draw::fill(colours::PANEL, 6, 226, 45, 257);
    draw::fill(2, 9, 228, 42, 242);
    art_piano_keys();
    draw::label(0, 2, 11, 255, "<F10>");
    restore_cursor(was);
}

// Draws a triangle 15 pixels wide at its base, centred on x 16, one row per step. With down set,
// the rows grow upward from apex_y, so the point is at the bottom; for example, triangle(359, 1)
// fills rows 352-359. Otherwise the point is at the top.
static void triangle(int apex_y, int down) {
    for (int i = 0; i <= 7; i++) {
        int y = down ? apex_y - i : apex_y + i;
        draw::line(16 - i, y, 16 + i, y);
    }
}

// Stacks four frames at x 6-26 in the given colour. The triangles are always colour 1: two
// overlapping ones in the top and bottom frames and one in each middle frame, pointing up in the
// top two frames and down in the bottom two.
void draw_window_arrows(int colour) {
    static const int frames[4][4] = {{6, 297, 26, 318}, {6, 323, 26, 338}, {6, 348, 26, 363}, {6, 368, 26, 389}};
    int was = hide_cursor();
    for (auto& f : frames) draw::frame(colour, f[0], f[1], f[2], f[3]);
    vga_set_color(1);
    triangle(301, 0);
    triangle(307, 0);
    triangle(327, 0);
    triangle(359, 1);
    triangle(379, 1);
    triangle(385, 1);
    restore_cursor(was);
}
