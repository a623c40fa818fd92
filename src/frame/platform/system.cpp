// Video BIOS services, Ctrl-C, program exit and console output.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frame/platform/devices.h"
#include "frame/platform/dos.h"
#include "frame/platform/files.h"
#include "frame/platform/host.h"
#include "frame/platform/host_internal.h"
#include "frame/platform/vga.h"

extern const uint16_t cp437_unicode[256];

namespace {
// Set by the signal handler and by ctrl_c_request, and cleared only by ctrl_c_dispatch. A handler
// may write a volatile sig_atomic_t, which is why on_sigint does nothing more than set it.
volatile std::sig_atomic_t ctrl_c_pending = 0;
// The program's Ctrl-C handler, and whether it runs now.
struct CtrlC {
    void (*handler)() = nullptr;
    // Keeps ctrl_c_dispatch from running the handler again from inside itself. A Ctrl-C that
    // arrives meanwhile stays pending until the first dispatch after the handler returns.
    bool in_handler = false;
};

// The video page chosen, and whether standard output does not end with a
// newline.
struct Console {
    int active_page = 0;
    // dos_echo sets this from the last byte it wrote, so that dos_exit can end an unfinished
    // terminal line before the program leaves.
    bool echoed_line_open = false;
};

CtrlC ctrl_c;
Console console;

void on_sigint(int) {
    ctrl_c_pending = 1;
    // The handler installs itself again, because signal() may reset the disposition to default on
    // delivery, and then a second Ctrl-C would end the process.
    std::signal(SIGINT, on_sigint);
}
}  // namespace

int bios_display_combination() { return 0x1A; }

int bios_video_mode(int* page) {
    // page may be null. Every graphics mode, 320x200 included, reports the same value.
    if (page) *page = console.active_page;
    return vga_current_mode() == VGA_MODE_TEXT ? 3 : 0x12;
}

// The page is only recorded, for bios_video_mode to hand back. Nothing here draws on another page.
void bios_select_page(int page) { console.active_page = page; }

void ctrl_c_request() { ctrl_c_pending = 1; }

void dos_set_ctrl_c_handler(void (*handler)()) {
    ctrl_c.handler = handler;
    std::signal(SIGINT, on_sigint);
}

void ctrl_c_dispatch() {
    if (!ctrl_c_pending || ctrl_c.in_handler) return;
    // The flag is cleared before the handler runs, so a Ctrl-C that comes during the handler is
    // kept for later rather than lost.
    ctrl_c_pending = 0;
    // With no handler set, a Ctrl-C ends the program with status 0 through dos_exit.
    if (!ctrl_c.handler) dos_exit(0);
    ctrl_c.in_handler = true;
    ctrl_c.handler();
    ctrl_c.in_handler = false;
}

void dos_exit(int status) {
    printer_end_job();
    if (console.echoed_line_open) std::fputc('\n', stdout);
    std::fflush(stdout);
    host_shutdown(status);   // may replace the status (failed expectations)
    std::exit(status);
}

bool dos_file_exists(const char* name) {
    FILE* f = fopen_plain(name, "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

uint16_t cp437_to_unicode(uint8_t c) { return cp437_unicode[c]; }

int unicode_to_cp437(uint32_t u) {
    // Printable ASCII maps to itself. Any other code point is searched for in the table, skipping
    // bytes 0x20 and 0; the first matching byte wins, and the result is -1 when none matches.
    if (u >= 0x20 && u < 0x7F) return (int)u;
    for (int c = 0; c < 256; c++)
        if (cp437_unicode[c] == u && c != 0x20 && c != 0) return c;
    return -1;
}

void cp437_to_utf8(const char* s, char* out, int out_size) {
    int n = 0;
    // The test n + 4 < out_size keeps room for a three-byte sequence plus the terminator. With
    // out_size 8, n is at most 3 when a character starts, so the terminator lands at index 6 at
    // most; input that does not fit is dropped.
    for (; *s && n + 4 < out_size; s++) {
        uint8_t c = (uint8_t)*s;
        // Bytes 0x20 to 0x7F, plus newline, tab, carriage return and bell, pass through unchanged.
        // Every other control byte and the whole high half go through the code-page table.
        uint32_t u = (c < 0x80 && c >= 0x20) || c == '\n' || c == '\t' || c == '\r' || c == '\a' ? c : cp437_unicode[c];
        // Table entries are 16-bit, so three UTF-8 bytes always suffice.
        if (u < 0x80) {
            out[n++] = (char)u;
        } else if (u < 0x800) {
            out[n++] = (char)(0xC0 | u >> 6);
            out[n++] = (char)(0x80 | (u & 63));
        } else {
            out[n++] = (char)(0xE0 | u >> 12);
            out[n++] = (char)(0x80 | (u >> 6 & 63));
            out[n++] = (char)(0x80 | (u & 63));
        }
    }
    out[n] = 0;
}

// Console output: the text screen at the cursor (TTY style) and the terminal.
void dos_print(const char* s) {
    // The terminal gets the text even in graphics mode, where the text screen is not written.
    dos_echo(s);
    if (vga_is_graphics()) return;
    uint8_t* mem = vga_text_memory();
    int row, col;
    vga_get_cursor_pos(&row, &col);
    // Moves rows 2 to 25 up one row and blanks the last row with attribute 7.
    auto scroll = [&] {
        std::memmove(mem, mem + TEXT_COLS * 2, TEXT_COLS * 2 * (TEXT_ROWS - 1));
        for (int c = 0; c < TEXT_COLS; c++) {
            mem[((TEXT_ROWS - 1) * TEXT_COLS + c) * 2] = ' ';
            mem[((TEXT_ROWS - 1) * TEXT_COLS + c) * 2 + 1] = 7;
        }
    };
    for (; *s; s++) {
        uint8_t c = (uint8_t)*s;
        if (c == '\a') {
            speaker_beep();
            continue;
        }
        // A carriage return only rewinds the column. A newline also resets the column, so CR LF
        // and a lone LF both start a fresh line.
        if (c == '\r') {
            col = 1;
            continue;
        }
        if (c == '\n') {
            col = 1;
            row++;
        } else if (c == '\t') {
            // Moves to the next stop in a grid of eight 1-based columns: column 1 goes to 9, and
            // column 9 goes to 17. A tab from column 80 gives 81, which the wrap below turns into
            // the next row.
            col = ((col - 1) / 8 + 1) * 8 + 1;
        } else {
            // Only the character byte is written; the cell keeps the attribute it had.
            mem[((row - 1) * TEXT_COLS + col - 1) * 2] = c;
            col++;
        }
        if (col > TEXT_COLS) {
            col = 1;
            row++;
        }
        if (row > TEXT_ROWS) {
            scroll();
            row = TEXT_ROWS;
        }
    }
    vga_set_cursor_pos(row, col);
    host_poll();
}

void dos_echo(const char* s) {
    if (!host_echo_enabled()) return;
    // The buffer is static, so each call overwrites it, and text longer than its room is cut short
    // by cp437_to_utf8.
    static char buf[8192];
    cp437_to_utf8(s, buf, sizeof buf);
    // the bell is the speaker's, not the terminal's
    for (char* p = buf; *p; p++)
        if (*p == '\a') std::memmove(p, p + 1, std::strlen(p)), p--;
    std::fputs(buf, stdout);
    std::fflush(stdout);
    size_t n = std::strlen(buf);
    // An empty result leaves the flag as it was.
    if (n) console.echoed_line_open = buf[n - 1] != '\n';
}
