/*
 * Lists the city source files found in the current directory in a popup over the map, five names a
 * page, and loads the one clicked. choose_city_file takes the current-city marker and the dots off
 * the map, saves the area under the popup into save_unders.popup_buffer and then shows either the
 * "None Found" note or the list. choose_from_list pages through the names until a name is picked
 * or the user cancels, and load_chosen hands the pick to load_city_file. If that file gives no
 * set, load_chosen puts the old name back. When the user cancels or nothing is found, this file
 * puts the saved area, the dots and the marker back itself.
 */
#include "cities/city_file_chooser.h"

#include <cstdio>
#include <cstring>

#include "cities/city_dots.h"
#include "cities/city_loader.h"
#include "cities/city_status.h"
#include "state/city_table.h"
#include "cities/city_window.h"
#include "cities/cty_files.h"
#include "state/modes.h"
#include "frame/platform/dos.h"
#include "frame/platform/vga.h"
#include "state/city_set.h"
#include "map/pc_clock.h"
#include "ui/clue_box.h"
#include "ui/colours.h"
#include "ui/delays.h"
#include "ui/dialog.h"
#include "ui/draw.h"
#include "ui/input_waits.h"
#include "ui/save_under.h"
#include "ui/stroke_font.h"
#include "cities/city_set_hooks.h"
#include "state/controls.h"
#include "state/overlays.h"
#include "state/selection.h"

namespace {

// Also the paging threshold: six names or more add the page number and the MORE arrow.
constexpr int NAMES_PER_PAGE = 5;

// Filled by find_city_sources with bare stems, at most CTY_STEM_LENGTH characters each;
// load_chosen adds ".cty" to the one picked.
char file_list[CTY_LIST_MAX][CTY_STEM_LENGTH + 1];

// Does nothing while dots are switched off; plot_city_dots redraws a dot only where the bare map
// still shows the colour it recorded there.
void show_dots() {
    if (overlays.city_dots_shown) plot_city_dots(CITY_DOT_COLOUR);
}

// The marker over the city under the cursor came off with the dots.
void marker_back(int c) {
    // An index outside the table, such as a negative one, leaves the marker off.
    if (c >= 0 && c < city_table.count) move_current_marker(c);
}

void none_found(int marker_city) {
    draw::fill(12, 272, 182, 368, 298);
    static const struct {
        int size, colour, x, y;
        const char* text;
    } lines[] = {{3, 11, 285, 203, "None Found"},     {2, 2, 277, 223, "Source files"},  {2, 2, 274, 235, "  need .CTY  "},
                 {2, 2, 274, 247, "  extension. "},  {2, 2, 274, 265, " For example: "}, {2, 2, 274, 277, " SEAPORT.CTY "}};
    for (const auto& l : lines) draw::label(l.size, l.colour, l.x, l.y, l.text);
    mouse_cursor(1);
    // The button covers the whole screen, so a click anywhere ends the wait, as any key does.
    static const dialog::Button anywhere[] = {{{0, 0, 639, 479}, 0}};
    static const dialog::Key any[] = {{dialog::ANY_KEY, 0}};
    static const dialog::Dialog wait = {.buttons = anywhere, .keys = any, .click_key = 0, .order = dialog::Order::KEYS_FIRST};
    dialog::run(wait);
    mouse_cursor(0);
    // The popup comes down from the saved image before the dots and the marker go back over it.
    restore_area(&save_unders.popup_buffer, 270, 180);
    outline_city_file_icon(6);
    dialog::wait_released();
    show_dots();
    marker_back(marker_city);
    mouse_cursor(1);
}

enum { CLICK_LEFT, CLICK_CANCEL };

void tick_clock() {
    if (overlays.clock_shown) update_pc_clock(1);
}

// A left click (its position in x, y), or a key, which cancels; a right
// click shows the chooser's clue and keeps waiting.
int wait_for_click(int* x, int* y) {
    // Left clicks anywhere and any key are the only results; the dialog itself handles a right
    // click by showing the clue.
    static const dialog::Button anywhere[] = {{{0, 0, 639, 479}, CLICK_LEFT}};
    static const dialog::Key any[] = {{dialog::ANY_KEY, CLICK_CANCEL}};
    static const dialog::Dialog wait = {
        .buttons = anywhere,
        .keys = any,
        .click_key = 0,
        .clue = CLUE_CTY_CHOOSER,
        .order = dialog::Order::KEYS_FIRST,
        .flush_after_key = true,
        .each_pass = tick_clock,
    };
    // The click position comes back with the result; the caller reads x and y only after a left
    // click.
    dialog::Choice c = dialog::run(wait);
    *x = c.x;
    *y = c.y;
    return c.result;
}

// The page loop: the chosen name's index, or -1 when cancelled.
int choose_from_list(int n) {
    // next is the first name still to be drawn, first the index of the top name on the page shown,
    // and page the number the next page will carry.
    bool paged = n > NAMES_PER_PAGE;
    int next = 0, first = 0, page = 1;
    for (;;) {
        if (overlays.clock_shown) update_pc_clock(1);
        mouse_cursor(0);
        // The list area is blanked, held for one tick and refilled, so each page change shows as a
        // flicker.
        draw::fill(0, 280, 208, 360, 262);
        delay_ticks(1);
        draw::fill(12, 280, 208, 360, 262);
        int on_page = 0;
        // next carries over from pass to pass, so the second page starts at the sixth name; twelve
        // names give pages of 5, 5 and 2.
        for (; on_page < NAMES_PER_PAGE && next < n; on_page++, next++)
            draw::label(2, 2, 295, 216 + 11 * on_page, file_list[next]);
        if (paged) {
            draw::fill(1, 318, 272, 323, 278);
            char number[12];
            std::snprintf(number, sizeof number, "%d", page);
            draw::label(2, 0, 318, 278, number);
            page++;
        }
        mouse_cursor(1);
        // A key pressed while the page was being drawn cancels before any wait for a click.
        if (kbd_hit()) {
            flush_keyboard();
            return -1;
        }
        dialog::wait_released();
        int x = 0, y = 0;
        if (wait_for_click(&x, &y) == CLICK_CANCEL) return -1;
        dialog::wait_released();
        // Below y 270 lies the MORE/EXIT strip: the right half (x above 319) is EXIT, and the left
        // half falls through to the next page.
        if (y > 270) {
            if (x > 319) return -1;
        } else {
            // Rows lie 11 pixels apart from y 219. For example, y 225 gives (225 - 219 + 10) / 11
            // = 1, the second name, and anything up to 219 is the first. A row past on_page, on a
            // short last page, turns the page just as MORE does.
            int r = y <= 219 ? 0 : (y - 219 + 10) / 11;
            if (r < on_page) return first + r;
        }
        first += NAMES_PER_PAGE;
        // After the last page the list starts again at the first name, so with five names or fewer
        // any click off a name redraws the same page.
        if (next >= n) {
            next = 0;
            first = 0;
            page = 1;
        }
    }
}

void load_chosen(const char* stem) {
    // Both are kept so that a file that gives no set does not leave its name as the set's name.
    char previous[sizeof city_set.cty_file_name];
    static char previous_dir[sizeof city_set.cty_file_dir];
    std::memcpy(previous, city_set.cty_file_name, sizeof previous);
    std::memcpy(previous_dir, city_set.cty_file_dir, sizeof previous_dir);
    std::snprintf(city_set.cty_file_name, sizeof city_set.cty_file_name, "%s.cty", stem);
    city_set.cty_file_dir[0] = 0;   // the list is of the current folder
    // the loader writes the current table back before the new set's is read
    city_set_hooks.choosing();
    mouse_cursor(0);
    vga_set_color(15);
    // The list area is outlined and blanked, with short pauses, to show that the chosen file is
    // being read.
    vga_rectangle(VGA_BORDER, 280, 208, 360, 262);
    delay_fraction(0);
    draw::fill(0, 282, 210, 358, 260);
    delay_fraction(0);
    // On the failing outcomes load_city_file has already reported on the prompt line and put the
    // popup area back.
    load_city_file(LOAD_INTERACTIVE);
    // a file that gave no set leaves the set, and its name, as they were
    if (last_load_outcome() == LOAD_BAD_SIGNATURE || last_load_outcome() == LOAD_TOO_FEW || last_load_outcome() == LOAD_BAD_RECORD) {
        std::memcpy(city_set.cty_file_name, previous, sizeof previous);
        std::memcpy(city_set.cty_file_dir, previous_dir, sizeof previous_dir);
    }
    // Whatever the outcome, the city window starts again from the first city and the status strip
    // is redrawn for the set now active.
    selection_state.window_city = 0;
    if (modes.cities_only) draw_city_window(0);
    show_set_status();
    working_mouse_ranges();
    mouse_cursor(0);
    outline_city_file_icon(6);
    forget_current_marker();
    mouse_cursor(1);
    show_dots();
}

}  // namespace

// When paged, the filled triangle drawn under MORE is the arrow that the left half of the strip
// answers to.
void draw_more_exit(int paged) {
    vga_set_color(0);
    vga_move_to(272, 268);
    vga_line_to(368, 268);
    if (paged) {
        draw::label(2, 2, 283, 278, "MORE   EXIT");
        vga_set_color(10);
        vga_move_to(280, 280);
        vga_line_to(310, 280);
        vga_line_to(295, 295);
        vga_line_to(280, 280);
        vga_flood_fill(295, 282, 10);
        draw::fill(11, 330, 280, 360, 295);
    } else {
        draw::fill(11, 330, 278, 360, 293);
        draw::label(2, 0, 332, 289, "EXIT");
    }
}

void choose_city_file() {
    // With a file name in use, the set name becomes that name before anything else; with none,
    // set_name stays as it is.
    if (city_set.cty_file_name[0]) std::snprintf(city_set.set_name, sizeof city_set.set_name, "%s", city_set.cty_file_name);
    mouse_cursor(0);
    int marker_city = selection_state.current_city;
    // The marker and the dots come off before the popup area is saved, so the saved image holds no
    // old dot or marker; marker_city remembers where the marker was.
    forget_current_marker();
    outline_city_file_icon(13);
    plot_city_dots(colours::LAND);
    mouse_cursor(0);
    save_area(&save_unders.popup_buffer, 270, 180, 370, 300);
    vga_set_color(7);
    vga_rectangle(VGA_BORDER, 270, 180, 370, 300);
    vga_rectangle(VGA_BORDER, 271, 181, 369, 299);
    draw::fill(1, 272, 182, 368, 298);
    draw::label(1, 6, 288, 232, "Please");
    draw::label(1, 6, 284, 252, "Standby");
    dialog::wait_released();
    wait_keys_released();

    // The "Please Standby" panel stays up while the directory is searched.
    int n = find_city_sources(file_list);
    if (n == 0) {
        none_found(marker_city);
        return;
    }
    draw::fill(1, 272, 182, 368, 207);
    draw::label(3, 6, 290, 198, "CTY Files");
    vga_set_color(0);
    vga_move_to(272, 203);
    vga_line_to(368, 203);
    draw_more_exit(n >= 6);
    mouse_set_position(320, 240);
    // The cursor is held inside the popup until working_mouse_ranges gives the usual ranges back.
    mouse_set_hrange(272, 368);
    mouse_set_vrange(210, 298);

    int chosen = choose_from_list(n);
    if (chosen >= 0) {
        load_chosen(file_list[chosen]);
        return;
    }
    // Cancelled: the popup comes down and the ranges, icon frame, dots and marker go back as they
    // were.
    mouse_cursor(0);
    restore_area(&save_unders.popup_buffer, 270, 180);
    working_mouse_ranges();
    outline_city_file_icon(6);
    show_dots();
    marker_back(marker_city);
    wait_keys_released();
    mouse_cursor(1);
}
