/*
 * Lets the user plot a sea route by hand on the world map, one pixel at a time, by mouse or
 * keypad, while a running distance is shown. plot_sea_lane runs the whole interaction.
 * choose_start fixes the first point, and plot_route loops over mouse reads and key presses.
 * step_to moves the route's head one pixel, wrapping across the Dateline and over the poles, and
 * records it through record_point into path_data.path_pixels along with the colour it covered.
 * cut_corner then merges two orthogonal steps into one diagonal. The file-scope lane and walk are
 * shared by all of these, and walk must be reset after choose_start and before the first
 * record_point. At the end the Erase/SAVE chooser decides, and finish_route either paints the
 * route in the kept colour or restores the map under it.
 */
#include "sealanes/sea_lanes.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "cities/city_window.h"
#include "state/modes.h"
#include "frame/platform/dos.h"
#include "frame/platform/vga.h"
#include "ui/screen_layout.h"
#include "geo/earth.h"
#include "map/overlays.h"
#include "map/palette_scheme.h"
#include "map/world_map.h"
#include "ui/colours.h"
#include "ui/dialog.h"
#include "ui/draw.h"
#include "ui/erase_save.h"
#include "ui/input_waits.h"
#include "ui/prompt_line.h"
#include "ui/save_under.h"
#include "state/controls.h"
#include "state/overlays.h"
#include "state/path.h"

namespace {
// The route record for this file; other code reads it only through sea_lane().
SeaLane lane;
}

const SeaLane& sea_lane() { return lane; }
// Replaces the whole record, route_miles included.
void reset_sea_lane() { lane = SeaLane{}; }


namespace {

// Columns 50 and 590 are one meridian, so the span is 540 columns; step_to treats rows MAP_TOP and
// MAP_BOTTOM as the poles.
constexpr int MAP_LEFT = 50, MAP_RIGHT = 590, MAP_TOP = 105, MAP_BOTTOM = 375;
constexpr int MAP_SPAN = 540;   // columns from one side of the Dateline to the other
constexpr int ROUTE_COLOUR = colours::PATH;
constexpr int SAVED_COLOUR = colours::KEPT_PATH;
// Pointer colours: normal, the warning colour once more than SEA_LANE_WARNING points are recorded,
// and the grey one once the point limit is passed.
constexpr int32_t CURSOR_NORMAL = vga_rgb(60, 58, 0);
constexpr int32_t CURSOR_WARNING = vga_rgb(52, 16, 0);
constexpr int32_t CURSOR_FULL = vga_rgb(36, 36, 36);

// How the walk along the route stands.
struct Walk {
    int x = 0, y = 0;          // the current point
    int pole_crossed = 0;      // Up and Down swapped after a crossing by keys
    int last_step_cut = 0;     // the last step replaced a corner
    int dateline_note = 0;     // prompt message 25 is up
};
// The only walk; plot_sea_lane resets it for each new route.
Walk walk;

// Shifts by one span only, so x must lie within one span of the map; for example, 45 becomes 585.
int wrap_column(int x) {
    if (x < MAP_LEFT) return x + MAP_SPAN;
    if (x > MAP_RIGHT) return x - MAP_SPAN;
    return x;
}

// Column difference the short way round (columns 50 and 590 are one meridian).
int column_step(int from, int to) {
    // From column 588 to 52: dx = -536 is below -270, so it becomes 4 (two columns to 590, which
    // is 50, then two more).
    int dx = to - from;
    if (dx > MAP_SPAN / 2) dx -= MAP_SPAN;
    if (dx < -MAP_SPAN / 2) dx += MAP_SPAN;
    return dx;
}

int sign(int v) { return (v > 0) - (v < 0); }

// Kilometres are written on row 4 and miles on row 2, six characters wide, with the value
// truncated to a whole number.
void show_total() {
    mouse_cursor(0);
    char text[16];
    bool km = modes.distance_unit == 2;
    long value = (long)(km ? lane.miles * SEA_LANE_KILOMETRES_PER_MILE : lane.miles);
    std::snprintf(text, sizeof text, "%6ld", value);
    draw::text(km ? 4 : 2, 72, 2, 0, text);
    mouse_cursor(1);
}

void show_undo_label(int shown) {
    mouse_cursor(0);
    draw::text(30, 74, 2, 0, shown ? "<U>ndo" : "      ");
    mouse_cursor(1);
}

// The plotting message, with the undo label while there is something to undo.
void show_plot_prompt() {
    show_prompt_line(PROMPT_ROUTE_MOVE);
    if (lane.points > 1) show_undo_label(1);
    mouse_cursor(1);
}

// Levels outside 0..5 are ignored, so F9 at 5 or F8 at 0 does nothing.
void set_speed(int level) {
    if (level < 0 || level > 5) return;
    controls.mouse_speed = level;
    apply_mouse_speed(level);
    draw_speed_indicator(level);
}

// Only at or below the warning count, so undoing back across the threshold turns the pointer from
// red to normal again.
void restore_cursor_colour() {
    if (lane.points < SEA_LANE_WARNING + 1) show_palette_entry(colours::POINTER, CURSOR_NORMAL);
}

// Frames a mode box in colour 11 until the button and keys are released.
void flash_mode_box(int x1, int x2) {
    mouse_cursor(0);
    vga_set_color(11);
    vga_rectangle(VGA_BORDER, x1, 382, x2, 413);
    mouse_cursor(1);
    wait_mouse_released(0);
    wait_keys_released();
    mouse_cursor(0);
    vga_set_color(0);
    vga_rectangle(VGA_BORDER, x1, 382, x2, 413);
    mouse_cursor(1);
}

// The caller must ensure lane.points is below SEA_LANE_LIMIT; the point's running distance
// includes the step that reached it, and path_pixel_count is kept equal to lane.points.
void record_point(int x, int y, int under) {
    int n = lane.points;
    path_data.path_pixels[n] = PathPixel{(int16_t)x, (int16_t)y, (uint8_t)under};
    lane.route_miles[n] = (float)lane.miles;
    lane.points = n + 1;
    path_data.path_pixel_count = lane.points;
}

// Draws a point in the route colour; returns the colour it covered.
int draw_point(int x, int y) {
    mouse_cursor(0);
    int under = vga_get_pixel(x, y);
    vga_set_color(ROUTE_COLOUR);
    vga_set_pixel(x, y);
    mouse_cursor(1);
    return under;
}

void put_back(const PathPixel& p) {
    mouse_cursor(0);
    vga_set_color(p.under);
    vga_set_pixel(p.x, p.y);
    mouse_cursor(1);
}

// Two orthogonal steps round a corner become one diagonal step: the middle
// point goes and the new one takes its place.
void cut_corner() {
    // Example: A(100,200), B(101,200), C(101,201). Seen from A, C is one column and one row away,
    // so B's pixel is restored, C moves into B's slot, and the distance becomes A's distance plus
    // one diagonal step at C's row.
    int k = lane.points - 1;   // the new point
    if (k < 2) return;
    const PathPixel& two_back = path_data.path_pixels[k - 2];
    if (std::abs(column_step(two_back.x, path_data.path_pixels[k].x)) != 1 || std::abs(path_data.path_pixels[k].y - two_back.y) != 1)
        return;
    put_back(path_data.path_pixels[k - 1]);
    path_data.path_pixels[k - 1] = path_data.path_pixels[k];
    lane.miles = lane.route_miles[k - 2] + sea_lane_step_miles(path_data.path_pixels[k].y, 1, 1);
    lane.route_miles[k - 1] = (float)lane.miles;
    lane.points = k;
    path_data.path_pixel_count = k;
    walk.last_step_cut = 1;
}

// One step of the route towards (nx, ny): at most one pixel each way,
// across the Dateline and over the poles.
void step_to(int nx, int ny, bool by_mouse) {
    // A mouse jump of several pixels gives one pixel step in its direction and slows the mouse one
    // level; for example, from (100,200) towards (105,198) the head goes to (101,199), and later
    // passes continue from there.
    int dx = column_step(walk.x, nx);
    int dy = ny - walk.y;
    if (dx == 0 && dy == 0) return;
    if (std::abs(dx) > 1 || std::abs(dy) > 1) {
        if (by_mouse) set_speed(controls.mouse_speed - 1);
        dx = sign(dx);
        dy = sign(dy);
    }
    int x = wrap_column(walk.x + dx);
    int y = walk.y + dy;
    // Past a pole the row stays on the edge and the column moves half a span to the opposite
    // meridian (100 becomes 370, and 400 becomes 130); pole_crossed swaps keypad Up and Down so
    // that key steps keep going the same way.
    if (dy < 0 && y <= MAP_TOP) {
        y = MAP_TOP;
        x += MAP_SPAN / 2;
        if (x > MAP_RIGHT) x -= MAP_SPAN;
        walk.pole_crossed = !walk.pole_crossed;
    } else if (dy > 0 && y >= MAP_BOTTOM) {
        y = MAP_BOTTOM;
        x -= MAP_SPAN / 2;
        if (x < MAP_LEFT) x += MAP_SPAN;
        walk.pole_crossed = !walk.pole_crossed;
    }
    walk.x = x;
    walk.y = y;
    // Keeps the pointer on the head, so the next mouse read measures from the route's end.
    mouse_set_position(x, y);

    int under = draw_point(x, y);
    // The distance grows even when the point can no longer be recorded.
    lane.miles += sea_lane_step_miles(y, dx, dy);
    bool recorded = false;
    // Once the limit is reached, later steps are drawn and counted but not recorded, and the
    // pointer turns grey only on the first of them.
    if (lane.limit_passed || lane.points >= SEA_LANE_LIMIT) {
        if (!lane.limit_passed) show_palette_entry(colours::POINTER, CURSOR_FULL);
        lane.limit_passed = 1;
    } else {
        record_point(x, y, under);
        recorded = true;
        // The undo label appears with the first point after the start, unless the Dateline note
        // holds the prompt line.
        if (lane.points == 2 && !walk.dateline_note) show_undo_label(1);
        if (lane.points > SEA_LANE_WARNING) show_palette_entry(colours::POINTER, CURSOR_WARNING);
    }
    // Only a recorded orthogonal step that does not directly follow a cut may cut a corner; the
    // flag is cleared first so that cut_corner can set it again.
    bool may_cut = recorded && (dx == 0 || dy == 0) && !walk.last_step_cut;
    walk.last_step_cut = 0;
    if (may_cut) cut_corner();
    show_total();
}

// Nothing is undone once the limit is passed. With only the start left, the head returns to the
// start and the distance goes back to 0. Otherwise the last point is removed, its pixel restored,
// and the head and distance taken from the new last point.
void undo_point() {
    if (lane.limit_passed || lane.points <= 1) {
        // nothing recorded after the start: back to it
        if (!lane.limit_passed && lane.points == 1) {
            walk.x = path_data.path_pixels[0].x;
            walk.y = path_data.path_pixels[0].y;
            mouse_set_position(walk.x, walk.y);
            lane.miles = 0;
            show_total();
        }
        return;
    }
    lane.points--;
    path_data.path_pixel_count = lane.points;
    put_back(path_data.path_pixels[lane.points]);
    const PathPixel& last = path_data.path_pixels[lane.points - 1];
    walk.x = last.x;
    walk.y = last.y;
    mouse_set_position(walk.x, walk.y);
    lane.miles = lane.points == 1 ? 0 : lane.route_miles[lane.points - 1];
    walk.last_step_cut = 0;
    show_total();
    restore_cursor_colour();
    if (lane.points < 2 && !walk.dateline_note) show_undo_label(0);
}

// Keypad digit of an extended key (0 when none).
int keypad_digit(int scan) {
    switch (scan) {
    case SCAN_UP: return walk.pole_crossed ? 2 : 8;
    case SCAN_DOWN: return walk.pole_crossed ? 8 : 2;
    case SCAN_LEFT: return 4;
    case SCAN_RIGHT: return 6;
    case SCAN_HOME: return 7;
    case SCAN_PGUP: return 9;
    case SCAN_END: return 1;
    case SCAN_PGDN: return 3;
    default: return 0;
    }
}

// Rows grow downwards, so digit 8 moves by row -1; 0 and 5 have no move, and key steps never lower
// the mouse speed.
void step_by_digit(int digit) {
    static const int moves[10][2] = {{0, 0},  {-1, 1}, {0, 1},  {1, 1},  {-1, 0},
                                     {0, 0},  {1, 0},  {-1, -1}, {0, -1}, {1, -1}};
    if (digit < 1 || digit > 9 || digit == 5) return;
    step_to(walk.x + moves[digit][0], walk.y + moves[digit][1], false);
}

// Handles one waiting key; returns 1 when it ends the route.
int handle_key() {
    int key = kbd_read();
    if (key == 0) {
        int scan = kbd_read();
        if (scan == SCAN_F9) set_speed(controls.mouse_speed + 1);
        else if (scan == SCAN_F8) set_speed(controls.mouse_speed - 1);
        else step_by_digit(keypad_digit(scan));
        return 0;
    }
    switch (key) {
    case 'k':
    case 'K':
    case 'm':
    case 'M': {
        bool km = key == 'k' || key == 'K';
        mouse_cursor(0);
        // Blanks the row of the unit being left (miles on row 2, kilometres on row 4) before the
        // new total is drawn.
        draw::text(km ? 2 : 4, 72, 2, 0, "      ");
        set_distance_unit(km ? 2 : 1);
        show_total();
        if (walk.dateline_note) {
            show_prompt_line(PROMPT_DATELINE_KEYS);
            mouse_cursor(1);
        } else {
            show_plot_prompt();
        }
        break;
    }
    case 'u':
    case 'U':
        undo_point();
        break;
    case ' ':
        wait_keys_released();
        mouse_set_position(walk.x, walk.y);
        break;
    case KEY_ESC:
        return 1;
    default:
        if (key >= '1' && key <= '9') step_by_digit(key - '0');
        break;
    }
    return 0;
}

// Near the Dateline the prompt says how to cross it by keys.
void update_dateline_note() {
    bool near = walk.x < MAP_LEFT + 3 || walk.x > MAP_RIGHT - 3;
    if (near && !walk.dateline_note) {
        show_prompt_line(PROMPT_DATELINE_KEYS);
        walk.dateline_note = 1;
        mouse_cursor(1);
    } else if (!near && walk.dateline_note) {
        show_plot_prompt();
        walk.dateline_note = 0;
    }
}

// The start: wherever the mouse is when a button or Enter is pressed.
// Returns 1 when Esc was pressed.
int choose_start(int* x, int* y) {
    mouse_set_position(320, 240);
    mouse_set_hrange(47, 613);
    mouse_set_vrange(MAP_TOP, MAP_BOTTOM);
    enum { START, GIVE_UP, STAY };
    static const dialog::Button anywhere[] = {{{0, 0, 639, 479}, START}};
    static const dialog::Key keys[] = {{KEY_ENTER, START}, {KEY_ESC, GIVE_UP}, {' ', STAY}};
    static const dialog::Dialog start = {
        .buttons = anywhere,
        .keys = keys,
        .click_key = 0,
        .any_button = true,
        .order = dialog::Order::MOUSE_THEN_IDLE_KEYS,
    };
    int choice;
    while ((choice = dialog::run(start).result) == STAY) {
        wait_keys_released();
        mouse_state(x, y);
        mouse_set_position(*x, *y);
    }
    mouse_state(x, y);
    dialog::wait_released();
    return choice == GIVE_UP;
}

// Each pass reads the mouse unless the last pass handled a key, and then handles at most one key.
// The loop ends on a mouse button or Esc, and with stop_after_first it runs one pass only.
void plot_route(bool stop_after_first) {
    bool key_last_pass = false;
    for (;;) {
        bool mouse_step = false;
        if (!key_last_pass) {
            int mx, my;
            if (mouse_state(&mx, &my) != 0) break;
            if (mx < MAP_LEFT || mx > MAP_RIGHT) {
                mx = wrap_column(mx);
                mouse_set_position(mx, my);
            }
            if (mx != walk.x || my != walk.y) {
                step_to(mx, my, true);
                mouse_step = true;
            }
        }
        update_dateline_note();
        key_last_pass = false;
        if (kbd_hit()) {
            key_last_pass = true;
            if (handle_key()) break;
            update_dateline_note();
        } else if (mouse_step) {
            // A mouse step with no key pressed ends the Up/Down swap of a pole crossing.
            walk.pole_crossed = 0;
        }
        if (stop_after_first) break;
    }
}

// Recolours the route from the last point to the first: kept or erased.
void finish_route(int save) {
    mouse_cursor(0);
    for (int i = lane.points - 1; i >= 0; i--) {
        const PathPixel& p = path_data.path_pixels[i];
        vga_set_color(save ? SAVED_COLOUR : p.under);
        vga_set_pixel(p.x, p.y);
    }
    // an erased lane leaves nothing on the map
    if (save) overlays.map_debris = 1;
    else path_data.path_pixel_count = 0;
    mouse_cursor(1);
}

}  // namespace

// a is the row's distance from row 240 divided by 1.5, used as degrees in the cosine. m is the
// north-south miles of a row: 46.1136 at row 240 and 45.96 at rows 105 and 375. p is the east-west
// miles, m times cos(a), with a raised by 0.5 for steps that change row; a diagonal returns the
// hypotenuse. At row 150, a is 60, m is 46.0112 and a sideways step adds 23.0056.
double sea_lane_step_miles(int y, int dx, int dy) {
    double a = std::abs(y - 240) / 1.5;
    double m = (135 - std::abs(240 - y)) * 0.1536 / 135 + 45.96;
    double o = dy != 0 ? 0.5 : 0;
    double p = m * std::cos((a + o) / DEGREES_PER_RADIAN);
    if (dx != 0 && dy != 0) return std::sqrt(p * p + m * m);
    return dx != 0 ? p : m;
}

// Refused while Pt/Heading or EquiDist is on. The city window is hidden while plotting and its
// frame is redrawn afterwards.
void plot_sea_lane() {
    if (modes.heading_mode || modes.equidist_mode) {
        flash_mode_box(modes.heading_mode ? 184 : 288, modes.heading_mode ? 278 : 382);
        return;
    }
    lane.active = 1;
    draw_sealanes_icon(1);
    mouse_set_hrange(controls.mouse_left_limit, 623);
    show_prompt_line(PROMPT_ROUTE_START);
    mouse_cursor(1);
    dialog::wait_released();
    int window_shown = modes.cities_only && save_unders.map_under_city_window.saved;
    if (window_shown) {
        mouse_cursor(0);
        restore_area(&save_unders.map_under_city_window, 34, 297);
        mouse_cursor(1);
    }

    int sx, sy;
    int esc = choose_start(&sx, &sy);
    lane.points = 0;
    lane.miles = 0;
    lane.limit_passed = 0;
    // Must come after choose_start and before the start is recorded.
    walk = Walk{};
    walk.x = sx;
    walk.y = sy;
    record_point(sx, sy, draw_point(sx, sy));
    show_prompt_line(PROMPT_ROUTE_MOVE);
    mouse_cursor(1);
    int saved_speed = controls.mouse_speed;
    // the read-out shows the route's distance only
    mouse_cursor(0);
    for (int row = 2; row <= 4; row++) draw::text(row, 72, 2, 0, "      ");
    mouse_cursor(1);
    show_total();

    // After Esc at the start, one pass runs and the route keeps only its start point.
    plot_route(esc != 0);

    dialog::wait_released();
    flush_keyboard();
    // The chooser runs at speed 4; the speed saved before plotting is restored afterwards.
    controls.mouse_speed = 4;
    apply_mouse_speed(4);
    show_prompt_line(PROMPT_CLEAR);
    show_prompt_line(PROMPT_SAVE_OR_ERASE);
    mouse_cursor(1);
    show_palette_entry(colours::POINTER, CURSOR_NORMAL);
    int save = 0;
    // With only the start recorded there is no chooser, so save stays 0 and the start pixel is
    // erased.
    if (lane.points > 1 && !lane.limit_passed) save = erase_save_chooser(CHOOSER_SEALANES);
    if (!lane.limit_passed) finish_route(save);

    set_speed(saved_speed);
    show_prompt_line(PROMPT_STRIP);
    if (window_shown) draw_city_window_frame();
    draw_sealanes_icon(0);
    working_mouse_ranges();
    wait_keys_released();
    mouse_set_position(walk.x, walk.y);
    mouse_cursor(1);
    lane.active = 0;
}
