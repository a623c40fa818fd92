// The information pages shown from the title screen with <F1>.
#include "ui/info_pages.h"

#include "frame/platform/vga.h"
#include "ui/delays.h"
#include "ui/dialog.h"
#include "ui/input_waits.h"
#include "ui/text_page.h"

// Entry i is shown on row i + 1, and features_line_colour picks its colour by the same index.
const char* const features_page_lines[INFO_PAGE_LINES] = {
    "",
    "                                    Features",
    "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4-",
    "  Terraquest",
    "      Race the clock to locate a randomly-selected city.   Twelve rounds per",
    "      game.  Cities selected by name or by description (you choose which.)",
    "      Superior performances are awarded scroll or iron, bronze, silver, gold",
    "      medal.",
    "",
    "  TimeZones",
    "      Writes (approximate) times above map.  Adjustable via \"SetGMT\" function.",
    "",
    "  Lat/Long",
    "      Draws extended co-latitudinal and co-longitudinal lines out from city.",
    "",
    "  \"SeaLanes\"",
    "      Allows you to plot an irregular path across the map.  Includes instantan-",
    "      eous distance readout and undo function.  Uses mouse or keyboard.",
    "",
    "  Scale of Distance",
    "      Shows scale of miles (or Km) at selected latitude.  Herein, the vertical",
    "      scale is nearly constant: \xF7 69 miles/degree (\xF7 46 miles/pixel.)",
};

// Entry i is shown on row i + 1, with its colour from second_line_colour by the same index.
const char* const second_page_lines[INFO_PAGE_LINES] = {
    "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4 Five other things you can do with Terraquest: \xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF",
    "",
    "  1. Draw the great circle from city A to city B.  Headings, distance shown.",
    "       Pt-to-Pt mode.  Select Home and End cities.   (150 cities)",
    "",
    "  2. From a given city select initial heading and see its path around the world.",
    "       Pt/Heading mode.  Select city then adjust for outbound heading.",
    "",
    "  3. Show the distance circle around a given city.  (As in, \"What lies within",
    "     a 1000-mile radius of Shanghai?\")",
    "       EquiDist mode.  Select origin then set the radius.",
    "",
    "  4. Create a file listing the headings toward and distances to all of the",
    "     other cities from one particular city.",
    "       Pt-to-Pt mode.  Select the Home city.  Click mouse [L] (=Left button)",
    "       on the milepost icon (\"413 Mi\") or press key <F5>.",
    "",
    "  5. Create file showing termini, intermediate distances of a multi-leg journey.",
    "       Pt-to-Pt mode.  Click [L] on {\xE4} icon or press <F3>.  Repeat #1, above.",
    "",
    "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4 Clue-less? \xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF",
    "  No need to be.  Press mouse's [R] button inside any icon/box for ... a clue.",
};

static constexpr int PAGE_BACKGROUND = 4;

namespace {

// The pages' screen and the palette entry they change.
struct InfoPages {
    // cells is null until the page is first created, and begin_page uses that as its test.
    TextPage info_page;
    int32_t saved_background;   // entry 4 before the pages
    // Set while saved_background holds a value not yet put back. Because of it, the second page
    // keeps the value the features page saved instead of one taken after the stepping.
    int background_saved = 0;
};

InfoPages info;

}  // namespace

// Picks the 6-bit component at bit shift. Callers read components at shifts 0, 8 and 16 and pass
// them to vga_rgb in that order.
static int component(int32_t v, int shift) { return (v >> shift) & 63; }

static int clamp63(int c) { return c < 0 ? 0 : (c > 63 ? 63 : c); }

// Adds d to each component of a palette entry, within 0..63.
static void step_entry(int entry, int d) {
    // The value returned for -1 is taken as the entry's current value.
    int32_t v = vga_remap_palette(entry, -1);
    // Each component is held to 0..63: with d = -1 a 0 stays 0, and with d = 1 a 63 stays 63.
    vga_remap_palette(entry, vga_rgb(clamp63(component(v, 0) + d), clamp63(component(v, 8) + d),
                                     clamp63(component(v, 16) + d)));
}

// Takes entry 4 (the page background) down to black in seven steps.
static void fade_background() {
    int32_t v = vga_remap_palette(4, -1);
    int r = component(v, 0), g = component(v, 8), b = component(v, 16);
    // Seven writes of s/7 of the start value, with s running from 6 down to 0. A component of 42
    // goes 36, 30, 24, 18, 12, 6, 0, one tick apart, so the last write is 0.
    for (int s = 6; s >= 0; s--) {
        vga_remap_palette(4, vga_rgb(r * s / 7, g * s / 7, b * s / 7));
        delay_ticks(1);
    }
}

static void save_background() {
    info.saved_background = vga_remap_palette(4, -1);
    info.background_saved = 1;
}

// Makes the info page current with a copy of the visible screen.
// Returns the page that was current before, or sets *ok to 0 when the page
// could not be allocated (then nothing is drawn).
static TextPage* begin_page(int* ok) {
    TextPage* previous = text_page_current();
    *ok = 1;
    // The first call creates the page and later calls select the existing one. If creation fails
    // nothing is captured, and the caller skips the drawing.
    if (!info.info_page.cells) {
        if (text_page_create(&info.info_page, 7, PAGE_BACKGROUND) != 0) *ok = 0;
    } else {
        text_page_select(&info.info_page);
    }
    if (*ok) text_page_capture(&info.info_page);
    // previous is returned even on failure so that end_page can put it back.
    return previous;
}

static void end_page(TextPage* previous) {
    // The info page is not reselected when it was already current, and a null previous leaves the
    // selection as it is.
    if (previous && previous != &info.info_page) text_page_select(previous);
}

// Writes one full 80-column row of the page and shows it.
static void put_row(int row, const char* text, int fg) {
    int n = 0;
    while (text[n]) n++;
    text_page_position(1, row);
    text_page_colour(fg, PAGE_BACKGROUND);
    text_page_write(text);
    // Padding with blanks to the full width covers whatever the capture copied onto that row. A
    // text of TEXT_COLS or more characters gets no padding.
    if (n < TEXT_COLS) text_page_repeat(' ', TEXT_COLS - n);
    text_page_show_rect(&info.info_page, 1, row, TEXT_COLS, row);
}

// Writes a key-bar piece whose letters blink (text colour fg + 16).
static void write_blinking(int col, int row, const char* s, int fg) {
    text_page_position(col, row);
    text_page_colour(fg, PAGE_BACKGROUND);
    text_page_write(s);
    // Each cell is a character byte followed by an attribute byte, so the attribute of column c in
    // row r sits at ((r - 1) * TEXT_COLS + c - 1) * 2 + 1. The attribute sets bit 7, the
    // background shifted up four, and fg in the low four bits; for fg 14 that is 0x80 | 0x40 |
    // 0x0E = 0xCE. The loop stops at the end of s or at the last column.
    for (int c = col; s[c - col] && c <= TEXT_COLS; c++)
        info.info_page.cells[((row - 1) * TEXT_COLS + c - 1) * 2 + 1] =
            (uint8_t)(0x80 | (PAGE_BACKGROUND << 4) | (fg & 15));
}

static void write_piece(const char* s, int fg) {
    // Writes at the cursor left by the previous write, so the pieces follow each other along the
    // row.
    text_page_colour(fg, PAGE_BACKGROUND);
    text_page_write(s);
}

// Waits for Enter, q, Q, F1 (when accepted) or a mouse button: left is
// Enter, right is right_key. Other keys, extended ones included, are ignored.
static int wait_page_key(int accept_f1, int right_key) {
    enum { CLICK = -1 };
    static const dialog::Button anywhere[] = {{{0, 0, 639, 479}, CLICK}};
    static const dialog::Key keys[] = {
        {256 + SCAN_F1, INFO_KEY_F1}, {INFO_KEY_ENTER, INFO_KEY_ENTER}, {'q', 'q'}, {'Q', 'Q'},
    };
    // F1 is the first entry, so dropping it leaves Enter, q and Q.
    std::span<const dialog::Key> listed = keys;
    // The mouse counts only when it is enabled and a driver is present; otherwise the wait reads
    // keys only.
    bool mouse = controls.mouse_enabled && !controls.no_mouse_driver;
    // a held button must not also answer the next page
    dialog::Choice c = dialog::run(dialog::Dialog{
        .buttons = anywhere,
        .keys = accept_f1 ? listed : listed.subspan(1),
        .click_key = 0,
        .release_before_click = true,
        .any_button = true,
        .order = mouse ? dialog::Order::MOUSE_THEN_IDLE_KEYS : dialog::Order::KEYS_ONLY,
    });
    // A listed key returns its own value. A click returns Enter when clicked is set and right_key
    // otherwise.
    if (c.result != CLICK) return c.result;
    return c.clicked ? INFO_KEY_ENTER : right_key;
}

static int features_line_colour(int i) {
    switch (i) {
    case 1: return 14;
    case 2: return 1;
    case 3: case 9: case 12: case 15: case 19: return 15;
    default: return 5;
    }
}

int show_features_page() {
    // The background is always saved here, which also leaves the flag set for show_second_page
    // when F1 leads there.
    save_background();
    int ok;
    TextPage* previous = begin_page(&ok);
    if (ok) {
        for (int i = 0; i < INFO_PAGE_LINES; i++) {
            put_row(i + 1, features_page_lines[i], features_line_colour(i));
            // Background darkens and the text brightens as the lines come in.
            if (i % 2 == 1) {
                step_entry(4, -1);
                step_entry(5, 1);
            }
            if (i == 13) vga_remap_palette(3, vga_rgb(35, 35, 55));
            delay_ticks(1);
        }
        text_border_colour(PAGE_BACKGROUND);
        // The key bar fills row 24 from column 1, and row 25 holds TEXT_COLS copies of character
        // 0xC4 in colour 3. Both rows are shown together.
        write_blinking(1, 24, " <F1> ", 14);
        write_piece("More Features  ", 14);
        text_page_repeat(' ', 11);
        write_piece("<Enter>/[L] Begin               ", 14);
        write_piece("   <Q>/[R] Quit ", 14);
        text_page_position(1, 25);
        text_page_colour(3, PAGE_BACKGROUND);
        text_page_repeat(0xC4, TEXT_COLS);
        text_page_show_rect(&info.info_page, 1, 24, TEXT_COLS, 25);
    }
    // The wait runs even when the page could not be made, so a key still decides what comes next.
    // F1 is accepted, and the right button gives 'Q'.
    int key = wait_page_key(1, 'Q');
    // Only Enter fades; the other keys leave the stepped palette as it is.
    if (key == INFO_KEY_ENTER) fade_background();
    end_page(previous);
    return key;
}

static int second_line_colour(int i) {
    switch (i) {
    case 0: case 20: return 15;
    case 3: case 6: case 10: case 14: case 15: case 18: return 7;
    default: return 5;
    }
}

int show_second_page() {
    // After the features page the flag is still set, so entry 4 keeps the value it had before the
    // features page stepped it.
    if (!info.background_saved) save_background();
    int ok;
    TextPage* previous = begin_page(&ok);
    if (ok) {
        put_row(1, second_page_lines[0], second_line_colour(0));
        for (int i = 1; i < INFO_PAGE_LINES; i++) {
            delay_ticks(1);
            put_row(i + 1, second_page_lines[i], second_line_colour(i));
        }
        // Row 23 is blanked across, since the table fills only rows 1 to 22.
        put_row(23, "", 7);
        write_blinking(1, 24, " <Enter>", 14);
        write_piece("/[L] Begin                ", 14);
        write_piece(" Terraquest                     ", 15);
        write_piece(" <Q>/[R] Quit ", 14);
        text_page_show_rect(&info.info_page, 1, 24, TEXT_COLS, 24);
    }
    // F1 is not accepted here, and the right button gives 'q'.
    int key = wait_page_key(0, 'q');
    if (key == INFO_KEY_ENTER) {
        fade_background();
    } else {
        // Every key except Enter becomes 'q', and entry 4 gets back its saved value.
        key = 'q';
        vga_remap_palette(4, info.saved_background);
    }
    // Clearing the flag makes the next visit save the background afresh.
    info.background_saved = 0;
    end_page(previous);
    return key;
}
