// The title screen: composed on a text page, revealed, and read until the
// user begins or quits; the city table is loaded meanwhile.
#include "app/title_screen.h"

#include <cstdint>
#include <cstdio>
#include <initializer_list>

#include "app/startup.h"
#include "cities/city_loader.h"
#include "frame/platform/dos.h"
#include "frame/platform/vga.h"
#include "map/palette_scheme.h"
#include "state/city_set.h"
#include "state/city_table.h"
#include "ui/delays.h"
#include "ui/info_pages.h"
#include "ui/input_waits.h"
#include "ui/palette_store.h"
#include "ui/save_under.h"
#include "ui/text_page.h"

namespace {

// The text screen under the title, and the title itself.
struct TitlePages {
    TextPage saved_text_screen{};
    TextPage title_buffer{};
};

TitlePages pages;

// Red component of a palette entry, lowered by d (kept within 0..63).
void lower_red(int entry, int d) {
    int32_t v = vga_remap_palette(entry, -1);
    int r = (v & 63) - d;
    if (r < 0) r = 0;
    vga_remap_palette(entry, (v & ~63) | r);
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

// Two lines under the title: the first between arrows, the second below.
void title_note(const char* first, const char* arrows, const char* second) {
    write_at(13, 20, 15, 4, "\x1A\x1A\x1A ");
    text_page_colour(7, 4);
    text_page_write(first);
    text_page_colour(15, 4);
    text_page_write(arrows);
    write_at(13, 21, 1, 4, second);
}

void compose_title() {
    TextPage* t = &pages.title_buffer;
    write_at(12, 3, 0, 4, "ShortWay  \xFA  the world's great circles, the short way round");
    repeat_at(4, 4, 0, 4, 0xC4, 73);
    write_at(18, 4, 0, 4, " An atlas of distances, headings and a game ");
    text_page_frame(t, 4, 2, 77, 5, 2, 0);
    text_page_put_char(t, 4, 4, 0xC7);
    text_page_put_char(t, 77, 4, 0xB6);
    text_page_frame(t, 28, 7, 53, 17, 1, 1);

    // three bands across the title, the name in their middle
    static const struct {
        int row, colour, fill;
        const char *left, *right;
    } bands[] = {
        {11, 15, 0xDF, "     \xFA", "\xFA     "},
        {12, 3, 0xDB, "     \xFA", "\xFA     "},
        {13, 2, 0xDC, "     \xF9", "\xF9     "},
    };
    for (const auto& b : bands) {
        repeat_at(1, b.row, b.colour, 4, b.fill, 80);
        write_at(30, b.row, b.colour, 4, b.left);
        text_page_write("Terraquest");
        text_page_write(b.right);
    }
    write_at(6, 12, 4, 3, "\x2D\x04\x2D");
    text_page_colour(0, 3);
    text_page_write(" (ShortWay) ");
    text_page_colour(4, 3);
    text_page_write("\x2D\x04\x2D");
    write_at(40, 18, 0, 4, "\x04\x04");

    text_page_frame(t, 34, 10, 47, 14, 2, 14);
    text_page_frame(t, 32, 9, 49, 15, 2, 6);
    text_page_frame(t, 30, 8, 51, 16, 2, 12);

    if (city_set.city_name_too_long) {
        title_note("City file name too long: at most 8 and .CTY", " \x1B\x1B\x1B",
                   "        The built-in cities are used instead.        ");
    } else if (city_set.using_builtin_cities) {
        title_note("For an in-program walkthrough, see OneLine Notes.", "\x1B\x1B\x1B",
                   "Use mouse's right button, [R], for help in any icon/box.  ");
    }
    text_page_frame(t, 10, 19, 70, 22, 2, 2);
    write_at(1, 24, 0, 7, key_bar);
    repeat_at(1, 25, 1, 4, 0xCD, 80);
}

// Makes a palette that is not the standard one standard, composes the title
// off screen (keeping the user's text screen) and reveals it from the centre,
// its red dimmed in steps.
void reveal_title() {
    const int32_t* pal = vga_palette();
    uint32_t sum = 0;
    for (int i = 0; i < 16; i++) sum += (uint32_t)pal[i];
    if (sum != (505u << 16 | 58616u)) {
        set_standard_palette();
        set_palette_rgb(6, 56, 35, 0);
    }
    text_page_create(&pages.saved_text_screen, 0, 0);
    text_page_capture(&pages.saved_text_screen);
    text_page_create(&pages.title_buffer, 4, 4);
    compose_title();
    save_palette();
    text_border_colour(0);
    delay_ticks(2);
    set_palette_rgb(2, 39, 35, 35);
    set_palette_rgb(3, 59, 59, 43);
    set_palette_rgb(4, 45, 0, 0);
    set_palette_rgb(7, 27, 23, 23);
    set_palette_rgb(15, 63, 63, 63);
    for (int a = 0; a <= 12; a++) {
        text_page_show_rect(&pages.title_buffer, 37 - 3 * a, 13 - a, 44 + 3 * a, 13 + a);
        delay_fraction(0);
        if (a >= 6) lower_red(4, 2);
    }
    text_border_colour(4);
    set_palette_rgb(1, 47, 47, 54);
    text_page_show(&pages.title_buffer);
    for (int i = 0; i < 6; i++) {
        delay_ticks(1);
        lower_red(4, 1);
    }
    text_cursor(0);
}

// Loads the city table (or keeps the built-in one) and shows the count read
// and the key bar; ends the program when fewer than five cities were read.
// Returns the count read, or -1 for the built-in table.
int load_title_cities() {
    int read = -1;
    if (!city_set.using_builtin_cities) {
        read = load_city_file(LOAD_AT_STARTUP);
    }
    city_table.count = read < 0 ? 150 : read;
    if (city_table.count < 5) {
        text_page_show(&pages.saved_text_screen);
        restore_palette();
        text_border_colour(1);
        dos_print("\t***  Source file requires at least five entries. ***\n");
        text_cursor(1);
        restore_saved_page();
        dos_exit(1);
    }
    if (read >= 0) {
        char count[32];
        std::snprintf(count, sizeof count, "Cities read: %3d", read);
        write_at(33, 23, 15, 4, count);
        write_at(1, 24, 0, 7, key_bar);
    }
    write_at(1, 24, 16, 7, " <F1>");
    // row 23 holds the loader's own messages unless a file was read
    text_page_show_rect(&pages.title_buffer, 1, read >= 0 ? 23 : 24, 80, 24);
    return read;
}

// A key typed ahead of the title is kept only when a file was read; an
// extended key other than Del empties the buffer. Returns the key, or -1.
int type_ahead(int read) {
    if (!kbd_hit()) return -1;
    int c = kbd_read();
    if (c == 0) {
        int scan = kbd_read();
        if (scan != SCAN_DEL) flush_keyboard();
    } else if (read < 0) {
        flush_keyboard();
    } else {
        return c;
    }
    return -1;
}

struct TitleChoice {
    bool quit = false;
    bool pages_shown = false;
    bool skip_fade = false;   // Enter ended an information page
};

// The information pages after F1; Q on either quits.
void show_info_pages(TitleChoice& t) {
    text_page_select(&pages.title_buffer);
    repeat_at(1, 23, 0, 4, ' ', 80);
    text_page_show_rect(&pages.title_buffer, 1, 23, 80, 23);
    t.pages_shown = true;
    for (int (*page)() : {show_features_page, show_second_page}) {
        int r = page();
        if (r == 'q' || r == 'Q') {
            t.quit = true;
            return;
        }
        if (r == KEY_ENTER) t.skip_fade = true;
    }
}

// Enter or a click begins, F1 shows the pages, Q or a right click quits.
TitleChoice wait_at_title(int pending) {
    TitleChoice t;
    for (;;) {
        int key = -1;
        bool extended = false;
        if (controls.mouse_enabled && !controls.no_mouse_driver) {
            int buttons = mouse_state(nullptr, nullptr);
            if (buttons == 2) {
                wait_mouse_released(1);
                t.quit = true;
                return t;
            }
            if (buttons) {
                wait_mouse_released(0);
                return t;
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
            show_info_pages(t);
            return t;
        }
        if (!extended && key == KEY_ENTER) return t;
        if (!extended && (key == 'q' || key == 'Q')) {
            t.quit = true;
            return t;
        }
    }
}

// Fades the title's red and enters graphics mode; ends the program without
// a VGA adapter.
void leave_title(const TitleChoice& t) {
    for (int i = 0; i < 5; i++) {
        if (!t.pages_shown && !t.skip_fade) delay_ticks(1);
        int32_t v = vga_remap_palette(4, -1);
        int r = (v & 63) - 2;
        if (r < 0) r = 0;
        if (!t.skip_fade) vga_remap_palette(4, (v & ~63) | r);
    }
    delay_ticks(4);
    if (!vga_set_mode(VGA_MODE_VGA640)) {
        vga_set_mode(VGA_MODE_DEFAULT);
        dos_print("\a\n\t* * *  VGA Adapter Required  * * * \n\n");
        delay_ticks(36);
        text_page_show(&pages.saved_text_screen);
        restore_saved_page();
        dos_exit(1);
    }
}

}  // namespace

int show_title_screen() {
    reveal_title();
    int read = load_title_cities();
    TitleChoice t = wait_at_title(type_ahead(read));
    if (t.quit) return 1;
    leave_title(t);
    allocate_save_buffers();
    return 0;
}

TextPage* start_text_screen() { return &pages.saved_text_screen; }
