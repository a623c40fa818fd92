// The award screens (scroll and four medals), the accuracy meter, the
// speaker symbol, the "go" arrows and the target hint.
#include "game/awards.h"

#include <cstdio>
#include <initializer_list>

#include "state/modes.h"
#include "frame/platform/dos.h"
#include "frame/platform/vga.h"
#include "ui/screen_layout.h"
#include "state/game_state.h"
#include "map/palette_scheme.h"
#include "ui/delays.h"
#include "ui/draw.h"
#include "ui/input_waits.h"
#include "ui/prompt_line.h"
#include "ui/save_under.h"
#include "ui/stroke_font.h"

// One award screen's placement: an offset added to every drawing coordinate, plus an optional
// colour for palette entry 10.
struct AwardAnchor {
    int x, y;
    int r, g, b;   // palette entry 10; r < 0 leaves it
};

// Indexed by award 1..5 (scroll, iron, bronze, silver, gold). Row 0 is never read, because
// award_screen returns before the lookup when award <= 0. The scroll and the iron keep palette
// entry 10.
static const AwardAnchor award_anchors[6] = {
    {0, 0, -1, 0, 0},     {-15, 53, -1, 0, 0},  {55, 80, 21, 20, 21},
    {145, 100, 24, 16, 11}, {350, 182, 40, 38, 42}, {-28, 170, 48, 37, 19},
};

namespace {

// The map under the award screen (153x153) and the screen being drawn (or
// last drawn), at its anchor.
struct AwardScreen {
    // 153 = 201 - 49 + 1 = 221 - 69 + 1, the square from (49, 69) to (201, 221) relative to the
    // anchor that award_screen saves and later restores.
    SaveBuffer buffer;   // 153x153 under the award screen
    draw::At at;
};

// Shared by every drawing helper here. award_screen sets its anchor before drawing, and the
// closing call restores the map at that same anchor, so the anchor must not change between showing
// a screen and closing it.
AwardScreen shown;

}  // namespace

// The screen being drawn (or last drawn), shown.at its anchor.

static void flood(int x, int y, int boundary) { vga_flood_fill(shown.at.x + x, shown.at.y + y, boundary); }

struct Placed {
    int x, y;
    const char* text;
};

// Stroke texts in the current size and colour.
static void labels(std::initializer_list<Placed> texts) {
    // Each position is relative to the current screen's anchor.
    for (const Placed& t : texts) shown.at.label(t.x, t.y, t.text);
}

struct Segment {
    int x1, y1, x2, y2;
};

// Lines in one colour.
static void lines(int colour, std::initializer_list<Segment> segments) {
    // The colour is set once for all the segments.
    vga_set_color(colour);
    for (const Segment& l : segments) shown.at.line(l.x1, l.y1, l.x2, l.y2);
}

// A medal's ground: an outline in its colour, a green one inside, filled.
static void medal_ground(int colour, int x1, int y1, int x2, int y2) {
    shown.at.frame(colour, x1, y1, x2, y2);
    shown.at.frame(2, x1 + 1, y1 + 1, x2 - 1, y2 - 1);
    // The fill starts two pixels in, so it stays inside both outlines.
    shown.at.fill(12, x1 + 2, y1 + 2, x2 - 2, y2 - 2);
}

static void draw_scroll() {
    shown.at.frame(2, 50, 70, 200, 180);
    shown.at.frame(6, 51, 71, 199, 179);
    shown.at.fill(1, 52, 72, 198, 178);
    shown.at.fill(2, 54, 74, 196, 176);
    // The title and the body text share size 2; only the colour changes between them.
    select_font_size(2);
    vga_set_color(14);
    shown.at.label(75, 87, "-PROCLAMATION-");
    vga_set_color(0);
    labels({
        {64, 100, "Your knowledge of"},
        {59, 110, " the locations of  "},
        {70, 120, "world cities is"},
        {55, 130, "   above average.   "},
        {55, 145, "  However, you can  "},
        {55, 155, "   do even better!  "},
        {58, 170, "Next up: the medals."},
    });
}

static void draw_iron() {
    medal_ground(10, 65, 85, 185, 205);
    lines(10, {{90, 110, 160, 180}, {160, 110, 90, 180}});
    lines(1, {{125, 90, 125, 200}, {75, 145, 175, 145}});
    shown.at.ellipse(10, true, 90, 110, 160, 180);
    shown.at.ellipse(12, false, 90, 110, 160, 180);
    shown.at.ellipse(1, false, 91, 111, 159, 179);
    lines(1, {{125, 112, 125, 178}, {92, 145, 158, 145}});
    lines(12, {{115, 135, 135, 155}, {135, 135, 115, 155}});
    // Four black squares at the cardinal points; the N, E, S and W letters drawn last land on
    // them.
    shown.at.fill(0, 121, 123, 129, 131);
    shown.at.fill(0, 121, 159, 129, 167);
    shown.at.fill(0, 103, 141, 111, 149);
    shown.at.fill(0, 139, 141, 147, 149);
    // IRON is drawn in size 0, then size 2 is restored for the compass letters.
    select_font_size(0);
    vga_set_color(10);
    shown.at.label(72, 197, "IRON");
    select_font_size(2);
    vga_set_color(2);
    labels({{123, 130, "N"}, {141, 148, "E"}, {123, 166, "S"}, {105, 148, "W"}});
}

static void draw_bronze() {
    medal_ground(2, 65, 85, 185, 205);
    vga_set_color(0);
    // A black grid of four horizontal and four vertical lines behind the medal's disc.
    for (int i = 0; i <= 3; i++) {
        shown.at.line(70, 130 + 10 * i, 180, 130 + 10 * i);
        shown.at.line(110 + 10 * i, 90, 110 + 10 * i, 200);
    }
    shown.at.ellipse(10, true, 85, 105, 165, 185);
    shown.at.ellipse(0, false, 84, 104, 166, 186);
    // The centre emblem is drawn twice, first with the k = 0 colours and then with the k = 1
    // colours, with one-tick pauses between steps so it appears in stages.
    for (int k = 0; k <= 1; k++) {
        delay_ticks(1);
        // Pattern 0x5555 makes the frame dotted; solid 0xFFFF is put back at once so later lines
        // are not dotted.
        vga_set_line_style(0x5555);
        shown.at.frame(0, 107, 127, 143, 163);
        vga_set_line_style(0xFFFF);
        delay_ticks(1);
        shown.at.fill(11 + k, 113, 133, 137, 157);
        delay_ticks(1);
        shown.at.fill(k, 118, 130, 132, 160);
        shown.at.fill(k, 110, 138, 140, 152);
        delay_ticks(1);
        shown.at.frame(1 - k, 116, 140, 134, 150);
        shown.at.frame(1 - k, 120, 136, 130, 154);
        delay_ticks(1);
        shown.at.fill(k + 1, 118, 138, 132, 152);
        delay_ticks(1);
        shown.at.fill(k + 9, 119, 139, 131, 151);
        delay_ticks(1);
        shown.at.fill(k + 1, 123, 119, 127, 171);
        shown.at.fill(k + 1, 99, 143, 151, 147);
        delay_ticks(1);
        shown.at.fill(k + 5, 124, 120, 126, 170);
        shown.at.fill(k + 5, 100, 144, 150, 146);
    }
    delay_ticks(1);
    lines(14, {{101, 145, 149, 145}, {125, 121, 125, 169}});
    select_font_size(0);
    delay_fraction(0);
    // Drawn in the order E, S, W, N: first in black, then in green, with N switching to yellow on
    // the second pass.
    static const struct { int x, y; const char* s; } letters[4] = {
        {156, 148, "E"}, {123, 181, "S"}, {90, 148, "W"}, {123, 115, "N"}};
    for (int k = 0; k <= 1; k++) {
        vga_set_color(k == 0 ? 0 : 2);
        for (int i = 0; i < 4; i++) {
            if (i == 3 && k == 1) vga_set_color(14);
            shown.at.label(letters[i].x, letters[i].y, letters[i].s);
            delay_ticks(1);
            delay_fraction(0);
        }
    }
    vga_set_color(10);
    shown.at.label(71, 199, "BRONZE");
}

static void draw_silver() {
    medal_ground(14, 55, 75, 195, 215);
    shown.at.frame(1, 57, 77, 193, 213);
    // A closed shape (the last point repeats the first); the flood that follows stops at colour 3,
    // the colour its outline is drawn in.
    static const int right_ribbon[] = {170, 77, 135, 77, 115, 105, 135, 105, 170, 77};
    vga_set_color(3);
    shown.at.polyline(right_ribbon, 5);
    flood(155, 79, 3);
    static const int left_ribbon[] = {81, 77, 115, 105, 135, 105, 115, 77, 81, 77};
    vga_set_color(5);
    shown.at.polyline(left_ribbon, 5);
    flood(95, 79, 5);
    shown.at.ellipse(0, true, 80, 170, 170, 190);
    shown.at.ellipse(2, true, 80, 100, 170, 190);
    shown.at.ellipse(6, false, 99, 108, 149, 158);
    shown.at.ellipse(0, false, 101, 108, 151, 158);
    shown.at.ellipse(10, false, 80, 100, 170, 190);
    shown.at.ellipse(10, true, 100, 108, 150, 158);
    lines(1, {{120, 128, 130, 138}, {130, 128, 120, 138}});
    lines(6, {{125, 123, 125, 143}, {115, 133, 135, 133}});
    select_font_size(3);
    vga_set_color(14);
    labels({{123, 120, "N"}, {123, 154, "S"}, {108, 137, "W"}, {138, 137, "E"}});
    vga_set_color(0);
    shown.at.label(109, 171, "SHORT");
    shown.at.label(109, 186, " WAY ");
    lines(4, {{106, 174, 144, 174}, {106, 175, 144, 175}});
    // Offsets that push the middle frames of each side outward: left frames move left by a[i],
    // right frames move right by a[i]. The two sides mirror about x = 125, since 84 + 166 = 250.
    static const int a[6] = {0, 1, 2, 2, 1, 0};
    vga_set_line_style(0x5555);
    for (int i = 0; i <= 5; i++) {
        // Each step goes 4 pixels lower and grows. Each pair is drawn in colours 12 and 6, offset
        // by one pixel, in the dotted pattern set just before.
        shown.at.frame(12, 84 + 2 * i - a[i], 140 + 4 * i, 90 + 3 * i - a[i], 146 + 5 * i);
        shown.at.frame(6, 83 + 2 * i - a[i], 141 + 4 * i, 89 + 3 * i - a[i], 147 + 5 * i);
        shown.at.frame(12, 166 - 2 * i + a[i], 140 + 4 * i, 160 - 3 * i + a[i], 146 + 5 * i);
        shown.at.frame(6, 165 - 2 * i + a[i], 141 + 4 * i, 159 - 3 * i + a[i], 147 + 5 * i);
    }
    vga_set_line_style(0xFFFF);
}

// Nine points whose last equals the first, so eight lines close the star. It draws at (x, y)
// directly, not through the shown anchor, so callers pass the anchor themselves.
void draw_compass_star(int x, int y, int colour) {
    static const int star[] = {115, 135, 125, 100, 135, 135, 170, 145, 135, 155,
                               125, 190, 115, 155, 80,  145, 115, 135};
    vga_set_color(colour);
    vga_move_to(x + star[0], y + star[1]);
    for (int i = 1; i < 9; i++) vga_line_to(x + star[2 * i], y + star[2 * i + 1]);
}

// Draws the glyph at (x, y), (x, y+1), (x+1, y) and (x+1, y+1), thickening it by one pixel each
// way.
void draw_bold_char(int x, int y, int c) {
    for (int i = 0; i <= 1; i++)
        for (int j = 0; j <= 1; j++) {
            set_text_origin(x + i, y + j);
            draw_glyph(c);
        }
}

static void triangle(int x2, int y2, int x3, int y3, int seed_x, int seed_y, int c) {
    // A closed triangle with one corner at the star's centre (125, 145). The seed must lie inside
    // it, since the flood stops at colour c.
    int p[] = {125, 145, x2, y2, x3, y3, 125, 145};
    vga_set_color(c);
    shown.at.polyline(p, 4);
    flood(seed_x, seed_y, c);
}

static void draw_gold() {
    DosDate date;
    // Read for the year printed at the foot of the medal.
    dos_get_date(&date);
    vga_set_color(15);
    // This rectangle takes screen coordinates, not coordinates relative to the anchor.
    vga_rectangle(VGA_BORDER, 596, 196, 634, 218);
    shown.at.frame(10, 49, 69, 201, 221);
    shown.at.fill(0, 58, 78, 192, 212);
    static const int frames[8] = {15, 15, 13, 14, 6, 2, 1, 12};
    // Eight nested frames, each one pixel further in than the last, from (50, 70)-(200, 220) down
    // to (57, 77)-(193, 213).
    for (int i = 0; i < 8; i++) shown.at.frame(frames[i], 50 + i, 70 + i, 200 - i, 220 - i);
    vga_set_color(11);
    for (int k = 0; k <= 1; k++) {
        shown.at.line(57, 89 - k, 181 + k, 213);
        shown.at.line(57, 81 - k, 189 + k, 213);
        shown.at.line(61 + k, 77, 193, 209 - k);
        shown.at.line(69 + k, 77, 193, 201 - k);
    }
    delay_fraction(0);
    delay_fraction(0);
    // The top band's colour depends on the alternate colour mode.
    int band = modes.colors_alt ? 3 : 5;
    static const int band1[] = {56, 115, 194, 90, 194, 115, 56, 160, 56, 115};
    static const int band2[] = {56, 161, 56, 180, 194, 156, 194, 116, 56, 161};
    static const int band3[] = {56, 180, 56, 196, 194, 176, 194, 156, 56, 180};
    // Each band is outlined and then flooded from a seed inside it. The flood stops at the
    // outline's own colour, so the bands are filled one by one.
    vga_set_color(band);
    shown.at.polyline(band1, 5);
    flood(58, 125, band);
    vga_set_color(4);
    shown.at.polyline(band2, 5);
    flood(58, 165, 4);
    vga_set_color(6);
    shown.at.polyline(band3, 5);
    flood(58, 184, 6);
    delay_fraction(0);
    delay_fraction(0);
    shown.at.ellipse(2, true, 74, 94, 176, 196);
    shown.at.ellipse(10, true, 76, 96, 174, 194);
    shown.at.ellipse(1, false, 76, 96, 174, 194);
    vga_set_color(12);
    // vga_arc is called directly, so each corner and end point adds the anchor by hand. All three
    // arcs use the box of the inner ellipse, (76, 96)-(174, 194).
    vga_arc(shown.at.x + 76, shown.at.y + 96, shown.at.x + 174, shown.at.y + 194, shown.at.x + 176, shown.at.y + 163, shown.at.x + 107, shown.at.y + 96);
    vga_set_color(2);
    vga_arc(shown.at.x + 76, shown.at.y + 96, shown.at.x + 174, shown.at.y + 194, shown.at.x + 74, shown.at.y + 112, shown.at.x + 158, shown.at.y + 196);
    vga_set_color(6);
    vga_arc(shown.at.x + 76, shown.at.y + 96, shown.at.x + 174, shown.at.y + 194, shown.at.x + 74, shown.at.y + 135, shown.at.x + 137, shown.at.y + 196);
    delay_fraction(0);
    delay_fraction(0);

    vga_set_color(1);
    for (int k = 0; k <= 4; k++) {
        shown.at.line(143 + k, 123 + k, 103 + k, 163 + k);
        shown.at.line(103 + k, 127 - k, 143 + k, 167 - k);
    }
    // The star is outlined in 12 and flooded whole from its centre. It is then redrawn in 13 with
    // dividing lines, and four floods stop at those lines. Finally it is outlined again in 10.
    draw_compass_star(shown.at.x, shown.at.y, 12);
    flood(125, 145, 12);
    draw_compass_star(shown.at.x, shown.at.y, 13);
    lines(13, {{125, 100, 125, 190}, {80, 145, 170, 145}, {115, 135, 135, 155}, {135, 135, 125, 145}});
    flood(130, 135, 13);
    flood(135, 140, 13);
    flood(130, 155, 13);
    flood(115, 140, 13);
    draw_compass_star(shown.at.x, shown.at.y, 10);
    select_font_size(11);
    vga_set_color(13);
    shown.at.label(92, 121, "NW");
    vga_set_color(14);
    shown.at.label(147, 121, "NE");
    vga_set_color(15);
    shown.at.label(147, 171, "SE");
    delay_fraction(0);
    delay_fraction(0);
    vga_set_color(15);
    shown.at.line(126, 144, 135, 135);
    // The upper two star points are filled with 15 and the lower two with 1. The seeds lie just
    // off the centre, inside each triangle.
    triangle(135, 135, 170, 145, 129, 143, 15);
    triangle(115, 135, 80, 145, 121, 143, 15);
    triangle(115, 155, 80, 145, 121, 147, 1);
    triangle(135, 155, 170, 145, 129, 147, 1);
    select_font_size(1);
    vga_set_color(14);
    // draw_bold_char takes screen coordinates, so the anchor is added here.
    draw_bold_char(shown.at.x + 61, shown.at.y + 149, 'W');
    draw_bold_char(shown.at.x + 121, shown.at.y + 89, 'N');
    draw_bold_char(shown.at.x + 181, shown.at.y + 149, 'E');
    draw_bold_char(shown.at.x + 121, shown.at.y + 208, 'S');
    select_font_size(11);
    vga_set_color(12);
    // Each word is drawn in 12 and then again in 15, one pixel right and one pixel up, so the
    // first copy shows as a shadow.
    shown.at.label(82, 163, "SHORT");
    vga_set_color(15);
    shown.at.label(83, 162, "SHORT");
    vga_set_color(12);
    shown.at.label(82, 172, " WAY ");
    vga_set_color(15);
    shown.at.label(83, 171, " WAY ");
    char year[8];
    // %4d pads the year to at least four characters; the buffer holds up to seven digits plus the
    // terminator.
    std::snprintf(year, sizeof year, "%4d", date.year);
    vga_set_color(0);
    shown.at.label(94, 181, year);
}

// Shows award 1..5, or closes the shown screen when award <= 0. Showing saves the map under the
// screen before anything is drawn, so a later call with 0 can put it back. The font size is
// restored after drawing.
void award_screen(int award) {
    mouse_cursor(0);
    if (award <= 0) {
        // Restores at the anchor of the last screen shown, then marks the buffer empty.
        restore_area(&shown.buffer, shown.at.x + 49, shown.at.y + 69);
        shown.buffer.saved = 0;
        return;
    }
    // Anything above 5 shows the gold medal; for example, 7 becomes 5.
    if (award > 5) award = 5;
    const AwardAnchor& a = award_anchors[award];
    shown.at.x = a.x;
    shown.at.y = a.y;
    // Allocated on the first showing and reused for every later one.
    if (!shown.buffer.data) allocate_save_buffer(&shown.buffer, 153, 153);
    save_area(&shown.buffer, shown.at.x + 49, shown.at.y + 69, shown.at.x + 201, shown.at.y + 221);
    // Only the bronze, silver and gold anchors set entry 10; the scroll and the iron leave it as
    // it was.
    if (a.r >= 0) show_palette_entry(10, vga_rgb(a.r, a.g, a.b));
    vga_set_line_style(0xFFFF);
    // The drawing routines change the font size, so it is saved here and put back after the
    // switch.
    int size = current_font_size();
    switch (award) {
        case 1: draw_scroll(); break;
        case 2: draw_iron(); break;
        case 3: draw_bronze(); break;
        case 4: draw_silver(); break;
        default: draw_gold(); break;
    }
    select_font_size(size);
    // The cursor hidden at the start is shown again only after the iron and the gold; after the
    // scroll, bronze and silver it stays hidden.
    if (award == 2 || award == 5) mouse_cursor(1);
}

// ---- Accuracy meter ----

static const int meter_colours[5] = {1, 2, 6, 7, 10};

void accuracy_meter(int n) {
    mouse_cursor(0);
    vga_set_color(0);
    // The column is cleared first, so a smaller n shows fewer bars, and n <= 0 leaves it empty.
    vga_rectangle(VGA_FILL, 21, 268, 40, 281);
    if (n > 5) n = 5;
    for (int i = 0; i < n; i++) {
        vga_set_color(meter_colours[i]);
        // Bar i covers rows 280 - 3i to 281 - 3i. For n = 3 that gives rows 280-281, 277-278 and
        // 274-275 in colours 1, 2 and 6.
        vga_rectangle(VGA_FILL, 21, 280 - 3 * i, 40, 281 - 3 * i);
    }
    mouse_cursor(1);
}

// ---- Speaker symbol ----

static void speaker_wave(int n) {
    // A vertical line at x = 461 + 3n reaching n pixels above and below y = 443. For n = 4 that is
    // x = 473, from y = 439 to 447.
    vga_move_to(461 + 3 * n, 443 - n);
    vga_line_to(461 + 3 * n, 443 + n);
}

static void speaker_body() {
    vga_move_to(456, 441);
    vga_line_to(459, 441);
    vga_line_to(461, 439);
    vga_line_to(461, 447);
    vga_line_to(459, 445);
    vga_line_to(456, 445);
    vga_line_to(456, 441);
}

// On: draws the body and then waves 1 to 4 in colour 0. Off: draws waves 4 to 1 in colour 3 and
// then the body, with a different pause between waves.
void draw_speaker(int on) {
    mouse_cursor(0);
    if (on) {
        vga_set_color(0);
        speaker_body();
        for (int n = 1; n <= 4; n++) {
            speaker_wave(n);
            delay_fraction(0);
        }
    } else {
        vga_set_color(3);
        for (int n = 4; n >= 1; n--) {
            speaker_wave(n);
            delay_fraction(1);
        }
        speaker_body();
    }
    mouse_cursor(1);
}

// ---- Go arrows and the target hint ----

static void arrow_row(int colour, int pause_first, int pause_later) {
    // 23 characters 0x1A from text position (30, 1). The pause per character is pause_first until
    // arrows_shown is set, and pause_later after that.
    vga_set_text_position(30, 1);
    vga_set_text_color(colour);
    for (int i = 0; i < 23; i++) {
        vga_out_text("\x1A");
        if (game_state.arrows_shown) {
            delay_fraction(pause_later);
        } else {
            delay_fraction(pause_first);
        }
    }
}

void go_arrows() {
    // No arrows while bailout rounds remain.
    if (game_state.bailout_rounds_left != 0) return;
    mouse_cursor(0);
    vga_set_text_position(30, 1);
    vga_set_text_color(13);
    // The row is drawn in colour 13; before the first showing, each character gets a second pause.
    for (int i = 0; i < 23; i++) {
        vga_out_text("\x1A");
        delay_fraction(2);
        if (!game_state.arrows_shown) delay_fraction(2);
    }
    if (!game_state.arrows_shown) vga_set_text_color(14);
    show_prompt_line(PROMPT_PREP_NO_ESC);
    mouse_cursor(0);
    delay_ticks(1);
    delay_fraction(0);
    // Seven more ticks only before the first showing.
    if (!game_state.arrows_shown) delay_ticks(7);
    // The same row is drawn again in colour 0, with longer pauses on the first showing.
    arrow_row(0, 1, 2);
    delay_ticks(1);
    show_prompt_line(PROMPT_PREP);
    // Set last, so every later call takes the shorter pauses and skips the extra waits.
    game_state.arrows_shown = 1;
    mouse_cursor(1);
}

void target_hint() {
    mouse_cursor(0);
    // Clearing cities_only comes before the redraw of mode box 4's label.
    modes.cities_only = 0;
    draw_mode_box_label(4, 0);
    // Column 5 when the target is chosen by name, otherwise column 17.
    vga_set_text_position(30, game_state.target_mode == by_name ? 5 : 17);
    vga_set_text_color(14);
    vga_out_text("\x18\x18\x18 ");
    vga_set_text_color(modes.colors_alt ? 10 : 11);
    vga_out_text("Target ");
    vga_set_text_color(14);
    vga_out_text("\x18\x18\x18");
    mouse_cursor(1);
}
