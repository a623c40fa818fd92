/*
 * Keeps the all-time Top Ten of the current city set in topten_table, one 43-byte text record and
 * one time in seconds per slot. topten_load fills the table from the set's file. topten_enter
 * ranks a finished game's total into it and saves at once. topten_save writes all 11 records to a
 * temporary file and renames it into place. topten_display draws the panel over the map and puts
 * back what it covered. Load must come before entering or showing for a set, and topten_close_set
 * before the next set is loaded.
 */
#include "game/topten.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>

#include "state/modes.h"
#include "frame/platform/dos.h"
#include "frame/platform/files.h"
#include "frame/platform/vga.h"
#include "ui/screen_layout.h"
#include "state/city_set.h"
#include "state/game_state.h"
#include "paths/coordinate_readout.h"
#include "paths/gmt_clock.h"
#include "map/palette_scheme.h"
#include "map/pc_clock.h"
#include "map/readout_labels.h"
#include "reports/file_beside.h"
#include "ui/dialog.h"
#include "ui/draw.h"
#include "ui/input_waits.h"
#include "ui/prompt_line.h"
#include "ui/save_under.h"
#include "ui/stroke_font.h"
#include "state/overlays.h"
#include "state/selection.h"

TopTenTable topten_table = {{}, {}, TOPTEN_FILE_MISSING, TOPTEN_UNTOUCHED};

namespace {

// 42 characters of text, with byte 42 kept as the record's NUL.
constexpr int TEXT_MAX = TOPTEN_RECORD_SIZE - 1;
constexpr int NAME_WIDTH = 22;

struct TopTenPanel {
    // Cleared by topten_load, so a failing file is reported at most once per set.
    bool failure_reported = false;   // the set's scores could not be saved, and the user was told
    SaveBuffer panel_top = {};
    SaveBuffer panel_bottom = {};
};

TopTenPanel panel;

// True when the file at path holds exactly these bytes.
bool file_holds(const char* path, const std::string& bytes) {
    // topten_save uses this to leave a file alone when its bytes are already right. A size check
    // comes first, so a file of another length is never read.
    int fd = open_plain(path, O_RDONLY);
    if (fd < 0) return false;
    struct stat st;
    bool same = fstat(fd, &st) == 0 && st.st_size == (off_t)bytes.size();
    if (same) {
        std::string got(bytes.size(), '\0');
        same = read(fd, got.data(), got.size()) == (ssize_t)got.size() && got == bytes;
    }
    close(fd);
    return same;
}

// Writes a temporary file beside path and renames it over path, so that the
// old file stays whole whatever fails. A new file gets the usual permissions,
// a replaced one keeps its own.
bool replace_file(const char* path, const std::string& bytes) {
    std::string temp;
    int fd = create_beside(path, temp);
    if (fd < 0) return false;
    return replace_beside(fd, write_all(fd, bytes.data(), bytes.size()), temp, path);
}

// The panel's two save-unders, allocated at the first showing.

// 42 blanks and the closing NUL.
void blank_record(TopTenRecord* r) {
    std::memset(r->text, ' ', TEXT_MAX);
    r->text[TEXT_MAX] = 0;
}

// Text up to its NUL (at most 42 characters) over a blank record.
void set_record(TopTenRecord* r, const char* text, int length) {
    blank_record(r);
    if (length > TEXT_MAX) length = TEXT_MAX;
    std::memcpy(r->text, text, (size_t)length);
    // At full length the NUL at byte 42 comes from blank_record. A shorter text is ended with a
    // NUL, and blanks stay after it.
    if (length < TEXT_MAX) r->text[length] = 0;
}

void clear_table() {
    for (int i = 0; i < TOPTEN_ENTRIES; i++) {
        blank_record(&topten_table.records[i]);
        topten_table.topten_time[i] = TOPTEN_EMPTY_TIME;
    }
}

// The total at the start of a record; a record that does not begin with a
// usable time (damaged file) counts as an empty slot.
bool record_time(const char* buffer, float* seconds) {
    float t = 0;
    // NaN, negative and over-9999 values are rejected, so a damaged record cannot sort above real
    // totals.
    if (std::sscanf(buffer, "%f", &t) != 1) return false;
    if (!std::isfinite(t) || t < 0 || t > TOPTEN_EMPTY_TIME) return false;
    *seconds = t;
    return true;
}

// The TOP badge at the top left when an entry is made.
void draw_top_badge() {
    mouse_cursor(0);
    vga_set_color(2);
    vga_ellipse(VGA_FILL, 39, 12, 83, 58);
    draw::label(1, 0, 45, 31, "TOP");
    draw::fill(14, 49, 36, 51, 49);
    draw::fill(14, 57, 36, 71, 49);
    draw::fill(2, 60, 39, 68, 46);
    mouse_cursor(1);
}

// "23.45 Ted<19 blanks> 12/16/94 -N": total, 22-character name, date, mode.
void entry_text(float seconds, char* out, int size) {
    char name[NAME_WIDTH + 1];
    bool ended = false;
    // The name is copied up to its NUL with non-printable bytes blanked, and the rest is padded to
    // exactly 22 columns. Every entry then lines up: 6 + 22 + 12 is 40 characters for a two-digit
    // total.
    for (int i = 0; i < NAME_WIDTH; i++) {
        unsigned char c = (unsigned char)game_state.player_name[i];
        if (c == 0) ended = true;
        name[i] = !ended && c >= 32 && c < 127 ? (char)c : ' ';
    }
    name[NAME_WIDTH] = 0;
    DosDate d;
    dos_get_date(&d);
    std::snprintf(out, (size_t)size, "%.2f %s %02d/%02d/%02d -%c", seconds, name, d.month % 100,
                  d.day % 100, d.year % 100, game_state.target_mode == by_description ? 'D' : 'N');
}

// The first characters of the file's name (its folder left out) up to
// punctuation, upper case.
void set_title(char* out) {
    const char* slash = std::strrchr(city_set.topten_file_name, '/');
    const char* name = slash ? slash + 1 : city_set.topten_file_name;
    int n = 0;
    for (; n < 8; n++) {
        unsigned char c = (unsigned char)name[n];
        // This stops at a blank, '-', '.', ',' and any lower code, and at 8 characters at most. So
        // "cities.dat" gives "CITIES", and out needs 9 bytes.
        if (c <= 46) break;
        out[n] = (char)std::toupper(c);
    }
    out[n] = 0;
}

// Names, coordinates and local times of Home and End.
void redraw_readouts() {
    draw_home_end_names();
    show_point_coordinates(0, COORDS_CAPTION);
    char buf[16];
    if (selection_state.home_index >= 0) {
        show_point_coordinates(selection_state.home_index, COORDS_HOME);
        if (selection_state.home_time >= 0) {
            std::snprintf(buf, sizeof buf, "%04d", selection_state.home_time);
            mouse_cursor(0);
            draw::text(3, 52, modes.heading_mode || modes.equidist_mode ? 13 : 10, buf);
        }
    }
    if (selection_state.end_index >= 0) {
        show_point_coordinates(selection_state.end_index, COORDS_END);
        if (selection_state.end_time >= 0) {
            std::snprintf(buf, sizeof buf, "%04d", selection_state.end_time);
            mouse_cursor(0);
            draw::text(4, 52, 11, buf);
        }
    }
}

static void tick_clock() {
    if (overlays.clock_shown) update_pc_clock(1);
}

// A key or a mouse button, with the clock kept running; a click that closes
// the panel is waited out, so that it does not reach the map.
void wait_key_or_button() {
    // One button covers the whole 640x480 screen, so any click closes the panel.
    static const dialog::Button anywhere[] = {{{0, 0, 639, 479}, 0}};
    static const dialog::Key any[] = {{dialog::ANY_KEY, 0}};
    static const dialog::Dialog wait = {
        .buttons = anywhere,
        .keys = any,
        .click_key = 0,
        .release_before_click = true,
        .any_button = true,
        .order = dialog::Order::KEYS_FIRST,
        .each_pass = tick_clock,
    };
    dialog::run(wait);
}

void wait_nothing_held() {
    // Both keys and mouse buttons must be let go.
    wait_keys_released();
    dialog::wait_released();
}

// Once per set: the scores stay in memory only. Said on the prompt line,
// which is put back after a key.
void report_save_failure() {
    char line[80];
    // The name is cut to 30 characters so the line fits the prompt row.
    std::snprintf(line, sizeof line, "*** Scores cannot be saved: %.30s ***", city_set.topten_file_name);
    char echoed[100];
    std::snprintf(echoed, sizeof echoed, "%s\n", line);
    dos_echo(echoed);
    if (!vga_is_graphics()) return;
    speaker_beep();
    int shown = mouse_cursor_shown();
    mouse_cursor(0);
    static SaveBuffer under = {};
    // Only the bottom 16 rows are saved. If that fails, the message is still shown and the rows
    // are simply not restored.
    bool saved = allocate_save_buffer(&under, VGA_WIDTH, 16) == 0 && save_area(&under, 0, 464, 639, 479) == 0;
    draw::fill(0, 0, 464, 639, 479);
    draw::text(30, 2, 11, line);
    draw::text(30, 63, 2, "<Any>");
    flush_keyboard();
    wait_for_key(0);
    if (saved) restore_area(&under, 0, 464);
    if (shown) mouse_cursor(1);
}

}  // namespace

void topten_load() {
    // The table is cleared first, so every early return leaves empty slots rather than the
    // previous set's scores.
    clear_table();
    topten_table.file_state = TOPTEN_FILE_MISSING;
    panel.failure_reported = false;
    if (!city_set.topten_file_name[0]) {
        topten_table.file_state = TOPTEN_FILE_UNUSABLE;
        return;
    }
    // only a plain file is read: a pipe would block and a folder reads nothing
    int fd = open_plain(city_set.topten_file_name, O_RDONLY);
    if (fd < 0) {
        // Only a missing file is created. Any other open failure marks the file unusable, so
        // topten_save never writes to it.
        if (errno != ENOENT) {
            topten_table.file_state = TOPTEN_FILE_UNUSABLE;
        } else {
            // created at once, empty, so a folder that takes no scores is known now
            topten_save();
        }
        return;
    }
    std::FILE* f = fdopen(fd, "rb");
    if (!f) {
        close(fd);
        topten_table.file_state = TOPTEN_FILE_UNUSABLE;
        return;
    }
    topten_table.file_state = TOPTEN_FILE_READ;
    for (int n = 0; n < TOPTEN_ENTRIES;) {
        // a blank-filled buffer, always NUL-terminated whatever the file holds
        char buffer[53];
        // The buffer is 10 bytes longer than a record and ends with a NUL, so sscanf stops even in
        // a record without one.
        std::memset(buffer, ' ', 52);
        buffer[52] = 0;
        size_t got = std::fread(buffer, 1, TOPTEN_RECORD_SIZE, f);
        if (got == 0) break;
        float seconds;
        // A bad record still uses its slot (n advances), leaving that position empty. For example,
        // a 100-byte file gives two full records, and then a third of 14 bytes whose time is still
        // read.
        if (record_time(buffer, &seconds)) {
            set_record(&topten_table.records[n], buffer, (int)strnlen(buffer, TEXT_MAX));
            topten_table.topten_time[n] = seconds;
        }
        n++;
        if (got < TOPTEN_RECORD_SIZE) break;
    }
    std::fclose(f);
}

bool topten_save() {
    for (int i = 0; i < TOPTEN_ENTRIES; i++) {
        // Empty slots (9999) are written as "999.9" padded to 42 characters, so the file is always
        // 473 bytes. On reload they read back as 999.9, which the panel hides (below 200 only) and
        // any faster total displaces.
        if (topten_table.topten_time[i] > 9000.0f) {
            char empty[TEXT_MAX + 1];
            std::snprintf(empty, sizeof empty, "%-42s", "999.9");
            set_record(&topten_table.records[i], empty, TEXT_MAX);
        }
    }
    std::string bytes;
    for (int i = 0; i < TOPTEN_ENTRIES; i++) bytes.append(topten_table.records[i].text, TOPTEN_RECORD_SIZE);
    // If the file already holds these bytes, no write happens, because of the short-circuit.
    bool saved = topten_table.file_state != TOPTEN_FILE_UNUSABLE &&
                 (file_holds(city_set.topten_file_name, bytes) || replace_file(city_set.topten_file_name, bytes));
    if (saved) {
        topten_table.file_state = TOPTEN_FILE_READ;
    } else if (!panel.failure_reported) {
        panel.failure_reported = true;
        report_save_failure();
    }
    return saved;
}

void topten_close_set() {
    if (topten_table.topten_newest != TOPTEN_UNTOUCHED) topten_save();
}

void topten_enter(int total) {
    TopTenTable& t = topten_table;
    // Any attempt moves newest off TOPTEN_UNTOUCHED, so topten_close_set will save this table.
    t.topten_newest = TOPTEN_NEWEST_NONE;
    if (total < 0) return;
    float seconds = (float)(total / 100.0);
    int slot;
    if (game_state.total_faults > 0) {
        // Only exactly one fault can enter, and only when strictly faster than the stored
        // one-fault total.
        if (game_state.total_faults > 1 || !(seconds < t.topten_time[TOPTEN_ONE_FAULT])) return;
        slot = TOPTEN_ONE_FAULT;
    } else {
        int s = 9;
        while (s >= 0 && !(seconds > t.topten_time[s])) s--;
        if (s == 9) return;
        slot = s + 1;
    }
    draw_top_badge();
    if (!game_state.player_name[0]) {
        // The whole field is zeroed before the default name is copied, so nothing is left over
        // after it.
        std::memset(game_state.player_name, 0, sizeof game_state.player_name);
        std::strcpy(game_state.player_name, "<UnKnown>");
    }
    char text[64];
    entry_text(seconds, text, sizeof text);
    if (slot != TOPTEN_ONE_FAULT) {
        // Entries at and below the new slot move down one place, and the old slot 9 is lost. The
        // one-fault slot never moves.
        for (int e = 9; e > slot; e--) {
            t.records[e] = t.records[e - 1];
            t.topten_time[e] = t.topten_time[e - 1];
        }
    }
    set_record(&t.records[slot], text, (int)std::strlen(text));
    t.topten_time[slot] = seconds;
    t.topten_newest = slot;
    topten_save();
}

void topten_icon(int on) {
    mouse_cursor(0);
    draw_topten_icon(on);
}

void topten_display() {
    const TopTenTable& t = topten_table;
    mouse_cursor(0);
    // Only rows 65..200 are saved. Rows 0..64 are cleared afterwards and redrawn from the
    // read-outs instead.
    allocate_save_buffer(&panel.panel_top, 321, 81);
    allocate_save_buffer(&panel.panel_bottom, 321, 55);
    save_area(&panel.panel_top, 260, 65, 580, 145);
    save_area(&panel.panel_bottom, 260, 146, 580, 200);
    draw::fill(12, 260, 0, 580, 200);
    vga_set_color(6);
    vga_rectangle(VGA_BORDER, 260, 0, 580, 200);
    vga_set_color(2);
    vga_rectangle(VGA_BORDER, 261, 1, 579, 199);
    vga_set_color(1);
    vga_rectangle(VGA_BORDER, 262, 2, 578, 198);

    draw::label(3, 2, 299, 21, "All-Time");
    vga_set_color(2);
    for (int i = 0; i < 3; i++) vga_ellipse(VGA_BORDER, 494 + 20 * i, 7, 511 + 20 * i, 24);
    for (int i = 0; i < 2; i++) vga_ellipse(VGA_BORDER, 504 + 20 * i, 14, 521 + 20 * i, 31);
    draw::label(1, 14, 382, 15, "TOP TEN");

    char title[9];
    set_title(title);
    draw::label(2, 1, 420 - 3 * (int)std::strlen(title), 26, title);

    vga_set_color(15);
    draw::line(268, 40, 268, 36);
    vga_line_to(386, 36);
    draw::line(572, 40, 572, 36);
    vga_line_to(454, 36);
    show_palette_entry(10, vga_rgb(3, 63, 3));
    draw::label(3, 15, 390, 40, "No Faults");
    select_font_size(2);

    bool any = false;
    for (int p = 0; p < TOPTEN_ENTRIES; p++) {
        if (!(t.topten_time[p] < 200.0f)) continue;
        any = true;
        bool newest = p == t.topten_newest;
        // A rank is printed only where the time is worse than the row above, so tied rows show no
        // number of their own.
        if (p < TOPTEN_ONE_FAULT && (p == 0 || t.topten_time[p] > t.topten_time[p - 1])) {
            char rank[8];
            std::snprintf(rank, sizeof rank, "%2d)", p + 1);
            vga_set_color(newest ? 10 : 2);
            set_text_origin(267, 54 + 11 * p);
            draw_text(rank);
        }
        char text[TOPTEN_RECORD_SIZE];
        std::memcpy(text, t.records[p].text, sizeof text);
        // This forces the NUL even if a record in memory has lost it.
        text[TEXT_MAX] = 0;
        vga_set_color(newest ? 10 : p == TOPTEN_ONE_FAULT ? 2 : 13);
        set_text_origin(293, p == TOPTEN_ONE_FAULT ? 183 : 54 + 11 * p);
        draw_text(text);
    }

    vga_set_color(6);
    draw::line(268, 172, 268, 168);
    vga_line_to(386, 168);
    draw::line(572, 172, 572, 168);
    vga_line_to(454, 168);
    draw::label(3, 6, 390, 172, "One Fault");
    if (!any) draw::label(13, 11, 378, 110, "No Data");

    draw::fill(3, 263, 187, 577, 197);
    draw::label(2, modes.colors_alt ? 10 : 11, 393, 195, "<AnyKey>");
    draw::label(2, 0, 266, 195, "-Name");
    draw::label(2, 0, 541, 195, "-Desc");

    // Keys are released before the wait, so the key that opened the panel does not close it at
    // once.
    wait_keys_released();
    show_prompt_line(PROMPT_BEST_TIMES);
    wait_key_or_button();
    flush_keyboard();

    mouse_cursor(0);
    draw::fill(0, 0, 0, 639, 65);
    draw_readout_labels();
    mouse_cursor(0);
    restore_area(&panel.panel_top, 260, 65);
    restore_area(&panel.panel_bottom, 260, 146);
    // The saved flags are cleared once both areas are back.
    panel.panel_top.saved = panel.panel_bottom.saved = 0;
    redraw_readouts();
}

void topten_view(int x, int y) {
    topten_icon(1);
    // The click on the icon must be let go first, or it would close the panel straight away.
    wait_nothing_held();
    topten_display();
    topten_icon(0);
    wait_keys_released();
    show_prompt_line(PROMPT_STRIP);
    mouse_set_position(x, y);
    mouse_cursor(1);
}
