// Program entry and exit: the command line, the switch to graphics, the
// shutdown with its closing curtain and notes, and the two Ctrl-C handlers.
// The title screen is title_screen.cpp.
#include "app/startup.h"
#include "app/title_screen.h"
#include "state/city_set.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "cities/city_loader.h"
#include "state/city_table.h"
#include "app/command_cycle.h"
#include "frame/platform/dos.h"
#include "frame/platform/files.h"
#include "frame/platform/vga.h"
#include "ui/screen_layout.h"
#include "game/results_report.h"
#include "game/topten.h"
#include "reports/file_beside.h"
#include "reports/multipath_log.h"
#include "map/overlays.h"
#include "map/palette_scheme.h"
#include "map/world_map.h"
#include "ui/colours.h"
#include "ui/delays.h"
#include "ui/dialog.h"
#include "ui/input_waits.h"
#include "ui/palette_store.h"
#include "ui/save_under.h"
#include "ui/stroke_font.h"
#include "ui/text_page.h"
#include "state/controls.h"
#include "state/overlays.h"

namespace {

// The text screen as the program found it: cursor, border, page, and
// whether it was kept to be put back.
struct StartScreen {
    // Cursor position read at start. Every exit puts the cursor one row above it, never above row
    // 1: a start row of 10 gives 9, and a start row of 1 stays 1.
    int saved_row = 1, saved_col = 1;
    // Border read by text_border_colour(-1) in shortway_main and applied again by each exit path.
    int saved_border = 0;
    // Text page reported by bios_video_mode. A nonzero page is swapped for page 0 while the title
    // shows and is selected again by restore_saved_page.
    int saved_page = 0;
    // Set only after the border has been read and the early Ctrl-C handler installed, so
    // put_back_start_screen has nothing to do before that point.
    bool start_screen_kept = false;
};

StartScreen start_screen;

// Printed instead of starting when the single argument is under three characters and holds both
// '*' and '@'. The string below is printed when it holds only '*'.
const char* const signature_star_at =
    "\n  ShortWay - great circles, headings and distances, and the Olympics of geography.\n"
    "  Built for today's desktops with care for the original's every detail.\n";
const char* const signature_star =
    "\n  ShortWay: the world, measured the short way.\n";

// Runs only when the user quits at the title. On an 80-column screen the saved start page comes
// back in ten steps. Step 1 shows columns 6, 16, …, 76, and each later step shows the column one
// to the left of the previous ones, so every band of ten fills right to left.
void column_wipe() {
    flush_keyboard();
    VideoConfig cfg;
    vga_get_config(&cfg);
    if (cfg.text_columns == 80) {
        set_palette_rgb(1, 0, 0, 42);
        text_border_colour(0);
        for (int i = 1; i <= 10; i++) {
            for (int j = 0; j <= 7; j++) text_page_show_column(start_text_screen(), 10 * j - i + 7);
            if (i == 6) text_border_colour(0);
            delay_ticks(1);
        }
    }
    // Whatever the column count, the standard palette and the whole start page are then put up,
    // with the saved border and the cursor switched back on.
    set_standard_palette();
    text_page_show(start_text_screen());
    text_border_colour(start_screen.saved_border);
    set_palette_rgb(0, 0, 0, 0);
    set_palette_rgb(4, 42, 0, 0);
    text_cursor(1);
}

// Set once the text screen and border found at start are kept.

}  // namespace

// The text screen and border as they were at start (an unusable city file).
void put_back_start_screen() {
    // Until shortway_main has read the border and set the flag, saved_border still holds its
    // initial 0, so nothing is touched.
    if (!start_screen.start_screen_kept) return;
    text_page_show(start_text_screen());
    text_border_colour(start_screen.saved_border);
}

namespace {

// Installed before the title. The program is still on a text screen, so it goes back to the start
// page, or to the default mode when it did not start in text mode. It then applies the palette
// kept by save_palette, the border, the cursor shape and the page, and exits with 0.
void early_ctrl_c() {
    flush_keyboard();
    if (city_set.started_in_text_mode) text_page_show(start_text_screen());
    else vga_set_mode(VGA_MODE_DEFAULT);
    restore_palette();
    text_border_colour(start_screen.saved_border);
    vga_set_cursor_shape(12, 13);
    restore_saved_page();
    dos_exit(0);
}

// The curtain, then the text screen as it was at start.
void leave_graphics() {
    // The curtain needs graphics mode, so it runs before the mode switch. Afterwards the keyboard
    // is flushed and held keys are waited out.
    closing_curtain();
    vga_set_mode(VGA_MODE_DEFAULT);
    set_standard_palette();
    text_page_show(start_text_screen());
    flush_keyboard();
    wait_keys_released();
}

// Installed once the title is passed. It exits through the curtain but, unlike shutdown_program,
// saves no top ten and prints no notes.
void late_ctrl_c() {
    flush_keyboard();
    leave_graphics();
    vga_set_cursor_shape(12, 13);
    dos_exit(0);
}

// The text-mode message of a start-up failure: screen and terminal.
void print_message(const char* s) { dos_print(s); }

}  // namespace

// Back to the text page the program started on.
void restore_saved_page() {
    // Page 0 is where the title was shown, so only a nonzero start page has to be selected again.
    if (start_screen.saved_page != 0) bios_select_page(start_screen.saved_page);
}

// Any count other than exactly one argument gives the built-in cities. An upper-case copy is used
// for the keyword and character tests.
int parse_command_line(int argc, char** argv) {
    if (argc != 2) {
        install_builtin_cities(0);
        return PARSE_CONTINUE;
    }
    const char* arg = argv[1];
    size_t len = std::strlen(arg);
    char upper[64];
    // The copy is capped at 63 characters so it always ends in a terminator. "TEXT" also needs the
    // full length to be 4.
    size_t n = len < sizeof upper - 1 ? len : sizeof upper - 1;
    for (size_t i = 0; i < n; i++) upper[i] = (char)std::toupper((unsigned char)arg[i]);
    upper[n] = 0;
    // "text" in any case creates an empty SHORTWAY.TXT. Its presence later turns on
    // plain_text_mode. The return is 1 on success and 2 on failure, and either value ends the run.
    if (len == 4 && std::strcmp(upper, "TEXT") == 0) {
        FILE* f = fopen_plain("SHORTWAY.TXT", "w");
        if (!f || std::fclose(f) != 0) {
            print_message("*** Unable to create: SHORTWAY.TXT ***");
            return 2;
        }
        print_message("Created: SHORTWAY.TXT - Use for simplified printouts.");
        return 1;
    }
    // An argument under three characters holding '-' or '/' gives the built-in cities, and one
    // holding '*' prints a signature. Any other short argument falls through as a file name, so
    // "AB" becomes AB.CTY.
    if (len < 3) {
        if (std::strchr(arg, '-') || std::strchr(arg, '/')) {
            install_builtin_cities(0);
            return PARSE_CONTINUE;
        }
        if (std::strchr(upper, '*') && std::strchr(upper, '@')) {
            print_message(signature_star_at);
            return 1;
        }
        if (std::strchr(upper, '*')) {
            print_message(signature_star);
            return 1;
        }
    }
    // a path: its folder for opening, its last part as the file's name
    const char* slash = std::strrchr(arg, '/');
    // Splits at the last '/'. For "maps/EUROPE" the folder is "maps/" (slash kept, length 5) and
    // the base is "EUROPE". With no slash the folder is empty.
    const char* base = slash ? slash + 1 : arg;
    size_t dir_length = (size_t)(base - arg);
    // The length test runs before ".CTY" is added. "ABCDEFGH.CTY" has exactly 12 characters and
    // passes. A base too long or a folder too long for cty_file_dir leaves the built-in cities in
    // use and sets the flag that the title reports.
    if (std::strlen(base) >= 13 || dir_length >= sizeof city_set.cty_file_dir) {
        // snprintf cuts off a longer argument, so the note always fits its buffer.
        char note[CITY_DIR_MAX + 100];
        std::snprintf(note, sizeof note,
                      "shortway: %s: a city file's name has at most 12 characters (8 and .CTY); "
                      "using the built-in cities\n", arg);
        std::fputs(note, stderr);
        city_set.city_name_too_long = 1;
        install_builtin_cities(0);
        return PARSE_CONTINUE;
    }
    // "%.*s" copies only the folder part, slash included. It fits because dir_length was checked
    // against the buffer just above.
    std::snprintf(city_set.cty_file_dir, sizeof city_set.cty_file_dir, "%.*s", (int)dir_length, arg);
    std::strcpy(city_set.cty_file_name, base);
    // A base with no dot gets ".CTY"; a base with any dot, such as "WORLD.DAT", is kept as given.
    if (!std::strchr(city_set.cty_file_name, '.')) std::strcat(city_set.cty_file_name, ".CTY");
    city_set.using_builtin_cities = 0;
    return PARSE_CONTINUE;
}

void closing_curtain() {
    // comp reads a 6-bit field at bit 0, 8 or 16. raise adds to each field and clamps the result
    // to 0..63, so a green of 62 raised by 2 gives 63.
    auto comp = [](int32_t v, int shift) { return (int)(v >> shift & 63); };
    auto clamp = [](int x) { return x < 0 ? 0 : x > 63 ? 63 : x; };
    auto raise = [&](int32_t v, int dr, int dg, int db) {
        return vga_rgb(clamp(comp(v, 0) + dr), clamp(comp(v, 8) + dg), clamp(comp(v, 16) + db));
    };
    // the note counter lit and colour 14 white
    draw_note_counter(12);
    show_palette_entry(colours::TITLE, vga_rgb(63, 63, 63));
    // colours 8 and 9 take colour 4's
    int32_t c = held_colour(colours::OCEAN);
    show_palette_entry(colours::GRID, c);
    delay_ticks(2);
    show_palette_entry(colours::EQUATOR, c);
    delay_ticks(2);
    draw_note_counter(0);
    // The land colour is taken before the loop dims it.
    int32_t d = held_colour(colours::LAND);
    // those brighten while colour 5 darkens
    for (int i = 0; i < 6; i++) {
        // Over six steps the grid, equator and ocean colours gain 12 in green and 12 in blue, up
        // to the cap of 63. Land loses 6 in each component.
        c = raise(c, 0, 2, 2);
        show_palette_entry(colours::GRID, c);
        show_palette_entry(colours::EQUATOR, c);
        set_palette_entry(colours::OCEAN, c);
        d = raise(d, -1, -1, -1);
        show_palette_entry(colours::LAND, d);
        delay_ticks(1);
    }
    // the map without the city window and the names
    mouse_cursor(0);
    if (save_unders.map_under_city_window.saved) restore_area(&save_unders.map_under_city_window, 34, 297);
    draw_names_overlay(0);
    // The panel colour is first lightened by 4 in each component, then loses 1 green and 1 blue on
    // each of the 12 passes, and gets 2 back at the end.
    set_palette_entry(colours::PANEL, raise(palette_table[colours::PANEL], 4, 4, 4));
    int32_t e = vga_rgb(28, 28, 28);
    show_palette_entry(colours::CAPTION, e);
    flush_keyboard();
    // the curtain: twelve passes of lines every 12 rows, colours fading
    for (int j = 0; j <= 11; j++) {
        set_palette_entry(colours::PANEL, raise(palette_table[colours::PANEL], 0, -1, -1));
        c = raise(c, 0, 1, 1);
        show_palette_entry(colours::GRID, c);
        show_palette_entry(colours::EQUATOR, c);
        show_palette_entry(colours::OCEAN, c);
        delay_ticks(1);
        delay_fraction(0);
        e = raise(e, -1, -1, -1);
        show_palette_entry(colours::CAPTION, e);
        mouse_cursor(0);
        for (int k = 0; k <= 39; k++) {
            vga_set_color(0);
            vga_move_to(0, j + 12 * k);
            vga_line_to(639, j + 12 * k);
            if (k > 8 && k < 30) {
                vga_set_color(1);
                vga_move_to(145, j + 12 * k);
                vga_line_to(494, j + 12 * k);
            }
        }
    }
    // Keys held during the curtain are waited out, so they do not carry over.
    wait_keys_released();
    set_palette_entry(colours::PANEL, raise(palette_table[colours::PANEL], 2, 2, 2));
    delay_ticks(1);
}

// Passed to draw_working_screen only when no mouse driver was found. N, n or Esc returns to the
// start text screen and exits with 1; Y or y continues.
static void mouse_driver_warning() {
    vga_set_text_color(6);
    vga_set_text_position(28, 28);
    vga_out_text("(Mouse driver not found.)");
    delay_ticks(18);
    vga_set_text_position(29, 1);
    vga_out_text(" ShortWay requires a mouse for complete operation.");
    delay_ticks(18);
    vga_out_text("   Continue loading? <Y>/<N>");
    for (;;) {
        int c = kbd_read();
        // A leading zero marks an extended key, and its second code is the one tested.
        if (c == 0) c = kbd_read();
        if (c == 'N' || c == 'n' || c == KEY_ESC) {
            vga_set_mode(VGA_MODE_DEFAULT);
            text_page_show(start_text_screen());
            dos_exit(1);
        }
        if (c == 'Y' || c == 'y') break;
    }
    vga_set_text_color(2);
    vga_set_text_position(30, 18);
    vga_out_text("OK. Use <F10> to identify keyboard functions.");
    delay_ticks(36);
    vga_set_color(0);
    // Clears rows 431 to 479, where the warning was written.
    vga_rectangle(VGA_FILL, 0, 431, 639, 479);
}

// Saves the top ten while graphics is still up, then leaves graphics and puts back the cursor,
// border and page. The closing notes are printed after that, so they land on the user's text
// screen.
static void shutdown_program() {
    topten_save();
    leave_graphics();
    if (!controls.no_mouse_driver) dialog::wait_released();
    vga_set_cursor_pos(start_screen.saved_row - 1 < 1 ? 1 : start_screen.saved_row - 1, start_screen.saved_col);
    text_border_colour(start_screen.saved_border);
    restore_saved_page();
    // the closing notes
    if (journey_log.unsaved) {
        char note[80];
        std::snprintf(note, sizeof note, "    --- MultiPath (%c) data in file %s ---   ", '\xE4', journey_log.file_name);
        print_message(note);
    }
    if (results_file.chosen) {
        char note[80];
        std::snprintf(note, sizeof note, "\n    (Olympics data in: %s)  ", results_file.name);
        print_message(note);
    }
    vga_set_cursor_shape(12, 13);
    flush_keyboard();
    // When NumLock is on, the notice is written both at the cursor and through dos_echo.
    if (kbd_shift_state() & SHIFT_NUMLOCK) {
        vga_set_text_color(7);
        vga_set_background(1);
        int row, col;
        vga_get_cursor_pos(&row, &col);
        vga_set_text_position(row, col);
        vga_out_text("(NumLock = ON)\n");
        dos_echo("(NumLock = ON)\n");
    }
}

int shortway_main(int argc, char** argv) {
    // Any result other than 0x1A stops the run with the VGA message, before anything on screen has
    // changed.
    if (bios_display_combination() != 0x1A) {
        print_message("\n\t*** \"ShortWay\" requires a VGA card. ***\n");
        return 1;
    }
    // where the text screen was left, to go back to it at the end
    vga_get_cursor_pos(&start_screen.saved_row, &start_screen.saved_col);
    VideoConfig cfg;
    vga_get_config(&cfg);
    // Counts as text mode only for 80 columns with 0 bits per pixel. early_ctrl_c uses this to
    // choose how to leave.
    city_set.started_in_text_mode = cfg.text_columns == 80 && cfg.bits_per_pixel == 0;
    // a standard 80-column text screen for the title
    if (bios_video_mode(nullptr) != 3) {
        vga_set_mode(VGA_MODE_EGA320);
        vga_set_mode(VGA_MODE_TEXT);
        set_standard_palette();
    }
    // Kept before any exit path can need it. early_ctrl_c and an unusable city file both restore
    // this palette.
    save_palette();
    int status = parse_command_line(argc, argv);
    // A nonzero status ends the run: 1 after TEXT or a signature, 2 when SHORTWAY.TXT could not be
    // made.
    if (status != PARSE_CONTINUE) return status;
    // what a killed run left half written
    remove_stale_beside("");
    // The second call runs only when a city-file folder was given.
    if (city_set.cty_file_dir[0]) remove_stale_beside(city_set.cty_file_dir);
    // Without a driver, no_mouse_driver is set. That later brings up mouse_driver_warning and
    // skips the dialog wait at shutdown.
    if (mouse_reset()) {
        working_mouse_ranges();
        mouse_set_position(0, 479);
        mouse_set_mickeys(400, 300);
    } else {
        controls.no_mouse_driver = 1;
    }
    controls.mouse_enabled = 1;
    start_screen.saved_border = text_border_colour(-1);
    mouse_cursor(0);
    // The handler goes in before the flag, so put_back_start_screen acts only once both exist.
    dos_set_ctrl_c_handler(early_ctrl_c);
    start_screen.start_screen_kept = true;
    // the title is shown on text page 0
    bios_video_mode(&start_screen.saved_page);
    if (start_screen.saved_page != 0) bios_select_page(0);
    // quit at the title: wipe it and give the text screen back
    if (show_title_screen() == 1) {
        delay_ticks(1);
        set_palette_rgb(1, 0, 0, 42);
        column_wipe();
        vga_set_cursor_pos(start_screen.saved_row - 1 < 1 ? 1 : start_screen.saved_row - 1, start_screen.saved_col);
        wait_keys_released();
        text_border_colour(start_screen.saved_border);
        restore_saved_page();
        set_standard_palette();
        return 1;
    }
    // A SHORTWAY.TXT made by an earlier "TEXT" run switches on plain text and simpler city names.
    if (dos_file_exists("SHORTWAY.TXT")) city_set.plain_text_mode = 1;
    if (city_set.plain_text_mode) simplify_city_names();
    flush_keyboard();
    // From here on, Ctrl-C leaves through the curtain.
    dos_set_ctrl_c_handler(late_ctrl_c);
    define_all_font_sizes();
    draw_working_screen(controls.no_mouse_driver ? mouse_driver_warning : nullptr);
    topten_load();
    run_command_cycle();
    shutdown_program();
    return 0;
}
