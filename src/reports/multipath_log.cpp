/*
 * Writes the MultiPath journey log, distance.log, and runs its end strip; multipath_log is the
 * single entry and dispatches on the operation. LOG_OPEN creates the file and writes the header.
 * Each leg is then LOG_LABELS followed by LOG_DISTANCES, which add to a running sum held in the
 * file-local writing state. LOG_FINISH writes the summary, closes the file and erases the bracket
 * that LOG_OPEN drew. LOG_END_CHOICE then offers PrintFile, Save File (save_log_copy renames the
 * log to distance.NNN) and Exit, working on the closed file by the name kept in journey_log.
 */
#include "reports/multipath_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "state/city_table.h"
#include "frame/platform/dos.h"
#include "frame/platform/files.h"
#include "frame/platform/vga.h"
#include "ui/screen_layout.h"
#include "state/city_set.h"
#include "paths/coordinate_readout.h"
#include "geo/great_circle.h"
#include "paths/path_tracer.h"
#include "geo/units.h"
#include "map/overlays.h"
#include "map/pc_clock.h"
#include "reports/printing.h"
#include "reports/report_text.h"
#include "ui/clue_box.h"
#include "ui/dialog.h"
#include "ui/draw.h"
#include "ui/input_waits.h"
#include "ui/prompt_line.h"
#include "ui/stroke_font.h"
#include "state/controls.h"
#include "state/modes.h"
#include "state/overlays.h"
#include "state/selection.h"

// Shared through the header; reset_journey_log puts every field back to its initial value.
JourneyLog journey_log;

void reset_journey_log() { journey_log = JourneyLog{}; }


namespace {

// The log file while it is written.
struct LogWriting {
    // Null when no log is open; LOG_LABELS and LOG_DISTANCES then write nothing.
    std::FILE* log_file = nullptr;
    double log_sum = 0;          // miles, each leg held to the arc limit
    // Set after a page break, so the first row of the new page repeats Mi, NM and Km after its
    // numbers.
    int labels_due = 0;          // the next line carries the unit labels
};

LogWriting writing;

}  // namespace

// Each label is exactly this many characters, matching the %16s used to write it.
constexpr int LABEL_LENGTH = 16;
// A formfeed follows the 55th, 110th, … leg.
constexpr int PAGE_LEGS = 55;
// Copies are named distance.000 to distance.999, and the counter wraps after 999.
constexpr int SAVE_NAMES = 1000;

// Plain text mode uses '.'; otherwise a single non-ASCII byte from the display character set.
static char fill_char() { return city_set.plain_text_mode ? '.' : '\xFA'; }

// ---- labels ----

// A city's name between two fill characters, its trailing blanks filled
// up to the last plain letter (fill characters and accented letters count
// as signed bytes, below 64, and are passed over).
static void city_label(int index, char* label) {
    // The name starts at offset 2, so the first two characters keep the fill that make_label
    // wrote.
    std::memcpy(label + 2, city_entry(index).name, CITY_NAME_LENGTH);
    // Scans from the end. Blanks become fill, bytes at or below 64 are passed over, and the first
    // plain letter stops the scan, e.g. "ROME" plus blanks gives "..ROME.........." in plain text
    // mode.
    for (int p = LABEL_LENGTH - 1; p >= 2; p--) {
        if (label[p] == ' ') label[p] = fill_char();
        else if ((signed char)label[p] > 64) break;
    }
}

static bool is_capital(char c) { return c >= 'A' && c <= 'Z'; }

// A point's coordinates, letters against their numbers, blanks filled.
static void point_label(const char* coordinates, char* label) {
    // Holds a working copy cut to 16 characters, so the pole text and fill can be written without
    // touching the caller's text.
    char t[LABEL_LENGTH + 1];
    int n = (int)std::strlen(coordinates);
    if (n > LABEL_LENGTH) n = LABEL_LENGTH;
    std::memcpy(t, coordinates, (size_t)n);
    t[n] = 0;
    // Moves each capital letter that is followed by blanks up against the number after them, e.g.
    // "N  40" becomes "  N40". Blanks that run to the end are left as they are.
    for (int i = 0; i < n - 1; i++) {
        if (!is_capital(t[i]) || t[i + 1] != ' ') continue;
        int k = i + 1;
        while (k < n && t[k] == ' ') k++;
        if (k == n) continue;
        t[k - 1] = t[i];
        t[i] = ' ';
        i = k - 1;
    }
    // A latitude of 90 replaces the whole label with the pole text, and the N or S found goes into
    // position 5, giving "   --No.Pole--  ".
    if (std::strstr(t, "90") && t[1] == '9') {
        char pole = std::strchr(t, 'N') ? 'N' : std::strchr(t, 'S') ? 'S' : ' ';
        std::strcpy(t, "   -- o.Pole--  ");
        t[5] = pole;
        n = LABEL_LENGTH;
    }
    // On the 180 meridian the first W and the first E are replaced by fill, because 180 east and
    // 180 west are the same line.
    if (std::strstr(t, "180")) {
        if (char* w = std::strchr(t, 'W')) *w = fill_char();
        if (char* e = std::strchr(t, 'E')) *e = fill_char();
    }
    for (int i = 0; i < n; i++)
        if (t[i] == ' ') t[i] = fill_char();
    // Only n characters are copied; the rest of the label keeps the fill set by make_label.
    std::memcpy(label, t, (size_t)n);
}

static void make_label(int index, const char* coordinates, char* label) {
    std::memset(label, fill_char(), LABEL_LENGTH);
    label[LABEL_LENGTH] = 0;
    // An index outside the table leaves a label of fill only. Indices below count are cities;
    // those above count are map points labelled by their coordinates.
    if (index < 0 || index >= CITY_TABLE_SIZE) return;
    if (index < city_table.count) city_label(index, label);
    else point_label(coordinates, label);
}

// ---- the file ----

static void short_rule(int count) {
    // Writes count groups of five rule characters.
    for (int i = 0; i < count; i++) report_printf(writing.log_file, city_set.plain_text_mode ? "-----" : "\xC4\xC4\xC4\xC4\xC4");
}

static void write_header() {
    // With distance_unit 1 the asterisk marks the Mi column, otherwise Km. It ties to
    // "Cumulative*", whose column uses the same unit.
    bool miles = modes.distance_unit == 1;
    report_printf(writing.log_file, "\n  ORIGIN            DESTINATION ");
    report_printf(writing.log_file, city_set.plain_text_mode ? "      ------- Distances -------"
                                            : "      \xDA\xC4\xC4\xC4\xC4\xC4\xC4 Distances "
                                              "\xC4\xC4\xC4\xC4\xC4\xC4\xBF");
    report_printf(writing.log_file, "   Cumulative*\n");
    short_rule(7);
    report_printf(writing.log_file, "     %cMi       NM       %cKm    ", miles ? '*' : ' ', miles ? ' ' : '*');
    short_rule(2);
}

static void write_labels() {
    char origin[LABEL_LENGTH + 1], destination[LABEL_LENGTH + 1];
    // Origin is the Home selection and destination is the End selection; each falls back to its
    // coordinate text when it is not a city.
    make_label(selection_state.home_index, coordinate_texts().home, origin);
    make_label(selection_state.end_index, coordinate_texts().end, destination);
    // Two fill characters follow the origin; one fill character and a blank follow the
    // destination.
    report_printf(writing.log_file, "\n%16s%c%c", origin, fill_char(), fill_char());
    report_printf(writing.log_file, "%16s%c ", destination, fill_char());
}

static void write_distances(double miles) {
    // The leg is held to ARC_DISPLAY_LIMIT before it is added to the sum, and NM and Km are
    // derived from the held value too.
    double d = miles < ARC_DISPLAY_LIMIT ? miles : ARC_DISPLAY_LIMIT;
    writing.log_sum += d;
    // The unit labels appear on one row only, because labels_due is cleared right after it is
    // read.
    const char* mi = writing.labels_due ? "Mi" : "  ";
    const char* nm = writing.labels_due ? "NM" : "  ";
    const char* km = writing.labels_due ? "Km" : "  ";
    writing.labels_due = 0;
    report_printf(writing.log_file, " %8.1f%s", d, mi);
    report_printf(writing.log_file, "%6d %s", (int)miles_to_nautical(d), nm);
    report_printf(writing.log_file, " %6d %s", (int)(d * KILOMETRES_PER_MILE_SHORT), km);
    // logged_legs is still the count before this leg, so the first leg shows "---" and later legs
    // show the running sum in the chosen unit.
    if (journey_log.logged_legs > 0)
        report_printf(writing.log_file, "%8.0f%s", modes.distance_unit == 1 ? writing.log_sum : writing.log_sum * KILOMETRES_PER_MILE_SHORT, mi);
    else
        report_printf(writing.log_file, "    --- ");
    // The count goes up before the page test, so the 55th leg (before = 54) ends the page.
    int before = journey_log.logged_legs++;
    if (before > 3 && journey_log.logged_legs % PAGE_LEGS == 0) {
        report_printf(writing.log_file, "\f");
        writing.labels_due = 1;
    }
}

// finish_log calls this only with at least two legs, so the averages below always divide by two or
// more.
static void write_summary() {
    const char* heavy = city_set.plain_text_mode ? "=" : "\xCD";
    report_printf(writing.log_file, "\n");
    for (int i = 0; i < 7 * 5; i++) report_printf(writing.log_file, "%s", heavy);
    report_printf(writing.log_file, "  ");
    for (int i = 0; i < 10 * 4; i++) report_printf(writing.log_file, "%s", heavy);
    report_printf(writing.log_file, city_set.plain_text_mode ? "\n  Paths:%3d       Sum of distances:  "
                                            : "\n  Paths:%3d         \xE4 of distances:  ",
                  journey_log.logged_legs);
    // The total is rounded by adding 0.5 before the casts, e.g. 1234.6 gives 1235. NM and Km are
    // taken from this rounded value.
    double s = writing.log_sum + 0.5;
    report_printf(writing.log_file, "%6ld Mi", (long)s);
    report_printf(writing.log_file, " %6ld NM", (long)miles_to_nautical(s));
    report_printf(writing.log_file, " %6ld Km", (long)(s * KILOMETRES_PER_MILE_SHORT));
    report_printf(writing.log_file, "\n\n                           Average:  ");
    // The averages use the unrounded sum.
    report_printf(writing.log_file, "%8.1f ", writing.log_sum / journey_log.logged_legs);
    report_printf(writing.log_file, " %6ld   ", (long)(miles_to_nautical(writing.log_sum) / journey_log.logged_legs));
    report_printf(writing.log_file, " %6ld   ", (long)(writing.log_sum * KILOMETRES_PER_MILE_SHORT / journey_log.logged_legs));
}

// ---- screen pieces ----

static void draw_bracket() {
    // The pointer is hidden while drawing and shown again afterwards. finish_log erases this
    // bracket with a fill over x 480..490, y 20..63.
    mouse_cursor(0);
    vga_set_color(2);
    vga_move_to(490, 20);
    vga_line_to(485, 20);
    vga_line_to(485, 28);
    for (int i = 0; i < 2; i++) {
        vga_move_to(490, 42 + i);
        vga_line_to(482, 42 + i);
        vga_line_to(487, 47 + i);
        vga_line_to(482, 52 + i);
        vga_line_to(490, 52 + i);
    }
    vga_move_to(485, 56);
    vga_line_to(485, 63);
    vga_line_to(490, 63);
    mouse_cursor(1);
}

static void draw_end_strip() {
    show_prompt_line(PROMPT_CLEAR);
    mouse_cursor(0);
    // Three boxes, 80 pixels wide, along the bottom rows 463..479.
    const int left[3] = {288, 392, 496};
    for (int x : left) {
        vga_set_color(2);
        vga_rectangle(VGA_BORDER, x, 463, x + 79, 479);
        draw::fill(1, x + 1, 464, x + 78, 478);
    }
    select_font_size(2);
    struct Caption { int colour, x; const char* text; };
    const Caption captions[3] = {{10, 291, " PrintFile "}, {15, 394, " Save File "}, {11, 503, "  Exit \xE4"}};
    for (const Caption& c : captions)
        for (int dx = 0; dx < 2; dx++) {
            vga_set_color(c.colour);
            set_text_origin(c.x + dx, 474);
            draw_text(c.text);
        }
    mouse_cursor(1);
}

// ---- operations ----

static int open_log() {
    // The name goes back to distance.log at every open, even after a save changed it to a numbered
    // copy.
    std::snprintf(journey_log.file_name, sizeof journey_log.file_name, "distance.log");
    // A log still open is closed first. Reopening with "wb" truncates the file.
    if (writing.log_file) std::fclose(writing.log_file);
    // Binary mode, so the CR LF pairs written by report_printf reach the disk as written.
    writing.log_file = fopen_plain(journey_log.file_name, "wb");
    if (!writing.log_file) {
        const char* why = file_problem(errno);
        draw_multipath_icon(0);
        mouse_cursor(0);
        draw::fill(0, 288, 463, 471, 464);
        mouse_cursor(1);
        show_file_failure("Unable to create", journey_log.file_name, why);
        return -1;
    }
    // The sum, the leg count and labels_due are reset only after the file opened.
    writing.log_sum = 0;
    journey_log.logged_legs = 0;
    writing.labels_due = 0;
    write_header();
    draw_bracket();
    return 1;
}

// Writes the summary and closes the log. Returns 1 when the whole log is on
// disk; otherwise the broken log is removed, the user told, and 0 returned.
static int finish_log() {
    // The bracket is erased even when no log is open.
    mouse_cursor(0);
    draw::fill(0, 480, 20, 490, 63);
    mouse_cursor(1);
    if (!writing.log_file) return 0;
    // A log with one leg gets no summary, only the closing line and formfeed.
    if (journey_log.logged_legs > 1) write_summary();
    report_printf(writing.log_file, "\n\f");
    // A failed flush, a set error flag or a failed close all count as not written.
    bool written = std::fflush(writing.log_file) == 0 && !std::ferror(writing.log_file);
    if (std::fclose(writing.log_file) != 0) written = false;
    writing.log_file = nullptr;
    if (written) return 1;
    // a full disk: the journey is not there, and nothing may claim it is
    std::remove(journey_log.file_name);
    // With no legs left, end_choice returns at once and offers no strip for the removed file.
    journey_log.logged_legs = 0;
    journey_log.unsaved = 0;
    show_file_failure("Unable to write", journey_log.file_name);
    return 0;
}

static void tick_clock() {
    if (overlays.clock_shown) update_pc_clock(1);
}

// PrintFile, Save File and Exit until Exit or Esc; any other key shows the
// clue. Save File acts at once, its button still down; PrintFile and Exit
// wait for the button to be let go.
static void run_end_strip() {
    enum { PRINT, SAVE, EXIT, KEY_CLUE };
    // Buttons span the whole height; end_choice keeps the pointer within y 464..468, so only the x
    // ranges decide the choice.
    static const dialog::Button buttons[] = {
        {{0, 0, 366, 479}, PRINT},
        {{393, 0, 470, 479}, SAVE},
        {{497, 0, 639, 479}, EXIT},
    };
    static const dialog::Key keys[] = {{KEY_ESC, EXIT}, {dialog::ANY_KEY, KEY_CLUE}};
    static const dialog::Dialog strip = {
        .buttons = buttons,
        .keys = keys,
        .click_key = 0,
        .clue = CLUE_MULTIPATH_END,
        .release_after_clue = false,
        .release_before_clue = true,
        .order = dialog::Order::MOUSE_THEN_IDLE_KEYS,
        .each_pass = tick_clock,
    };
    for (;;) {
        dialog::Choice c = dialog::run(strip);
        if (c.result == KEY_CLUE) {
            show_clue(CLUE_MULTIPATH_END, c.x, c.y);
            continue;
        }
        // Save File is left out here, so it acts while the button is still down; save_log_copy
        // waits for the release itself.
        if (c.result != SAVE && c.clicked) wait_mouse_released(0);
        if (c.result == PRINT) {
            print_file(journey_log.file_name);
            // print_file overwrote the prompt line, so the strip is drawn again.
            draw_end_strip();
        } else if (c.result == SAVE) {
            save_log_copy();
        } else {
            draw_multipath_icon(0);
            return;
        }
    }
}

// MultiPath mode ends even when nothing was logged.
static void end_choice() {
    modes.multipath_mode = 0;
    if (journey_log.logged_legs == 0) return;
    int home_x = 0, home_y = 0;
    // The pointer position is saved here and restored when the strip closes.
    if (!controls.no_mouse_driver) mouse_state(&home_x, &home_y);
    draw_end_strip();
    journey_log.unsaved = 1;
    if (!controls.no_mouse_driver) {
        // Slow mickeys and narrow ranges keep the pointer on the strip, x 288..574, y 464..468.
        mouse_set_mickeys(5, 8);
        mouse_set_hrange(288, 574);
        mouse_set_vrange(464, 468);
    }
    wait_keys_released();
    // Without a mouse driver the strip is drawn but never run, so unsaved stays 1.
    if (!controls.no_mouse_driver) run_end_strip();
    mouse_cursor(0);
    vga_set_color(0);
    // Erases the line at y 463 above the strip.
    vga_move_to(288, 463);
    vga_line_to(575, 463);
    mouse_cursor(1);
    show_prompt_line(PROMPT_RESTING);
    if (!controls.no_mouse_driver) {
        working_mouse_ranges();
        mouse_set_position(home_x, home_y);
    }
    // the strip's slow mickeys give way to the speed level in force
    if (!controls.no_mouse_driver) apply_mouse_speed(controls.mouse_speed);
}

// Operations without a case, and LOG_LABELS, LOG_DISTANCES and LOG_END_CHOICE, all return 0.
int multipath_log(int operation, double miles) {
    switch (operation) {
    case LOG_OPEN: return open_log();
    case LOG_LABELS:
        if (writing.log_file) write_labels();
        return 0;
    case LOG_DISTANCES:
        // A negative distance means the caller gave none, so the last path drawn is used.
        if (writing.log_file) write_distances(miles < 0 ? (double)path_data.last_path.distance : miles);
        return 0;
    case LOG_FINISH: return finish_log();
    case LOG_END_CHOICE: end_choice(); return 0;
    default: return 0;
    }
}

// Renames from to to unless to exists in any form (even a file this user
// cannot read, or a link to nowhere). Returns 0, or the errno: EEXIST when
// the name is taken.
static int rename_exclusive(const char* from, const char* to) {
#ifdef RENAME_NOREPLACE
    // EINVAL or ENOSYS means the exclusive rename is not supported, so the fallbacks below are
    // tried. Any other error, including EEXIST, is returned.
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    // a file system without the exclusive rename: a new link fails when taken
    if (link(from, to) == 0) {
        unlink(from);
        return 0;
    }
    if (errno == EEXIST) return EEXIST;
    // nor links (the web page's files): claim the name, then move onto it
    int fd = open(to, O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) return errno;
    close(fd);
    if (std::rename(from, to) != 0) {
        int error = errno;
        unlink(to);
        return error;
    }
    return 0;
}

int save_log_copy() {
    mouse_cursor(0);
    draw::text(30, 1, 2, "\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4 Standby \xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4");
    mouse_cursor(1);
    char name[16];
    // Starting at EEXIST makes the loop run. It continues only while names are taken, at most 1000
    // tries, each on the next counter value.
    int error = EEXIST;
    for (int tries = 1; tries <= SAVE_NAMES && error == EEXIST; tries++) {
        std::snprintf(name, sizeof name, "distance.%03d", journey_log.save_counter);
        journey_log.save_counter = (journey_log.save_counter + 1) % SAVE_NAMES;
        // Once 19 names have been found taken, the "many files" notice appears before the 20th
        // try.
        if (tries == 20) {
            mouse_cursor(0);
            draw::text(30, 1, 2, "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD (many files!!) \xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD");
            mouse_cursor(1);
        }
        error = rename_exclusive(journey_log.file_name, name);
    }
    // found means the loop stopped on something other than a taken name. A nonzero error then adds
    // that name to the failure text.
    bool found = error != EEXIST;
    const char* failure = !found ? "*** No free name: distance.000 to .999 all used ***"
                          : error != 0 ? "*** Unable to save: "
                                       : nullptr;
    mouse_cursor(0);
    if (failure) {
        speaker_beep();
        draw::text(30, 1, 11, "                                ");
        draw::text(30, 1, 11, failure);
        if (found) {
            vga_set_text_color(2);
            vga_out_text(name);
            vga_set_text_color(11);
            vga_out_text(" ***");
        }
    } else {
        // Later PrintFile and Save File calls act on the numbered copy, since the log now has that
        // name.
        std::snprintf(journey_log.file_name, sizeof journey_log.file_name, "%s", name);
        journey_log.unsaved = 0;
        draw::text(30, 1, 6, "Data saved in file: ");
        vga_set_text_color(13);
        vga_out_text(name);
    }
    mouse_cursor(1);
    // Waits for the button that started Save File to be let go.
    if (!controls.no_mouse_driver) wait_mouse_released(0);
    return failure ? 0 : 1;
}
