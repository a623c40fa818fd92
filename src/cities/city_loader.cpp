/*
 * Reads a .CTY city source file as text, checks its signature and parses its fixed-width records
 * into a staging area. Only a file that passes every check is copied into the city table, so a
 * failing file leaves the table as it was, unless the built-in set is installed in its place.
 * load_city_file runs the whole path: it opens the file (or falls back), then calls
 * read_source_text and parse_source_text. It then announces the load on the text or graphics
 * screen, calls install_staged and builds the Top Ten file name between the closing and opened
 * hooks. Each call records how it ended in load_outcome for last_load_outcome.
 */
#include "cities/city_loader.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "cities/city_dots.h"
#include "cities/city_window.h"
#include "cities/cty_files.h"
#include "state/modes.h"
#include "frame/platform/dos.h"
#include "frame/platform/vga.h"
#include "ui/screen_layout.h"
#include "state/city_set.h"
#include "state/city_table.h"
#include "ui/colours.h"
#include "ui/delays.h"
#include "ui/draw.h"
#include "ui/input_waits.h"
#include "ui/palette_store.h"
#include "ui/prompt_line.h"
#include "ui/save_under.h"
#include "ui/stroke_font.h"
#include "cities/city_set_hooks.h"
#include "state/overlays.h"
#include "state/selection.h"

namespace {
// Starts as LOAD_NO_NAME; every return of load_city_file sets it.
int load_outcome = LOAD_NO_NAME;
}

int last_load_outcome() { return load_outcome; }

void outline_city_file_icon(int colour) { draw::frame(colour, 185, 427, 217, 458); }

namespace {

// A file being read: its text, and its records before they are installed.
struct Reading {
    // Kept at file scope with the staged records, which must outlive the parse until
    // install_staged copies them.
    char text[CTY_TEXT_MAX];
    SourceRecords staged;
};
Reading reading;

// ASCII letters only; used to compare the signature without regard to case.
int upper(int c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

// Control characters would move the text cursor when a field is written.
void copy_field(char* field, const char* from, int width) {
    // Copies exactly width characters and adds no terminator; each control character becomes a
    // space.
    for (int k = 0; k < width; k++) {
        unsigned char c = (unsigned char)from[k];
        field[k] = c < 32 ? ' ' : (char)c;
    }
}

// Degrees.minutes to degrees; any finite value, however large, is safe.
float converted(float v) {
    // The fraction is read as minutes: 12.30 gives 12 + 0.30 * 1.667 = 12.5, and -12.30 gives -12
    // - 0.5 = -12.5.
    float whole = std::trunc(v);
    return whole + (v - whole) * 1.667f;
}

bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// "%f %f %d" from the start of s; false when a number is missing or not finite.
bool parse_numbers(const char* s, float* a, float* b, long* z) {
    char* end;
    float v[2];
    for (float& x : v) {
        x = std::strtof(s, &end);
        // end == s means no number was there; isfinite rejects a value that overflowed to
        // infinity.
        if (end == s || !std::isfinite(x)) return false;
        // no hexadecimal, infinity or nan spellings
        for (const char* p = s; p < end; p++)
            if (*p == 'x' || *p == 'X' || *p == 'n' || *p == 'N' || *p == 'i' || *p == 'I') return false;
        s = end;
    }
    while (is_space(*s)) s++;
    // After the blanks the zone must start with a sign or a digit, and it is read in base 10, so
    // "0930" is 930.
    if (!(*s == '-' || *s == '+' || (*s >= '0' && *s <= '9'))) return false;
    long zone = std::strtol(s, &end, 10);
    if (end == s) return false;
    *a = v[0];
    *b = v[1];
    *z = zone;
    return true;
}

enum { RECORD_OK, RECORD_UNREADABLE, RECORD_OUT_OF_RANGE };

int parse_record(const char* data, int n, CityRecord* r) {
    char rec[CTY_RECORD_LENGTH + 1];
    // A short last record is padded with spaces to full length so its fixed columns can still be
    // read; n is never more than CTY_RECORD_LENGTH.
    std::memcpy(rec, data, (size_t)n);
    std::memset(rec + n, ' ', (size_t)(CTY_RECORD_LENGTH - n));
    rec[CTY_RECORD_LENGTH] = 0;
    float a, b;
    long z;
    // From column 13 come the longitude, the latitude and the zone, in that order.
    if (!parse_numbers(rec + 13, &a, &b, &z)) return RECORD_UNREADABLE;
    // The zone must lie in 0..2359, so 2400 is out of range.
    if (z < 0 || z > 2359) return RECORD_OUT_OF_RANGE;
    // Checked after conversion: a latitude of 90.00 passes, but 90.30 becomes 90.5 and fails.
    if (std::fabs(converted(b)) > 90.0f || std::fabs(converted(a)) > 180.0f) return RECORD_OUT_OF_RANGE;
    // Name from column 0, description from 35 and nation from 90; the coordinates are stored still
    // in degrees.minutes.
    copy_field(r->name, rec, CITY_NAME_LENGTH);
    r->longitude = a;
    r->latitude = b;
    r->zone_time = (int16_t)z;
    copy_field(r->description, rec + 35, DESCRIPTION_LENGTH);
    copy_field(r->nation, rec + 90, NATION_LENGTH);
    return RECORD_OK;
}

// Not there, or there but unreadable (no permission, a folder, a pipe).
void show_not_found(bool unreadable) {
    // The cursor is hidden only while drawing and comes back only if it was shown.
    int shown = mouse_cursor_shown();
    mouse_cursor(0);
    if (unreadable) {
        draw::text(23, 25, 28, 0, " *** Unreadable:              *** ");
        draw::text(23, 42, 7, 0, city_set.cty_file_name);
    } else {
        draw::text(23, 25, 28, 0, " *** Not Found:              *** ");
        draw::text(23, 41, 7, 0, city_set.cty_file_name);
    }
    if (shown) mouse_cursor(1);
    char line[64];
    std::snprintf(line, sizeof line, " *** %s: %s *** \n", unreadable ? "Unreadable" : "Not Found", city_set.cty_file_name);
    // The same message goes to DOS as well as onto text row 23.
    dos_echo(line);
}

// The built-in set after a failed load; the file's name no longer names the set.
void fall_back_to_builtin(int form) {
    // The Top Ten hooks run only on the graphics screen; at start-up the Top Ten file is read
    // later.
    if (form == LOAD_INTERACTIVE) city_set_hooks.closing();
    install_builtin_cities(1);
    if (city_set.plain_text_mode) simplify_city_names();
    city_set.set_name[0] = 0;
    city_set.cty_file_name[0] = 0;
    city_set.cty_file_dir[0] = 0;
    if (form == LOAD_INTERACTIVE) city_set_hooks.opened();
}

// On the graphics screen the fall-back changes the set under the current
// selection and writes over the map: after a key, the map is drawn afresh
// and the selection cleared.
void interactive_fall_back() {
    show_prompt_line(PROMPT_CLEAR);
    mouse_cursor(0);
    draw::text(30, 63, 2, 0, "<Any>");
    mouse_cursor(1);
    flush_keyboard();
    wait_for_key(0);
    // The selection refers to the old set, so the window, marker, map and Home/End all start
    // afresh.
    selection_state.window_city = 0;
    forget_current_marker();
    city_set_hooks.clear_map();
    forget_home_end();
    show_prompt_line(PROMPT_STRIP);
}

// The prompt-line report of a file the chooser picked but that gives no set.
void report_on_prompt_line(const char* what, const char* shown) {
    show_prompt_line(PROMPT_CLEAR);
    mouse_cursor(0);
    outline_city_file_icon(6);
    draw::text(30, 24, 11, 0, what);
    int row, col;
    vga_get_text_position(&row, &col);
    draw::text(30, col, 14, 0, shown);
    vga_set_text_color(11);
    vga_out_text(" ***");
    draw::text(30, 63, 2, 0, "<Any>");
    mouse_cursor(1);
    flush_keyboard();
    wait_for_key(0);
    mouse_cursor(0);
    restore_area(&save_unders.popup_buffer, 270, 180);
    show_prompt_line(PROMPT_STRIP);
    if (overlays.city_dots_shown) plot_city_dots(CITY_DOT_COLOUR);
    mouse_cursor(1);
}

void bad_signature_at_startup(const char* shown) {
    // The name is shown in its own colour between the two halves of the message; the whole message
    // is also echoed to DOS.
    draw::text(23, 25, 28, 0, "*** Format error: ");
    vga_set_text_color(14);
    vga_out_text(shown);
    vga_set_text_color(28);
    vga_out_text(" ***");
    char line[64];
    std::snprintf(line, sizeof line, "*** Format error: %s ***\n", shown);
    dos_echo(line);
}

void announce_at_startup() {
    vga_set_text_position(24, 1);
    vga_set_text_color(31);
    vga_set_background(2);
    char line[TEXT_COLS + 1];
    // 33 blanks on each side of the 14-character message make 80 characters, which snprintf cuts
    // to TEXT_COLS if that is shorter.
    std::snprintf(line, sizeof line, "%33sPlease Standby%33s", "", "");
    vga_out_text(line);
    delay_ticks(2);
    vga_set_text_color(3);
    vga_set_background(4);
    vga_set_text_position(20, 14);
    vga_out_text("  A great circle is formed by the intersection of a  ");
    vga_set_text_position(21, 14);
    vga_out_text("     sphere and a plane passing thru its center.     ");
}

void announce_interactive() {
    mouse_cursor(0);
    // Home, End or a drawn path means the map needs clearing; otherwise only the chooser's popup
    // covers it.
    bool something_shown = selection_state.home_index >= 0 || selection_state.end_index >= 0 || overlays.path_drawn;
    if (something_shown) {
        city_set_hooks.clear_map();
        mouse_cursor(0);
        // the marker the map clearing put back belongs to the old set
        forget_current_marker();
    } else {
        // Nothing else was drawn over the map, so putting back the chooser's saved image is
        // enough.
        restore_area(&save_unders.popup_buffer, 270, 180);
    }
    forget_home_end();
    draw_home_end_names();
    mouse_cursor(0);
    if (modes.cities_only) {
        draw_city_window(selection_state.window_city);
        mouse_cursor(0);
    }
    if (overlays.city_dots_shown) plot_city_dots(colours::LAND);
    mouse_cursor(0);
    mouse_set_position(320, 240);
    // popup_buffer is reused only after the chooser's image has come back (or the map was
    // cleared); load_city_file restores this panel at 220, 220 once the set is installed.
    save_area(&save_unders.popup_buffer, 220, 220, 420, 260);
    draw::panel(2, 1, 240, 220, 400, 260);
    select_font_size(3);
    vga_set_color(14);
    set_text_origin(260, 236);
    draw_text("Reading Data File");
    delay_ticks(2);
    select_font_size(2);
    vga_set_color(2);
    set_text_origin(280, 253);
    draw_text(city_set.cty_file_name);
    delay_ticks(2);
    outline_city_file_icon(13);
    vga_set_color(3);
    // Covers the place where show_set_status draws the city counts.
    vga_rectangle(VGA_FILL, 222, 440, 272, 446);
}

void install_staged() {
    // Only the file's fields are copied; other fields keep their values, apart from label_place,
    // which is cleared below for all MAX_CITIES entries.
    for (int i = 0; i < reading.staged.count; i++) {
        CityRecord& c = city_entry(i);
        const CityRecord& s = reading.staged.records[i];
        std::memcpy(c.name, s.name, CITY_NAME_LENGTH);
        c.latitude = s.latitude;
        c.longitude = s.longitude;
        c.zone_time = s.zone_time;
        std::memcpy(c.description, s.description, DESCRIPTION_LENGTH);
        std::memcpy(c.nation, s.nation, NATION_LENGTH);
    }
    // A tenth of the count, at least 2: 30 cities give 3, 15 give 1 and so 2.
    city_table.page_step = reading.staged.count / 10 < 2 ? 2 : reading.staged.count / 10;
    city_set.using_builtin_cities = 0;
    city_table.count = reading.staged.count;
    count_described_cities();
    selection_state.window_city = 0;
    for (int i = 0; i < MAX_CITIES; i++) city_entry(i).label_place = 0;
    // Makes the next plot_city_dots take new positions and the colours under them before drawing.
    city_table.dots_stale = 1;
    convert_degrees_minutes();
    if (city_set.plain_text_mode) simplify_city_names();
}

// The last part of a path.
const char* base_name(const char* path) {
    // Only '/' counts as a separator; a path with none is returned whole.
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

}  // namespace

int read_source_text(FILE* f, char* text, int capacity) {
    if (capacity <= 0) return 0;
    // Each character kept takes at most two bytes (CR LF), and a lone CR
    // looks at one byte beyond itself, so twice the room is all there is to
    // read.
    std::vector<char> bytes((size_t)capacity * 2);
    // Room for twice the capacity, so a capacity of 10 reads at most 20 bytes.
    size_t have = std::fread(bytes.data(), 1, bytes.size(), f);
    int n = 0;
    for (size_t i = 0; i < have && n < capacity; i++) {
        char c = bytes[i];
        if (c == 26) break;
        // CR LF becomes LF; a CR not followed by LF, including a last byte CR, is kept as it is.
        if (c == '\r' && i + 1 < have && bytes[i + 1] == '\n') c = bytes[++i];
        text[n++] = c;
    }
    return n;
}

int parse_source_text(const char* text, int length, SourceRecords* out, int* bad_record) {
    out->count = 0;
    if (length < CTY_SIGNATURE_LENGTH) return SOURCE_BAD_SIGNATURE;
    for (int k = 0; k < CTY_SIGNATURE_LENGTH; k++)
        if (upper((unsigned char)text[k]) != "SHORTWAY"[k]) return SOURCE_BAD_SIGNATURE;
    int pos = CTY_SIGNATURE_LENGTH;
    // At most MAX_CITIES records are taken; text beyond them is ignored.
    while (pos < length && out->count < MAX_CITIES) {
        // The last piece may be shorter. Text of 8 + 3 * 103 + 40 characters gives three full
        // records and a 40-character fragment, which is kept only if its numbers read.
        int n = length - pos < CTY_RECORD_LENGTH ? length - pos : CTY_RECORD_LENGTH;
        int result = parse_record(text + pos, n, &out->records[out->count]);
        pos += n;
        if (n < CTY_RECORD_LENGTH && result == RECORD_UNREADABLE) break;   // a trailing fragment
        if (result != RECORD_OK) {
            // bad_record may be null when the caller needs no index.
            if (bad_record) *bad_record = out->count;
            return SOURCE_BAD_RECORD;
        }
        out->count++;
    }
    return SOURCE_OK;
}

void topten_name_for(const char* cty_name, char* out, int out_size) {
    int n = (int)std::strlen(cty_name);
    // "seaport.cty" keeps its first 8 characters and becomes "seaport.t10"; a name under three
    // characters becomes just "t10".
    int keep = n >= 3 ? n - 3 : 0;
    std::snprintf(out, (size_t)out_size, "%.*st10", keep, cty_name);
}

int load_city_file(int form) {
    char path[CITY_DIR_MAX + sizeof city_set.cty_file_name];
    std::snprintf(path, sizeof path, "%s%s", city_set.cty_file_dir, city_set.cty_file_name);
    char found[sizeof path];
    // found receives the path of the file actually opened, which may be spelled differently from
    // path.
    FILE* f = city_set.cty_file_name[0] ? open_city_source(path, found, sizeof found) : nullptr;
    if (!f) {
        if (!city_set.cty_file_name[0]) {
            load_outcome = LOAD_NO_NAME;
            return -1;
        }
        // errno from the failed open decides the message: ENOENT is "Not Found" and anything else
        // is "Unreadable".
        bool unreadable = errno != ENOENT;
        if (form == LOAD_INTERACTIVE) mouse_cursor(0);
        show_not_found(unreadable);
        fall_back_to_builtin(form);
        if (form == LOAD_INTERACTIVE) interactive_fall_back();
        load_outcome = LOAD_NOT_FOUND;
        return -1;
    }
    int length = read_source_text(f, reading.text, CTY_TEXT_MAX);
    std::fclose(f);
    // the name as it is on disk, in every message and for the Top Ten file
    const char* on_disk = base_name(found);
    int bad = 0;
    // Parsed into staging only; the city table is untouched until install_staged.
    int parsed = parse_source_text(reading.text, length, &reading.staged, &bad);
    if (parsed == SOURCE_BAD_SIGNATURE) {
        load_outcome = LOAD_BAD_SIGNATURE;
        if (form == LOAD_AT_STARTUP) {
            bad_signature_at_startup(on_disk);
            fall_back_to_builtin(form);
        } else {
            // Interactive: the set is kept, and report_on_prompt_line takes the chooser's popup
            // down.
            report_on_prompt_line("*** Format error: ", on_disk);
        }
        return -1;
    }
    if (parsed == SOURCE_BAD_RECORD) {
        // The on-disk spelling is stored so that report_unusable_file prints it.
        std::snprintf(city_set.cty_file_name, sizeof city_set.cty_file_name, "%s", on_disk);
        // nothing was installed yet: a chosen file leaves the session as it was
        if (form == LOAD_AT_STARTUP) report_unusable_file();
        // Reached only on the graphics screen, because report_unusable_file never returns.
        load_outcome = LOAD_BAD_RECORD;
        report_on_prompt_line("*** Unusable file: ", on_disk);
        return -1;
    }
    // Several commands divide by the number of cities: a chosen set must
    // hold five, as at start-up.
    if (form == LOAD_INTERACTIVE && reading.staged.count < 5) {
        load_outcome = LOAD_TOO_FEW;
        report_on_prompt_line("*** Too few cities: ", on_disk);
        return -1;
    }
    // From here the file is accepted: its on-disk name becomes both the file name and the set
    // name.
    std::snprintf(city_set.cty_file_name, sizeof city_set.cty_file_name, "%s", on_disk);
    std::snprintf(city_set.set_name, sizeof city_set.set_name, "%s", city_set.cty_file_name);
    if (form == LOAD_AT_STARTUP) announce_at_startup();
    else announce_interactive();
    install_staged();
    if (form == LOAD_INTERACTIVE) {
        mouse_cursor(0);
        outline_city_file_icon(6);
        // Takes down the "Reading Data File" panel that announce_interactive saved at 220, 220.
        restore_area(&save_unders.popup_buffer, 220, 220);
        // positions of the new dots are taken even while they are hidden
        plot_city_dots(overlays.city_dots_shown ? CITY_DOT_COLOUR : colours::LAND);
    }
    // start-up reads the Top Ten file once the working screen is up
    if (form == LOAD_INTERACTIVE) city_set_hooks.closing();
    char topten_base[sizeof city_set.cty_file_name];
    topten_name_for(city_set.cty_file_name, topten_base, sizeof topten_base);
    // The Top Ten file lies in the same directory as the source file and takes its on-disk name.
    std::snprintf(city_set.topten_file_name, sizeof city_set.topten_file_name, "%s%s", city_set.cty_file_dir, topten_base);
    if (form == LOAD_INTERACTIVE) city_set_hooks.opened();
    load_outcome = LOAD_READ;
    return city_table.count;
}

void report_unusable_file() {
    vga_set_text_position(12, 16);
    vga_out_text("Format error (unrecoverable).  Quitting program.");
    dos_echo("Format error (unrecoverable).  Quitting program.\n");
    delay_ticks(12);
    // The 16 palette entries are remapped to 0 one by one, two ticks apart, before the text mode
    // comes back.
    for (int i = 0; i < 16; i++) {
        vga_remap_palette(i, 0);
        delay_ticks(2);
    }
    delay_ticks(2);
    // Pending output is flushed before the mode switch and the exit.
    std::fflush(nullptr);
    vga_set_mode(VGA_MODE_DEFAULT);
    set_standard_palette();
    city_set_hooks.restore_start_screen();
    char line[64];
    std::snprintf(line, sizeof line, "\n*** Unusable file: %s *** ", city_set.cty_file_name);
    dos_print(line);
    dos_exit(1);
}
