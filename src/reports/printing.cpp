/*
 * Sends report files to the printer and shows the warning strip when the printer is not ready or a
 * job fails. print_file checks the status and opens the file. It then dims the city window, calls
 * busy_tint to shift the palette, sends the bytes, and ends with a formfeed or two line feeds
 * depending on formfeed_after_print, which toggle_formfeed flips. busy_tint keeps the blue it took
 * from the ocean in file-local state, so the off call can give back exactly that amount.
 */
#include "reports/printing.h"

#include <cstdio>

#include "cities/city_window.h"
#include "state/modes.h"
#include "frame/platform/dos.h"
#include "frame/platform/files.h"
#include "frame/platform/vga.h"
#include "state/game_state.h"
#include "map/palette_scheme.h"
#include "map/pc_clock.h"
#include "ui/colours.h"
#include "ui/delays.h"
#include "ui/draw.h"
#include "ui/input_waits.h"
#include "ui/prompt_line.h"
#include "ui/stroke_font.h"
#include "state/overlays.h"
#include "state/selection.h"

namespace {
// Starts on: a printout ends with a formfeed.
int formfeed_after_print = 1;
}

int automatic_formfeed() { return formfeed_after_print; }
void set_automatic_formfeed(int on) { formfeed_after_print = on; }

namespace {

// Only this exact status value counts as ready; any other value shows the caution strip.
constexpr int PRINTER_READY = 0x90;
constexpr int CTRL_Z = 26;
const char* const JOB_FAILED = "Job failed. Check printer.";

struct PrintTint {
    int tint_on = 0;
    int tint_blue_taken = 0;   // what the tint took from the ocean's blue
};

PrintTint tint;

void anykey_label(int colour) {
    mouse_cursor(0);
    select_font_size(3);
    vga_set_color(colour);
    set_text_origin(414, 476);
    draw_text("<AnyKey>");
    mouse_cursor(1);
}

// The city window dimmed while the printer works, normal afterwards; left
// alone while the game's meter box is up.
void redraw_city_window(int busy) {
    if (!modes.cities_only || game_state.meter_box_drawn) return;
    city_window.busy = busy;
    draw_city_window(selection_state.window_city);
}

// The ocean colour in the table and on entry 4, and on 8 and 9 while the
// grid is off (they show the ocean then).
void apply_ocean() {
    // The ocean is set from palette_table; grid and equator are shown with the ocean colour only
    // while the grid is off.
    set_palette_entry(colours::OCEAN, palette_table[colours::OCEAN]);
    if (!overlays.grid_on) {
        show_palette_entry(colours::GRID, palette_table[colours::OCEAN]);
        show_palette_entry(colours::EQUATOR, palette_table[colours::OCEAN]);
    }
}

// The file as a DOS text-mode read delivers it: CR LF as LF, Ctrl-Z ends it.
void send_file(std::FILE* f) {
    for (;;) {
        int c = std::fgetc(f);
        // Ctrl-Z ends the send. A CR that is not followed by LF is sent as it is, and so is a CR
        // at the end of the file.
        if (c == EOF || c == CTRL_Z) break;
        if (c == '\r') {
            int next = std::fgetc(f);
            if (next == '\n') c = '\n';
            else if (next != EOF) std::ungetc(next, f);
        }
        printer_write((uint8_t)c);
    }
}

}  // namespace

void busy_tint(int on) {
    // A repeated call returns here, so the blue is never taken twice.
    if (on == tint.tint_on) return;
    tint.tint_on = on;
    int32_t ocean = palette_table[colours::OCEAN];
    // An entry holds red in bits 0..5, green in 8..13 and blue in 16..21. At most 6 is taken from
    // blue: blue 40 becomes 34, and blue 4 becomes 0 with 4 remembered.
    int blue = ocean >> 16 & 63;
    if (on) {
        show_palette_entry(colours::LAND, modes.colors_alt ? vga_rgb(23, 10, 0) : vga_rgb(16, 19, 15));
        tint.tint_blue_taken = blue < 6 ? blue : 6;
        palette_table[colours::OCEAN] = vga_rgb(ocean & 63, ocean >> 8 & 63, blue - tint.tint_blue_taken);
    } else {
        // Land is restored from its held colour, and the ocean gets back exactly the blue that was
        // taken.
        show_palette_entry(colours::LAND, held_colour(colours::LAND));
        palette_table[colours::OCEAN] = vga_rgb(ocean & 63, ocean >> 8 & 63, blue + tint.tint_blue_taken);
        tint.tint_blue_taken = 0;
    }
    apply_ocean();
}

void printer_caution() { printer_warning("Check printer. Power? Status?"); }

void printer_warning(const char* advice) {
    mouse_cursor(0);
    draw::fill(0, 288, 461, 638, 464);
    show_prompt_line(PROMPT_CLEAR);
    mouse_cursor(0);
    for (int i = 1; i <= 3; i++) {
        // Three small blocks on each side: x 34..44, 54..64, 74..84 and x 579..589, 599..609,
        // 619..629.
        draw::fill(11, 20 * i + 14, 466, 20 * i + 24, 477);
        draw::fill(11, 20 * i + 559, 466, 20 * i + 569, 477);
    }
    draw::text(30, 14, 15, "CAUTION: ");
    draw::text(30, 63, 15, "WARNING:");
    select_font_size(3);
    vga_set_color(6);
    set_text_origin(184, 476);
    draw_text(advice);
    mouse_cursor(1);

    // Flushed so that a key pressed earlier does not end the warning at once.
    flush_keyboard();
    int colour = 14, ticks = 0;
    DosTime t;
    dos_get_time(&t);
    int last = t.hundredths;
    anykey_label(colour);
    while (!kbd_hit()) {
        if (overlays.clock_shown) update_pc_clock(1);
        dos_get_time(&t);
        // The loop polls the clock and counts changes in the hundredths reading. Every sixth
        // change swaps the label between colours 14 and 1, which makes it blink.
        if (t.hundredths == last) continue;
        last = t.hundredths;
        if (++ticks < 6) continue;
        ticks = 0;
        colour = colour == 14 ? 1 : 14;
        anykey_label(colour);
    }
    wait_keys_released();
    show_prompt_line(PROMPT_CLEAR);
}

int print_file(const char* name) {
    if (printer_status() != PRINTER_READY) {
        printer_caution();
        return PRINT_NOT_READY;
    }
    // A null name is treated as a missing file.
    std::FILE* f = name ? fopen_plain(name, "rb") : nullptr;
    if (!f) {
        speaker_beep();
        return PRINT_NO_FILE;
    }
    redraw_city_window(1);
    mouse_cursor(0);
    vga_set_color(0);
    vga_move_to(288, 463);
    vga_line_to(625, 463);
    busy_tint(1);
    show_prompt_line(PROMPT_CLEAR);
    mouse_cursor(0);
    draw::text(30, 1, 2, "*** STANDBY - Please wait for prompt ***                     ");
    mouse_cursor(1);

    send_file(f);
    std::fclose(f);
    // Byte 12 is a formfeed; otherwise two line feeds (byte 10).
    if (formfeed_after_print) {
        printer_write(12);
    } else {
        printer_write(10);
        printer_write(10);
    }
    bool printed = printer_end_job();

    // Keys pressed during printing are discarded so they do not answer the prompt.
    flush_keyboard();
    redraw_city_window(0);
    busy_tint(0);
    if (!printed) {
        printer_warning(JOB_FAILED);
        return PRINT_NOT_READY;
    }
    show_prompt_line(PROMPT_CLEAR);
    mouse_cursor(0);
    draw::text(30, 5, 13, "<AnyKey> to resume.");
    mouse_cursor(1);
    return wait_for_key(0);
}

void toggle_formfeed() {
    formfeed_after_print = !formfeed_after_print;
    show_prompt_line(PROMPT_CLEAR);
    mouse_cursor(0);
    draw::text(30, 24, 2, "Automatic formfeed: ");
    if (formfeed_after_print) draw::text(30, 44, 6, "ON");
    else draw::text(30, 44, 1, "OFF");
    mouse_cursor(1);
    wait_keys_released();
    // The ON/OFF message stays briefly after the keys are released, then its area is cleared and
    // the strip is drawn again.
    delay_ticks(6);
    mouse_cursor(0);
    draw::fill(0, 190, 464, 390, 479);
    show_prompt_line(PROMPT_STRIP);
    mouse_cursor(1);
}
