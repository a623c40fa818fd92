/*
 * Builds the AIR report of distances and headings from Home to every other city. air_file_menu
 * offers File, Overview and Cancel. After File, make_air_file turns great-circle mode off for the
 * run and writes the report into a temporary file beside the target name; replace_beside then puts
 * it in place. write_air_report solves each destination as an arc and writes one row of time
 * offset, name, heading and three distances, borrowing End to show each destination's name. The
 * average distance goes to the read-outs, and a written file may then be printed.
 */
#include "reports/air_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "state/city_table.h"
#include "cities/city_window.h"
#include "state/modes.h"
#include "frame/platform/dos.h"
#include "frame/platform/vga.h"
#include "ui/screen_layout.h"
#include "state/city_set.h"
#include "paths/coordinate_readout.h"
#include "geo/great_circle.h"
#include "paths/path_tracer.h"
#include "geo/units.h"
#include "map/pc_clock.h"
#include "reports/file_beside.h"
#include "reports/printing.h"
#include "reports/report_text.h"
#include "ui/clue_box.h"
#include "ui/delays.h"
#include "ui/dialog.h"
#include "ui/draw.h"
#include "ui/input_waits.h"
#include "ui/prompt_line.h"
#include "state/controls.h"
#include "state/overlays.h"
#include "state/selection.h"


// This is set only after File is chosen and is never cleared.
static int file_created_once = 0;   // the menu then starts the mouse on File

// air_file_overview shows these one at a time, in this order, wrapping after the third.
static const char* const overview_lines[3] = {
    "This creates a file with air distances/headings from Home to all cities.",
    "    (Typical file names: OSLO.AIR, LOSANGEL.AIR, STPETERS.AIR, etc.)    ",
    "Distances are recorded in miles, nautical miles, kilometers - as above. ",
};

// ---- the report ----

static bool home_is_point() { return selection_state.home_index >= city_table.count; }

// Without a Home, or when Home is a point entry, the name is LANDSEA. Otherwise up to eight
// characters of the city name are kept, with bytes of 128 and above simplified first. Only
// characters above 64 survive, so spaces, digits and punctuation drop out: "LOS ANGELES" gives
// LOSANGEL.AIR. A small out truncates the name; a size of 0 or less leaves out untouched.
void air_file_name(char* out, int size) {
    if (size <= 0) return;
    char name[16];
    int kept = 0;
    if (selection_state.home_index < 0 || home_is_point()) {
        std::strcpy(name, "LANDSEA");
        kept = 7;
    } else {
        const CityRecord& home = city_entry(selection_state.home_index);
        for (int i = 0; i < CITY_NAME_LENGTH && kept < 8; i++) {
            char c = home.name[i];
            if ((unsigned char)c >= 128) c = simplify_name_char(c);
            if ((unsigned char)c > 64) name[kept++] = c;
        }
    }
    name[kept] = 0;
    std::snprintf(out, (size_t)size, "%s.AIR", name);
}

// Writes 79 copies of '=' in plain-text mode, and otherwise 79 copies of a non-ASCII rule byte.
static void write_rule(std::FILE* f) { report_repeat(f, city_set.plain_text_mode ? '=' : '\xCD', 79); }

static void write_header(std::FILE* f) {
    char name[CITY_NAME_LENGTH + 1];
    // The name is copied raw and then upper-cased. A point Home gets the padded LandSea name
    // instead.
    if (home_is_point()) std::memcpy(name, "LandSea     ", CITY_NAME_LENGTH);
    else std::memcpy(name, city_entry(selection_state.home_index).name, CITY_NAME_LENGTH);
    name[CITY_NAME_LENGTH] = 0;
    for (char& c : name) c = (char)std::toupper((unsigned char)c);
    // After Home's zone time comes a space in cities-only mode and an asterisk otherwise. The
    // asterisk matches the footnote the column header adds in that case.
    report_printf(f, "\n\n%04d%s  %s  (%s)\n", city_entry(selection_state.home_index).zone_time, modes.cities_only ? " " : "*", name,
                  coordinate_texts().home);
    write_rule(f);
    report_printf(f, "\n%cHrs   Destination   Dir.      Mi.    NM.    Km.%s", city_set.plain_text_mode ? ' ' : '\xF1',
                  modes.cities_only ? "\n" : "    *Est'd. time @ GMT = 0000\n");
    report_repeat(f, '-', 79);
}

// Folds the hhmm zone difference into the range -1200 to +1200. For Home 2300 and destination
// 0100: t = -2200, plus 2400 gives 200, so h = 2. For Home 0500 and destination 0300: t = -200,
// plus 2400 gives 2200, which is above 1200, so it goes back to -200 and h = -2. Plain text prints
// a non-zero minutes part as ".5", and a zero hour prints as dashes.
static void write_time_field(std::FILE* f, int destination) {
    int home_zone = city_entry(selection_state.home_index).zone_time;
    int zone = city_entry(destination).zone_time;
    int t = zone - home_zone;
    if (zone < home_zone) t += 2400;
    if (t > 1200) t -= 2400;
    int h = t / 100, m = t % 100;
    char mark = m == 0 ? ' ' : city_set.plain_text_mode ? '.' : '\xAB';
    if (h != 0 && city_set.plain_text_mode && m != 0) report_printf(f, "\n%3d%c5  ", h, '.');
    else if (h != 0) report_printf(f, "\n%3d%c   ", h, mark);
    else if (city_set.plain_text_mode) report_printf(f, "\n --%c   ", mark);
    else report_printf(f, "\n \xC4\xC4%c   ", mark);
}

// Heading and distances of one row; gives the distance before the row's limit.
static double write_measure(std::FILE* f, int destination) {
    char heading[12];
    double miles = 0;
    // the report gives arcs, never whole circles
    if (solve_city_path(selection_state.home_index, destination, SOLVE_MEASURE, false) == PATH_SOLVED) {
        std::snprintf(heading, sizeof heading, "%s", heading_text(path_data.path_solution.heading).text);
        miles = path_data.path_solution.reported_miles;
    } else {
        // both at one pole: no way to go, nothing to cover
        std::snprintf(heading, sizeof heading, "%03d", city_entry(selection_state.home_index).latitude > 0 ? 180 : 0);
    }
    // Each solve replaced path_solution, so any drawn path's solution is gone. The distance and
    // drawn flag are cleared so nothing refers back to it.
    path_data.last_path.distance = 0;
    overlays.path_drawn = 0;
    report_printf(f, " %s%c   ", heading, city_set.plain_text_mode ? ' ' : '\xF8');
    // Printed figures are capped at ARC_DISPLAY_LIMIT, but the uncapped miles are returned, so the
    // average uses uncapped distances.
    double d = miles < ARC_DISPLAY_LIMIT ? miles : ARC_DISPLAY_LIMIT;
    report_printf(f, " %5d  %5d  %5d", (int)d, (int)miles_to_nautical(d), (int)miles_to_kilometres(d));
    return miles;
}

// The row index after which a page ends, moved past Home.
static int page_break(int at) {
    // A table with no more than at entries gives -1, which matches no row.
    if (city_table.count <= at) return -1;
    return at == selection_state.home_index ? at + 1 : at;
}

// Home gets no row. row_shown, when given, is called before each row is written. Returns the
// truncated average in miles, or 0 when no row was written.
long write_air_report(std::FILE* f, void (*row_shown)(int index)) {
    write_header(f);
    // Form feeds follow rows 56, 118 and 180. When one of those is Home, the break moves to the
    // next row, because Home has no row.
    const int breaks[3] = {page_break(56), page_break(118), page_break(180)};
    double sum = 0;
    int rows = 0;
    for (int d = 0; d < city_table.count; d++) {
        if (d == selection_state.home_index) continue;
        if (row_shown) row_shown(d);
        write_time_field(f, d);
        char name[CITY_NAME_LENGTH + 1];
        std::memcpy(name, city_entry(d).name, CITY_NAME_LENGTH);
        name[CITY_NAME_LENGTH] = 0;
        report_printf(f, "%12s ", name);
        sum += write_measure(f, d);
        rows++;
        for (int b : breaks)
            if (b == d) report_printf(f, "\f");
    }
    long average = rows > 0 ? (long)(sum / rows) : 0;
    report_printf(f, "\n");
    write_rule(f);
    report_printf(f, "\n                     Avg:   ");
    report_printf(f, " %5dMi%5dNm%5dKm", (int)average, (int)miles_to_nautical(average),
                  (int)(average * KILOMETRES_PER_MILE_SHORT));
    report_printf(f, "\n\f");
    return average;
}

// ---- screen pieces ----

static void outline_icon(int colour) {
    mouse_cursor(0);
    draw::frame(colour, 497, 431, 541, 455);
    mouse_cursor(1);
}

// The mouse counts only when it is enabled and a driver is present.
static bool mouse_in_use() { return controls.mouse_enabled && !controls.no_mouse_driver; }


static void mouse_back(int x, int y) {
    if (!controls.no_mouse_driver) mouse_set_position(x, y);
}

// Draws three buttons 104 pixels apart, starting at x 185, to match the File, Overview and Cancel
// rectangles in air_file_menu.
static void draw_menu_bar() {
    mouse_cursor(0);
    draw::fill(0, 0, 464, 639, 479);
    for (int i = 0; i < 3; i++) {
        draw::fill(1, 185 + 104 * i, 466, 277 + 104 * i, 476);
        draw::frame(2, 184 + 104 * i, 465, 278 + 104 * i, 477);
    }
    draw::label(0, 10, 194, 474, "<Enter> File");
    draw::label(0, 15, 295, 474, "<F1> Overview");
    draw::label(0, 11, 402, 474, "<Esc> Cancel");
    mouse_cursor(1);
}

// A key: its code, extended keys as 256 + scan code; 0 when none waits.
// A press of the left (1) or right (2) button, waited out; 0 when none.
static int read_click(int* x, int* y) {
    // A right press is waited out here. A left press is returned at once, so the caller must wait
    // it out.
    if (controls.no_mouse_driver) return 0;
    int buttons = mouse_state(x, y);
    if (buttons & 2) {
        wait_mouse_released(1);
        return 2;
    }
    if (buttons & 1) return 1;
    return 0;
}

static void tick_clock() {
    if (overlays.clock_shown) update_pc_clock(1);
}

// ---- the menu ----

// A button on the bottom line: filled, outlined and labelled.
static void strip_button(const dialog::Rect& r, const draw::Label& text) {
    draw::fill(1, r.x1, r.y1, r.x2, r.y2);
    draw::frame(2, r.x1, r.y1, r.x2, r.y2);
    draw::labels({text});
}

// Shows one overview line at a time at row 30, the first in colour 14 and the rest in 6. Any key,
// or a left click at y 468 or above, moves to the next line. Esc, or a click below y 468, leaves.
// The mouse is confined to the NEXT/ESC strip during this and then returned to its earlier
// position in the menu strip.
void air_file_overview() {
    show_prompt_line(PROMPT_CLEAR);
    mouse_cursor(0);
    strip_button({4, 459, 32, 469}, {7, 14, 7, 466, "NEXT"});
    strip_button({4, 469, 32, 479}, {7, 11, 10, 476, "ESC"});
    mouse_cursor(1);
    int mx = 0, my = 0;
    if (!controls.no_mouse_driver) {
        mouse_state(&mx, &my);
        mouse_set_hrange(4, 30);
        mouse_set_vrange(459, 472);
        mouse_set_position(29, 465);
    }
    int line = 0;
    for (;;) {
        mouse_cursor(0);
        draw::text(30, 6, line == 0 ? 14 : 6, overview_lines[line]);
        mouse_cursor(1);
        bool next = false, done = false;
        while (!next && !done) {
            tick_clock();
            int k = dialog::read_key();
            if (k == KEY_ESC) done = true;
            else if (k) next = true;
            int x, y;
            if (read_click(&x, &y) == 1) {
                wait_mouse_released(0);
                if (y > 468) done = true;
                else next = true;
            }
        }
        if (done) break;
        wait_keys_released();
        // After the third line it starts again from the first.
        line = (line + 1) % 3;
    }
    wait_keys_released();
    flush_keyboard();
    mouse_cursor(0);
    draw::fill(0, 4, 459, 32, 479);
    mouse_cursor(1);
    draw_menu_bar();
    if (!controls.no_mouse_driver) {
        mouse_set_hrange(184, 496);
        mouse_set_vrange(465, 467);
        mouse_set_position(mx, my);
    }
}

// Returns 1 for File and 0 for Cancel. Overview shows its lines and returns to the menu. Once a
// file has been made, the mouse starts over File; before that it starts at x 330, inside the
// Overview rectangle.
int air_file_menu(int x, int y) {
    draw_menu_bar();
    if (!controls.no_mouse_driver) {
        mouse_set_hrange(184, 484);
        mouse_set_vrange(465, 467);
        wait_mouse_released(0);
        mouse_set_position(file_created_once ? 232 : 330, 466);
        mouse_set_mickeys(5, 8);
    }
    // File, Overview and Cancel; a key is waited out once it has acted
    enum { CANCEL, FILE_IT, OVERVIEW };
    // The rectangles run the full screen height, so with the pointer held between y 465 and 467
    // only x decides the button.
    static const dialog::Button buttons[] = {
        {{0, 0, 277, 479}, FILE_IT},
        {{289, 0, 381, 479}, OVERVIEW},
        {{393, 0, 639, 479}, CANCEL},
    };
    // F2 cancels as well as Esc.
    static const dialog::Key keys[] = {
        {KEY_ENTER, FILE_IT},
        {256 + SCAN_F1, OVERVIEW},
        {KEY_ESC, CANCEL},
        {256 + SCAN_F2, CANCEL},
    };
    const dialog::Dialog menu = {
        .buttons = buttons,
        .keys = keys,
        .click_key = 0,
        .clue = CLUE_AIR_MENU,
        .release_after_clue = false,
        .release_before_clue = true,
        .release_before_click = true,
        .order = controls.no_mouse_driver ? dialog::Order::KEYS_ONLY : dialog::Order::KEYS_THEN_IDLE_MOUSE,
        .release_other_keys = true,
        .each_pass = tick_clock,
    };
    int choice = -1;
    while (choice < 0) {
        dialog::Choice c = dialog::run(menu);
        if (c.result == OVERVIEW) air_file_overview();
        else choice = c.result == FILE_IT ? 1 : 0;
        // After a keyed choice the key is waited out and the buffer emptied, so the same press
        // cannot act again.
        if (!c.clicked) {
            wait_keys_released();
            flush_keyboard();
        }
    }
    if (!controls.no_mouse_driver) working_mouse_ranges();
    if (!controls.no_mouse_driver) apply_mouse_speed(controls.mouse_speed);   // the level in force, after the slow menu
    show_prompt_line(PROMPT_CLEAR);
    mouse_back(x, y);
    if (choice == 1) file_created_once = 1;
    return choice;
}

// ---- the command ----

static void show_destination(int index) {
    // Sets End to the row's city, which is why make_air_file clears end_index once the report is
    // done. The name is drawn with trailing spaces trimmed.
    selection_state.end_index = index;
    mouse_cursor(0);
    draw::fill(0, 39, 47, 111, 60);
    char name[CITY_NAME_LENGTH + 1];
    int n = 0;
    for (; n < CITY_NAME_LENGTH; n++) name[n] = city_entry(index).name[n];
    while (n > 0 && name[n - 1] == ' ') n--;
    name[n] = 0;
    draw::label(0, 11, 39, 58, name);
    mouse_cursor(1);
}

// A new file beside name for its replacement, its path in temp. Null, with
// nothing created, when name is there but not a plain file, or the folder
// takes no file.
static std::FILE* open_temporary(const char* name, std::string& temp) {
    struct stat st;
    if (stat(name, &st) == 0 && !S_ISREG(st.st_mode)) return nullptr;
    int fd = create_beside(name, temp);
    if (fd < 0) return nullptr;
    std::FILE* f = fdopen(fd, "wb");
    // If fdopen fails, the descriptor is closed and the temporary file removed before null is
    // returned.
    if (!f) {
        close(fd);
        std::remove(temp.c_str());
    }
    return f;
}

static void window_at_home() {
    // The window is drawn only in cities-only mode and only when Home is a city entry.
    if (modes.cities_only && selection_state.home_index < city_table.count) draw_city_window(selection_state.home_index);
}

static void unable_to_open(const char* name) { show_file_failure("Unable to open", name); }

static void show_average(long average) {
    // make_air_file never gets here in MultiPath and has great-circle mode off, so show_distance
    // logs no leg and applies the arc cap. The label fills the row 3 column 64 slot that
    // blank_path_readouts clears.
    show_distance((double)average);
    mouse_cursor(0);
    draw::text(3, 64, 6, " (Avg) ");
    mouse_cursor(1);
}

// The mouse is confined to the Yes/No strip and starts at x 585, between the two buttons.
static void draw_print_prompt(const char* name) {
    flush_keyboard();
    mouse_cursor(0);
    draw::text(30, 15, 2, "The file ");
    vga_out_text(name);
    vga_out_text(" has been created.");
    draw::text(30, 57, 6, "Print file? ");
    strip_button({550, 463, 580, 479}, {3, 10, 556, 475, "Yes"});
    strip_button({590, 463, 620, 479}, {3, 11, 599, 475, "No"});
    mouse_cursor(1);
    if (!controls.no_mouse_driver) {
        mouse_set_hrange(550, 620);
        mouse_set_vrange(463, 464);
        mouse_set_position(585, 464);
    }
}

// Yes prints; a printer not ready is offered once more.
static void offer_printout(const char* name) {
    enum { YES, NO };
    static const dialog::Button buttons[] = {
        {{0, 0, 579, 479}, YES},
        {{591, 0, 639, 479}, NO},
    };
    static const dialog::Key keys[] = {{'y', YES}, {'Y', YES}, {'n', NO}, {'N', NO}};
    const dialog::Dialog question = {
        .buttons = buttons,
        .keys = keys,
        .click_key = 0,
        .clue = CLUE_AIR_PRINT,
        .clue_first = true,
        .release_after_clue = false,
        .release_before_clue = true,
        .release_before_click = true,
        .order = controls.no_mouse_driver ? dialog::Order::KEYS_ONLY : dialog::Order::KEYS_FIRST,
        .each_pass = tick_clock,
    };
    int refused = 0;
    draw_print_prompt(name);
    // refused++ == 0 holds only the first time. The prompt is therefore redrawn once after a
    // not-ready printer, and a second not-ready, a No, or any other print result ends the loop.
    while (dialog::run(question).result == YES && print_file(name) == PRINT_NOT_READY && refused++ == 0)
        draw_print_prompt(name);
    show_prompt_line(PROMPT_CLEAR);
}

static void restore_great_circle(int was_on) {
    if (!was_on) return;
    modes.great_circle_mode = 1;
    draw_mode_box_label(1, 1);
}

static void finish_command(int x, int y, int great_circle_was_on) {
    show_prompt_line(PROMPT_RESTING);
    if (!controls.no_mouse_driver) working_mouse_ranges();
    mouse_back(x, y);
    restore_great_circle(great_circle_was_on);
    flush_keyboard();
    mouse_cursor(1);
}

void make_air_file(int x, int y, int by_click) {
    if (modes.multipath_mode) return;
    // MultiPath returns silently. A missing Home, heading mode or EquiDist mode shows a refusal
    // clue and waits out the click or key that asked.
    if (selection_state.home_index < 0 || modes.heading_mode || modes.equidist_mode) {
        show_clue(CLUE_DISTFILE_REFUSED, x, y);
        if (by_click) wait_mouse_released(0);
        else wait_keys_released();
        mouse_back(x, y);
        return;
    }
    int great_circle_was_on = modes.great_circle_mode;
    // Great-circle mode is off for the whole run, so show_distance caps the average.
    // restore_great_circle turns it back on on every exit path.
    if (modes.great_circle_mode) {
        modes.great_circle_mode = 0;
        draw_mode_box_label(1, 0);
    }
    outline_icon(3);
    show_prompt_line(PROMPT_CLEAR);
    // On Cancel, the icon outline is put back and the mouse restored without any file being
    // touched.
    if (!air_file_menu(x, y)) {
        outline_icon(1);
        show_prompt_line(PROMPT_RESTING);
        if (!controls.no_mouse_driver) working_mouse_ranges();
        mouse_back(x, y);
        if (!controls.no_mouse_driver) wait_mouse_released(0);
        restore_great_circle(great_circle_was_on);
        return;
    }

    char name[24];
    air_file_name(name, sizeof name);
    // written beside the old report and renamed over it only when whole
    std::string temp;
    std::FILE* f = open_temporary(name, temp);
    if (!f) {
        unable_to_open(name);
        outline_icon(1);
        finish_command(x, y, great_circle_was_on);
        return;
    }
    // While writing, the mouse is held over the icon.
    if (mouse_in_use()) {
        draw_air_file_icon(1);
        outline_icon(10);
        mouse_set_hrange(497, 525);
        mouse_set_vrange(431, 462);
    }
    window_at_home();
    show_prompt_line(PROMPT_CREATING_FILE);
    busy_tint(1);
    long average = write_air_report(f, show_destination);
    // The average is shown whether or not the replacement succeeded.
    bool written = replace_beside(f, temp, name);
    show_average(average);
    busy_tint(0);

    // Clears the destination box, then toggles the icon with short delays. End is cleared partway
    // through, and the window returns to Home.
    mouse_cursor(0);
    draw::fill(0, 39, 47, 111, 60);
    mouse_cursor(1);
    draw_air_file_icon(0);
    outline_icon(1);
    delay_ticks(4);
    draw_air_file_icon(1);
    delay_ticks(17);
    selection_state.end_index = -1;
    draw_air_file_icon(0);
    window_at_home();
    delay_ticks(3);
    outline_icon(1);

    // The mouse goes back before the print prompt only when x is above 1. finish_command puts it
    // back in every case.
    if (x > 1) {
        if (!controls.no_mouse_driver) working_mouse_ranges();
        mouse_back(x, y);
    }
    if (!written) {
        // a full disk: the old report, if any, is still there
        unable_to_open(name);
    } else {
        offer_printout(name);
    }
    finish_command(x, y, great_circle_was_on);
}
