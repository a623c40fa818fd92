// Program entry and exit: the command line, the text-mode title screen, the
// switch to graphics, the shutdown with its closing curtain and notes, and
// the two Ctrl-C handlers.
#include "app/startup.h"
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
#include "ui/info_pages.h"
#include "ui/input_waits.h"
#include "ui/palette_store.h"
#include "ui/save_under.h"
#include "ui/stroke_font.h"
#include "ui/text_page.h"
#include "state/controls.h"
#include "state/overlays.h"

namespace {

TextPage saved_text_screen{};
TextPage title_buffer{};
int saved_row = 1, saved_col = 1;
int saved_border = 0;
int saved_page = 0;

const char* const signature_star_at =
    "\n  ShortWay - great circles, headings and distances, and the Olympics of geography.\n"
    "  Built for today's desktops with care for the original's every detail.\n";
const char* const signature_star =
    "\n  ShortWay: the world, measured the short way.\n";

void restore_saved_page() {
    if (saved_page != 0) bios_select_page(saved_page);
}

// Red component of a palette entry, lowered by d (kept within 0..63).
void lower_red(int entry, int d) {
    int32_t v = vga_remap_palette(entry, -1);
    int r = (v & 63) - d;
    if (r < 0) r = 0;
    vga_remap_palette(entry, (v & ~63) | r);
}

void column_wipe() {
    flush_keyboard();
    VideoConfig cfg;
    vga_get_config(&cfg);
    if (cfg.text_columns == 80) {
        set_palette_rgb(1, 0, 0, 42);
        text_border_colour(0);
        for (int i = 1; i <= 10; i++) {
            for (int j = 0; j <= 7; j++) text_page_show_column(&saved_text_screen, 10 * j - i + 7);
            if (i == 6) text_border_colour(0);
            delay_ticks(1);
        }
    }
    set_standard_palette();
    text_page_show(&saved_text_screen);
    text_border_colour(saved_border);
    set_palette_rgb(0, 0, 0, 0);
    set_palette_rgb(4, 42, 0, 0);
    text_cursor(1);
}

// The text screen and border as they were at start (an unusable city file).
void put_back_start_screen() {
    text_page_show(&saved_text_screen);
    text_border_colour(saved_border);
}

void early_ctrl_c() {
    flush_keyboard();
    if (city_set.started_in_text_mode) text_page_show(&saved_text_screen);
    else vga_set_mode(VGA_MODE_DEFAULT);
    restore_palette();
    text_border_colour(saved_border);
    vga_set_cursor_shape(12, 13);
    restore_saved_page();
    dos_exit(0);
}

// The curtain, then the text screen as it was at start.
void leave_graphics() {
    closing_curtain();
    vga_set_mode(VGA_MODE_DEFAULT);
    set_standard_palette();
    text_page_show(&saved_text_screen);
    flush_keyboard();
    wait_keys_released();
}

void late_ctrl_c() {
    flush_keyboard();
    leave_graphics();
    vga_set_cursor_shape(12, 13);
    dos_exit(0);
}

void write_at(int col, int row, int fg, int bg, const char* s) {
    text_page_position(col, row);
    text_page_colour(fg, bg);
    text_page_write(s);
}

void repeat_at(int col, int row, int fg, int bg, int ch, int n) {
    text_page_position(col, row);
    text_page_colour(fg, bg);
    text_page_repeat(ch, n);
}

const char key_bar[] = " <F1> Features                  <Enter>/[L] Begin                  <Q>/[R] Quit ";

void compose_title() {
    TextPage* t = &title_buffer;
    write_at(12, 3, 0, 4, "ShortWay  \xFA  the world's great circles, the short way round");
    repeat_at(4, 4, 0, 4, 0xC4, 73);
    write_at(18, 4, 0, 4, " An atlas of distances, headings and a game ");
    text_page_frame(t, 4, 2, 77, 5, 2, 0);
    text_page_put_char(t, 4, 4, 0xC7);
    text_page_put_char(t, 77, 4, 0xB6);
    text_page_frame(t, 28, 7, 53, 17, 1, 1);

    repeat_at(1, 11, 15, 4, 0xDF, 80);
    write_at(30, 11, 15, 4, "     \xFA");
    text_page_write("Terraquest");
    text_page_write("\xFA     ");

    repeat_at(1, 12, 3, 4, 0xDB, 80);
    write_at(30, 12, 3, 4, "     \xFA");
    text_page_write("Terraquest");
    text_page_write("\xFA     ");
    write_at(6, 12, 4, 3, "\x2D\x04\x2D");
    text_page_colour(0, 3);
    text_page_write(" (ShortWay) ");
    text_page_colour(4, 3);
    text_page_write("\x2D\x04\x2D");

    write_at(40, 18, 0, 4, "\x04\x04");

    repeat_at(1, 13, 2, 4, 0xDC, 80);
    write_at(30, 13, 2, 4, "     \xF9");
    text_page_write("Terraquest");
    text_page_write("\xF9     ");

    text_page_frame(t, 34, 10, 47, 14, 2, 14);
    text_page_frame(t, 32, 9, 49, 15, 2, 6);
    text_page_frame(t, 30, 8, 51, 16, 2, 12);

    if (city_set.city_name_too_long) {
        write_at(13, 20, 15, 4, "\x1A\x1A\x1A ");
        text_page_colour(7, 4);
        text_page_write("City file name too long: at most 8 and .CTY");
        text_page_colour(15, 4);
        text_page_write(" \x1B\x1B\x1B");
        write_at(13, 21, 1, 4, "        The built-in cities are used instead.        ");
    } else if (city_set.using_builtin_cities) {
        write_at(13, 20, 15, 4, "\x1A\x1A\x1A ");
        text_page_colour(7, 4);
        text_page_write("For an in-program walkthrough, ");
        text_page_write("see OneLine Notes.");
        text_page_colour(15, 4);
        text_page_write("\x1B\x1B\x1B");
        write_at(13, 21, 1, 4, "Use mouse's right button, [R]");
        text_page_write(", for help in any icon/box.  ");
    }
    text_page_frame(t, 10, 19, 70, 22, 2, 2);
    write_at(1, 24, 0, 7, key_bar);
    repeat_at(1, 25, 1, 4, 0xCD, 80);
}

// The text-mode message of a start-up failure: screen and terminal.
void print_message(const char* s) { dos_print(s); }

}  // namespace

int parse_command_line(int argc, char** argv) {
    if (argc != 2) {
        install_builtin_cities(0);
        return PARSE_CONTINUE;
    }
    const char* arg = argv[1];
    size_t len = std::strlen(arg);
    char upper[64];
    size_t n = len < sizeof upper - 1 ? len : sizeof upper - 1;
    for (size_t i = 0; i < n; i++) upper[i] = (char)std::toupper((unsigned char)arg[i]);
    upper[n] = 0;
    if (len == 4 && std::strcmp(upper, "TEXT") == 0) {
        FILE* f = fopen_plain("SHORTWAY.TXT", "w");
        if (!f || std::fclose(f) != 0) {
            print_message("*** Unable to create: SHORTWAY.TXT ***");
            return 2;
        }
        print_message("Created: SHORTWAY.TXT - Use for simplified printouts.");
        return 1;
    }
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
    const char* base = slash ? slash + 1 : arg;
    size_t dir_length = (size_t)(base - arg);
    if (std::strlen(base) >= 13 || dir_length >= sizeof city_set.cty_file_dir) {
        char note[CITY_DIR_MAX + 100];
        std::snprintf(note, sizeof note,
                      "shortway: %s: a city file's name has at most 12 characters (8 and .CTY); "
                      "using the built-in cities\n", arg);
        std::fputs(note, stderr);
        city_set.city_name_too_long = 1;
        install_builtin_cities(0);
        return PARSE_CONTINUE;
    }
    std::snprintf(city_set.cty_file_dir, sizeof city_set.cty_file_dir, "%.*s", (int)dir_length, arg);
    std::strcpy(city_set.cty_file_name, base);
    if (!std::strchr(city_set.cty_file_name, '.')) std::strcat(city_set.cty_file_name, ".CTY");
    city_set.using_builtin_cities = 0;
    return PARSE_CONTINUE;
}

int show_title_screen() {
    // a palette that is not the standard one is made standard
    const int32_t* pal = vga_palette();
    uint32_t sum = 0;
    for (int i = 0; i < 16; i++) sum += (uint32_t)pal[i];
    if (sum != (505u << 16 | 58616u)) {
        set_standard_palette();
        set_palette_rgb(6, 56, 35, 0);
    }
    // keep the user's text screen; compose the title off screen
    text_page_create(&saved_text_screen, 0, 0);
    text_page_capture(&saved_text_screen);
    text_page_create(&title_buffer, 4, 4);
    compose_title();
    // the title's colours
    save_palette();
    text_border_colour(0);
    delay_ticks(2);
    set_palette_rgb(2, 39, 35, 35);
    set_palette_rgb(3, 59, 59, 43);
    set_palette_rgb(4, 45, 0, 0);
    set_palette_rgb(7, 27, 23, 23);
    set_palette_rgb(15, 63, 63, 63);
    // reveal from the centre
    for (int a = 0; a <= 12; a++) {
        text_page_show_rect(&title_buffer, 37 - 3 * a, 13 - a, 44 + 3 * a, 13 + a);
        delay_fraction(0);
        if (a >= 6) lower_red(4, 2);
    }
    // the whole title, its red dimmed in steps
    text_border_colour(4);
    set_palette_rgb(1, 47, 47, 54);
    text_page_show(&title_buffer);
    for (int i = 0; i < 6; i++) {
        delay_ticks(1);
        lower_red(4, 1);
    }
    text_cursor(0);
    // the city table
    int read = -1;
    if (!city_set.using_builtin_cities) {
        read = load_city_file(LOAD_AT_STARTUP);
    }
    city_count = read < 0 ? 150 : read;
    if (city_count < 5) {
        text_page_show(&saved_text_screen);
        restore_palette();
        text_border_colour(1);
        print_message("\t***  Source file requires at least five entries. ***\n");
        text_cursor(1);
        restore_saved_page();
        dos_exit(1);
    }
    // the count read and the key bar
    if (read >= 0) {
        char count[32];
        std::snprintf(count, sizeof count, "Cities read: %3d", read);
        write_at(33, 23, 15, 4, count);
        write_at(1, 24, 0, 7, key_bar);
    }
    write_at(1, 24, 16, 7, " <F1>");
    // row 23 holds the loader's own messages unless a file was read
    text_page_show_rect(&title_buffer, 1, read >= 0 ? 23 : 24, 80, 24);
    // type-ahead
    bool skip_fade = false, pages_shown = false, begin = false;
    int pending = -1;
    if (kbd_hit()) {
        int c = kbd_read();
        if (c == 0) {
            int scan = kbd_read();
            if (scan != SCAN_DEL) flush_keyboard();
        } else if (read < 0) {
            flush_keyboard();
        } else {
            pending = c;
        }
    }
    // title loop: Enter or a click begins, F1 shows the pages, Q or a right click quits
    while (!begin) {
        int key = -1;
        bool extended = false;
        if (mouse_enabled && !no_mouse_driver) {
            int buttons = mouse_state(nullptr, nullptr);
            if (buttons == 2) {
                wait_mouse_released(1);
                return 1;
            }
            if (buttons) {
                wait_mouse_released(0);
                begin = true;
                break;
            }
        }
        if (pending >= 0) {
            key = pending;
            pending = -1;
        } else if (kbd_hit()) {
            key = kbd_read();
            if (key == 0) {
                key = kbd_read();
                extended = true;
            }
        }
        if (key < 0) continue;
        if (extended && key == SCAN_F1) {
            text_page_select(&title_buffer);
            repeat_at(1, 23, 0, 4, ' ', 80);
            text_page_show_rect(&title_buffer, 1, 23, 80, 23);
            pages_shown = true;
            int r = show_features_page();
            if (r == 'q' || r == 'Q') return 1;
            if (r == KEY_ENTER) skip_fade = true;
            r = show_second_page();
            if (r == 'q' || r == 'Q') return 1;
            if (r == KEY_ENTER) skip_fade = true;
            begin = true;
        } else if (!extended && key == KEY_ENTER) {
            begin = true;
        } else if (!extended && (key == 'q' || key == 'Q')) {
            return 1;
        }
    }
    // fade
    for (int i = 0; i < 5; i++) {
        if (!pages_shown && !skip_fade) delay_ticks(1);
        int32_t v = vga_remap_palette(4, -1);
        int r = (v & 63) - 2;
        if (r < 0) r = 0;
        if (!skip_fade) vga_remap_palette(4, (v & ~63) | r);
    }
    delay_ticks(4);
    if (!vga_set_mode(VGA_MODE_VGA640)) {
        vga_set_mode(VGA_MODE_DEFAULT);
        print_message("\a\n\t* * *  VGA Adapter Required  * * * \n\n");
        delay_ticks(36);
        text_page_show(&saved_text_screen);
        restore_saved_page();
        dos_exit(1);
    }
    allocate_save_buffers();
    return 0;
}

void closing_curtain() {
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
    int32_t d = held_colour(colours::LAND);
    // those brighten while colour 5 darkens
    for (int i = 0; i < 6; i++) {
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
    if (map_under_city_window.saved) restore_area(&map_under_city_window, 34, 297);
    draw_names_overlay(0);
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
    wait_keys_released();
    set_palette_entry(colours::PANEL, raise(palette_table[colours::PANEL], 2, 2, 2));
    delay_ticks(1);
}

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
        if (c == 0) c = kbd_read();
        if (c == 'N' || c == 'n' || c == KEY_ESC) {
            vga_set_mode(VGA_MODE_DEFAULT);
            text_page_show(&saved_text_screen);
            dos_exit(1);
        }
        if (c == 'Y' || c == 'y') break;
    }
    vga_set_text_color(2);
    vga_set_text_position(30, 18);
    vga_out_text("OK. Use <F10> to identify keyboard functions.");
    delay_ticks(36);
    vga_set_color(0);
    vga_rectangle(VGA_FILL, 0, 431, 639, 479);
}

static void shutdown_program() {
    topten_save();
    leave_graphics();
    if (!no_mouse_driver)
        while (mouse_state(nullptr, nullptr) != 0) {
        }
    vga_set_cursor_pos(saved_row - 1 < 1 ? 1 : saved_row - 1, saved_col);
    text_border_colour(saved_border);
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
    if (bios_display_combination() != 0x1A) {
        print_message("\n\t*** \"ShortWay\" requires a VGA card. ***\n");
        return 1;
    }
    // where the text screen was left, to go back to it at the end
    vga_get_cursor_pos(&saved_row, &saved_col);
    VideoConfig cfg;
    vga_get_config(&cfg);
    city_set.started_in_text_mode = cfg.text_columns == 80 && cfg.bits_per_pixel == 0;
    // a standard 80-column text screen for the title
    if (bios_video_mode(nullptr) != 3) {
        vga_set_mode(VGA_MODE_EGA320);
        vga_set_mode(VGA_MODE_TEXT);
        set_standard_palette();
    }
    save_palette();
    int status = parse_command_line(argc, argv);
    if (status != PARSE_CONTINUE) return status;
    // what a killed run left half written
    remove_stale_beside("");
    if (city_set.cty_file_dir[0]) remove_stale_beside(city_set.cty_file_dir);
    if (mouse_reset()) {
        mouse_set_hrange(controls.mouse_left_limit, 623);
        mouse_set_vrange(70, 465);
        mouse_set_position(0, 479);
        mouse_set_mickeys(400, 300);
    } else {
        no_mouse_driver = 1;
    }
    mouse_enabled = 1;
    saved_border = text_border_colour(-1);
    mouse_cursor(0);
    dos_set_ctrl_c_handler(early_ctrl_c);
    restore_start_screen = put_back_start_screen;
    // the title is shown on text page 0
    bios_video_mode(&saved_page);
    if (saved_page != 0) bios_select_page(0);
    // quit at the title: wipe it and give the text screen back
    if (show_title_screen() == 1) {
        delay_ticks(1);
        set_palette_rgb(1, 0, 0, 42);
        column_wipe();
        vga_set_cursor_pos(saved_row - 1 < 1 ? 1 : saved_row - 1, saved_col);
        wait_keys_released();
        text_border_colour(saved_border);
        restore_saved_page();
        set_standard_palette();
        return 1;
    }
    if (dos_file_exists("SHORTWAY.TXT")) city_set.plain_text_mode = 1;
    if (city_set.plain_text_mode) simplify_city_names();
    flush_keyboard();
    dos_set_ctrl_c_handler(late_ctrl_c);
    define_all_font_sizes();
    draw_working_screen(no_mouse_driver ? mouse_driver_warning : nullptr);
    topten_load();
    run_command_cycle();
    shutdown_program();
    return 0;
}
