// The results of a Game: the PrintNow / Save File / Exit dialog, the report
// text, working.prn and the run's numbered results file olympiad.NNN.
#include "game/results_report.h"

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
#include "state/city_set.h"
#include "game/game_menu.h"
#include "state/game_state.h"
#include "game/scoring.h"
#include "map/palette_scheme.h"
#include "map/pc_clock.h"
#include "reports/printing.h"
#include "reports/report_text.h"
#include "ui/clue_box.h"
#include "ui/draw.h"
#include "ui/input_waits.h"
#include "ui/prompt_line.h"
#include "ui/save_under.h"
#include "ui/stroke_font.h"
#include "state/modes.h"

ResultsFile results_file;

void reset_results_file() { results_file = ResultsFile{}; }


namespace {

// Keeps, between openings of the dialog, where the mouse is put when it opens and the pixels saved
// under it; the buffer is allocated on the first opening.
struct ResultsDialog {
    int remembered_x = 250, remembered_y = 27;
    SaveBuffer dialog_buffer;   // 301x55 under the dialog
};

ResultsDialog dialog_state;

}  // namespace

// Rewritten from the start on each PrintNow and handed to print_file only when the write
// succeeded.
static const char* const PRINT_WORK_FILE = "working.prn";

// The c != 0 test matters because strchr also finds the terminator, so a NUL would otherwise count
// as a member of every set.
static int in_set(char c, const char* set) {
    return c != 0 && std::strchr(set, c) != nullptr;
}

// Three rules are tried in order. A comma or semicolon at positions 24 to 34 cuts just after it
// and adds "...". Otherwise c is the first of / . ) - in that range, and the first space, comma or
// semicolon from position 8 up to just before c (or up to 34) cuts there without dots: "Capital of
// the state" gives "Capital of", its space being at 10. Failing both, the text is cut after c with
// "...", or all DESCRIPTION_LENGTH characters are copied.
void description_excerpt(const char* d, char* out) {
    for (int i = 24; i <= 34; i++) {
        if (d[i] == ',' || d[i] == ';') {
            std::memcpy(out, d, i + 1);
            std::strcpy(out + i + 1, "...");
            return;
        }
    }
    int c = -1;
    for (int i = 24; i <= 34 && c < 0; i++)
        if (in_set(d[i], "/.)-")) c = i;
    int last = c >= 0 ? c - 1 : 34;
    for (int i = 8; i <= last; i++) {
        if (in_set(d[i], " ,;")) {
            std::memcpy(out, d, i);
            out[i] = 0;
            return;
        }
    }
    if (c >= 0) {
        std::memcpy(out, d, c + 1);
        std::strcpy(out + c + 1, "...");
    } else {
        std::memcpy(out, d, DESCRIPTION_LENGTH);
        out[DESCRIPTION_LENGTH] = 0;
    }
}

static void write_round_line(std::FILE* f, int k) {
    const GameState& g = game_state;
    int city = g.target_list[k];
    char name[CITY_NAME_LENGTH + 1];
    // An index outside the table leaves the name as blanks, so the columns still line up.
    std::memset(name, ' ', CITY_NAME_LENGTH);
    name[CITY_NAME_LENGTH] = 0;
    if (city >= 0 && city < CITY_TABLE_SIZE) std::memcpy(name, city_entry(city).name, CITY_NAME_LENGTH);
    report_printf(f, "%2d. %s ", k + 1, name);
    // Times are in hundredths: 734 prints as " 7.34" and anything above 999 as "10.00", both five
    // characters wide.
    int time = g.round_time_table[k];
    if (time > 999) {
        report_printf(f, "10.00    ");
    } else {
        report_printf(f, " %.2f    ", time / 100.0);
    }
    int faults = g.round_fault_table[k];
    if (faults > 0) {
        report_printf(f, "%d", faults);
    } else {
        report_printf(f, "%c", city_set.plain_text_mode ? '-' : '\xC4');
    }
    if (g.target_mode == by_description && city >= 0 && city < city_table.count &&
        description_length(city) != 0) {
        char excerpt[DESCRIPTION_LENGTH + 4];
        description_excerpt(city_entry(city).description, excerpt);
        report_printf(f, "      %s", excerpt);
    }
    report_printf(f, "\n");
}

static void write_report(std::FILE* f) {
    const GameState& g = game_state;
    report_printf(f, "\n\n\n\n");
    if (g.player_name[0]) {
        // One byte larger than the field and zero-filled, so a name filling all 22 bytes still
        // prints as a terminated string.
        char name[sizeof g.player_name + 1] = "";
        std::memcpy(name, g.player_name, sizeof g.player_name);
        report_printf(f, "    Results for:  %s\n", name);
    } else {
        report_printf(f, "    <Unknown>\n");
    }
    DosTime t;
    DosDate d;
    dos_get_time(&t);
    dos_get_date(&d);
    report_printf(f, "    %02d:%02d", t.hour, t.minute);
    report_printf(f, "         %02d/%02d/%4d", d.month, d.day, d.year);
    char source[sizeof city_set.cty_file_name];
    std::snprintf(source, sizeof source, "%s", city_set.cty_file_name);
    for (char* p = source; *p; p++) *p = (char)std::toupper((unsigned char)*p);
    report_printf(f, "     Data source: %s  ", source[0] ? source : "(default data)");
    report_printf(f, " Targets: %03d\n", g.target_count);
    if (city_set.plain_text_mode) {
        report_repeat(f, '=', 72);
        report_printf(f, "\nNo. --- City ---  Time  Fault\n");
    } else {
        report_repeat(f, '\xCD', 72);
        report_printf(f, "\nNo. \xDA\xC4\xC4 City \xC4\xC4\xBF  Time  Fault\n");
    }
    for (int k = 0; k < GAME_ROUNDS; k++) write_round_line(f, k);
    report_repeat(f, city_set.plain_text_mode ? '-' : '\xC4', 72);
    // total_time is in hundredths; dividing by 1200 (100 times the 12 rounds) gives the average
    // per round in seconds, so 6000 prints 60.00 total and 5.00 average.
    report_printf(f, "\n    Total time:  %.2f", g.total_time / 100.0);
    report_printf(f, "   %2d", g.total_faults);
    report_printf(f, "\n     Avg. time:   %.2f", g.total_time / 1200.0);
    int award = game_score.award;
    if (award != 0) {
        // award_names is indexed from the top: award 6 is entry 0, award 1 entry 5. The Sub-20
        // endorsement needs under two faults and either tick_sum under 360 or total_time under
        // 2000, that is 20.00 seconds.
        report_printf(f, "    Award: %s ", award_names[6 - award]);
        if (g.total_faults < 2 && (g.tick_sum < 360 || g.total_time < 2000))
            report_printf(f, " (w/Sub-20 Endorsement)");
    } else if (g.medal_eligible) {
        char sentence[80];
        missed_scroll_text(sentence);
        report_printf(f, "%s", sentence);
    }
    report_printf(f, "\n\n");
}

// Paints the note strip from (210, 260) down to fill_bottom in colour 12, writes text in font size
// 2 and puts the caller's font size back.
static void status_note(const char* text, int fill_bottom) {
    mouse_cursor(0);
    vga_set_color(12);
    vga_rectangle(VGA_FILL, 210, 260, 420, fill_bottom);
    int size = current_font_size();
    select_font_size(2);
    vga_set_color(2);
    set_text_origin(207, 266);
    draw_text(text);
    select_font_size(size);
}

// Creates the first free olympiad.NNN, exclusively: a name that exists in
// any form, even one this user cannot read, is passed over. Returns the
// open file, or null after message 21 (creation failed) or two beeps (all
// thousand names taken).
static std::FILE* create_results_file() {
    for (int n = 0; n < 1000; n++) {
        char name[16];
        std::snprintf(name, sizeof name, "olympiad.%03d", n);
        int fd = open_plain(name, O_WRONLY | O_CREAT | O_EXCL);
        // The many-files note appears once, at the tenth name tried, whether or not that name
        // turns out to be free.
        if (n == 9) status_note("     === (many files) ===    ", 267);
        if (fd >= 0) {
            std::FILE* f = fdopen(fd, "wb");
            // If the descriptor cannot become a stream, the file just created is closed and
            // removed so its name stays free, then message 21 follows.
            if (!f) {
                close(fd);
                std::remove(name);
                break;
            }
            std::snprintf(results_file.name, sizeof results_file.name, "%s", name);
            return f;
        }
        // Any error other than the name already existing stops the search at once.
        if (errno != EEXIST) break;
        if (n == 999) {
            speaker_beep();
            speaker_beep();
            return nullptr;
        }
    }
    show_prompt_line(PROMPT_FILE_PROBLEM);
    return nullptr;
}

// Finishes a write that began at offset `start` of file `name`: true when
// every byte and the close succeeded. Otherwise the file is put back as it
// was (cut back to `start`, or removed when it was new) and message 21 says so.
static bool finish_file(std::FILE* f, const char* name, long start, bool is_new) {
    // fflush and ferror catch writes that failed while buffered; a failing fclose also counts as a
    // failed write.
    bool written = std::fflush(f) == 0 && !std::ferror(f);
    if (std::fclose(f) != 0) written = false;
    if (written) return true;
    if (is_new) std::remove(name);
    else if (truncate(name, start) != 0) std::remove(name);
    show_prompt_line(PROMPT_FILE_PROBLEM);
    return false;
}

int write_results(int print) {
    if (print) {
        // Any printer status other than 0x90 shows the caution and returns RESULTS_NOT_READY
        // without opening a file.
        if (printer_status() != 0x90) {
            printer_caution();
            return RESULTS_NOT_READY;
        }
        std::FILE* f = fopen_plain(PRINT_WORK_FILE, "wb");
        if (!f) {
            show_prompt_line(PROMPT_FILE_PROBLEM);
            return RESULTS_FAILED;
        }
        write_report(f);
        if (!finish_file(f, PRINT_WORK_FILE, 0, true)) return RESULTS_FAILED;
    } else {
        // The first save of the run creates a new olympiad.NNN; later saves reopen that name for
        // appending.
        bool is_new = !results_file.created;
        std::FILE* f = is_new ? create_results_file() : fopen_plain(results_file.name, "ab");
        if (!f) {
            if (!is_new) show_prompt_line(PROMPT_FILE_PROBLEM);
            return RESULTS_FAILED;
        }
        std::fseek(f, 0, SEEK_END);
        long start = std::ftell(f);
        // A form feed goes before every third report and count restarts at 1 after it, so counts
        // run 1, 2, then feed and 1 again: two reports to a page.
        bool page_break = results_file.count == 2;
        if (page_break) std::fputc(12, f);
        write_report(f);
        if (!finish_file(f, results_file.name, start, is_new)) {
            // Clearing the name after a failed creation leaves created at 0, so the next save
            // tries for a fresh file.
            if (is_new) results_file.name[0] = 0;
            return RESULTS_FAILED;
        }
        if (page_break) results_file.count = 0;
        results_file.count++;
        if (is_new) {
            results_file.chosen = results_file.created = 1;
            char note[40];
            std::snprintf(note, sizeof note, "     Opened: %s", results_file.name);
            status_note(note, 268);
        }
    }
    // Waiting for the button and keys to be released stops the press that chose this action from
    // being read again by the dialog.
    wait_mouse_released(0);
    wait_keys_released();
    return RESULTS_WRITTEN;
}

// ---- The dialog ----

static void draw_results_dialog() {
    // Draws the double-framed panel, the title line broken around "Results", and three buttons at
    // x 170-250, 270-350 and 370-450, the ranges the click test in results_dialog uses.
    draw::frame(14, 160, 220, 460, 274);
    draw::frame(14, 161, 221, 459, 273);
    draw::fill(12, 162, 222, 458, 272);
    vga_set_color(6);
    vga_move_to(170, 234);
    vga_line_to(170, 230);
    vga_line_to(280, 230);
    vga_move_to(340, 230);
    vga_line_to(450, 230);
    vga_line_to(450, 234);
    select_font_size(3);
    draw::label(283, 234, "Results");
    int x, y;
    text_pen(&x, &y);
    set_text_origin(x, y - 2);
    draw_text("*");
    draw::fill(modes.colors_alt ? 3 : 5, 170, 240, 250, 254);
    draw::fill(15, 270, 240, 350, 254);
    draw::fill(11, 370, 240, 450, 254);
    vga_set_color(13);
    draw::label(183, 251, "PrintNow");
    vga_set_color(0);
    draw::label(279, 251, "Save File");
    vga_move_to(307, 247);
    vga_line_to(312, 247);
    vga_move_to(309, 244);
    vga_line_to(312, 247);
    vga_line_to(309, 250);
    draw::label(397, 251, "Exit");
    select_font_size(2);
    vga_set_color(2);
    draw::label(210, 266, "Print,Save or both or neither");
}

// What the prompt line says stays until the next key or click.
static void hold_prompt_line() {
    mouse_cursor(1);
    int x, y;
    // the press or key that chose PrintNow is not the next one
    while (!controls.no_mouse_driver && (mouse_state(&x, &y) & 3)) {
    }
    wait_mouse_released(0);
    wait_keys_released();
    flush_keyboard();
    for (;;) {
        update_pc_clock(1);
        if (kbd_hit()) {
            // A zero from kbd_read marks an extended key; the second read takes its scan code so
            // it is not left waiting.
            if (kbd_read() == 0) kbd_read();
            break;
        }
        if (!controls.no_mouse_driver && (mouse_state(&x, &y) & 3)) {
            wait_mouse_released(0);
            wait_mouse_released(1);
            break;
        }
    }
    mouse_cursor(0);
}

static void print_now() {
    // The PrintNow outline is colour 13 while the report is written, 2 while printing and 12 at
    // the end, which erases it.
    draw::frame(13, 168, 238, 252, 256);
    int rc = write_results(1);
    if (rc == RESULTS_FAILED) hold_prompt_line();
    draw::frame(2, 168, 238, 252, 256);
    // meter_box_drawn is raised only around print_file, so the print routine leaves the city
    // window alone and the flag is 0 again afterwards.
    game_state.meter_box_drawn = 1;
    if (rc == RESULTS_WRITTEN) print_file(PRINT_WORK_FILE);
    game_state.meter_box_drawn = 0;
    mouse_cursor(0);
    draw::frame(12, 168, 238, 252, 256);
    show_prompt_line(PROMPT_CLEAR);
    mouse_cursor(0);
    vga_set_text_position(30, 16);
    vga_set_text_color(2);
    vga_out_text("Hits(Faults), Times (per city); AvgTime");
}

void results_dialog() {
    mouse_cursor(0);
    // The save-under buffer matches the 301x55 panel from (160, 220) to (460, 274), and those
    // pixels are saved before anything is drawn.
    if (!dialog_state.dialog_buffer.data) allocate_save_buffer(&dialog_state.dialog_buffer, 301, 55);
    save_area(&dialog_state.dialog_buffer, 160, 220, 460, 274);
    int size = current_font_size();
    draw_results_dialog();
    // The mouse is held to the button row and starts where it was left last time; the releases
    // wait so the click that opened the dialog picks nothing.
    mouse_set_hrange(170, 450);
    mouse_set_vrange(241, 253);
    mouse_set_position(dialog_state.remembered_x, dialog_state.remembered_y);
    show_prompt_line(PROMPT_RESULTS);
    wait_mouse_released(0);
    wait_mouse_released(1);
    wait_keys_released();
    mouse_cursor(1);
    int used = 0;
    int close = 0;
    while (!close) {
        update_pc_clock(1);
        int key = -1;
        if (kbd_hit()) {
            key = kbd_read();
            if (key == 0) key = kbd_read();
        }
        int x, y;
        int buttons = mouse_state(&x, &y);
        // an extended key reads as its scan code alone, so ';' shows the clue too
        if (key == SCAN_F1) show_clue(CLUE_GAME_RESULTS, x, y);
        if (key == KEY_ESC) close = 1;
        if (buttons & 2) {
            show_clue(CLUE_GAME_RESULTS, x, y);
            show_prompt_line(PROMPT_RESULTS);
            mouse_cursor(1);
        }
        // Enter acts on the button under the current mouse x, as a left click does; clicks in the
        // gaps at 250-270 and 350-370 do nothing.
        if ((buttons & 1) || key == KEY_ENTER) {
            mouse_cursor(0);
            if (x < 250) {
                used = 1;
                print_now();
            }
            if (x > 270 && x < 350) {
                used = 2;
                draw::frame(13, 268, 238, 352, 256);
                write_results(0);
                mouse_cursor(0);
                draw::frame(12, 268, 238, 352, 256);
            }
            // Once something has been used in this opening, any click left of 350 records the
            // position, so the dialog reopens over the last button used.
            if (x < 350 && used != 0) {
                dialog_state.remembered_x = x;
                dialog_state.remembered_y = y;
            }
            if (x > 370) {
                close = 1;
                // Exit records its position only when nothing was printed or saved this time, so a
                // dialog that was used reopens over its last action instead.
                if (used == 0) {
                    dialog_state.remembered_x = x;
                    dialog_state.remembered_y = y;
                }
            }
            mouse_cursor(1);
        }
    }
    mouse_cursor(0);
    // The panel interior is cleared before the saved pixels are put back, and saved = 0 marks the
    // buffer as holding nothing.
    draw::fill(12, 162, 222, 458, 272);
    wait_mouse_released(0);
    restore_area(&dialog_state.dialog_buffer, 160, 220);
    dialog_state.dialog_buffer.saved = 0;
    select_font_size(size);
    mouse_cursor(1);
}
