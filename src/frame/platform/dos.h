// DOS/BIOS-style device services: mouse driver, keyboard, clock, printer,
// speaker, video BIOS, the Ctrl-C hook and program exit.
#pragma once
#include <cstdint>

// ---- Mouse driver (interrupt 33h style) ----
// Generic call: regs = {AX, BX, CX, DX}, in and out. Functions 0, 1, 2, 3, 4,
// 6, 7, 8 and 0Fh are served.
void mouse_driver(int regs[4]);
int mouse_reset();                         // -1 (FFFFh) when a driver answers, else 0
void mouse_show();                         // function 1
void mouse_hide();                         // function 2
int mouse_state(int* x, int* y);           // function 3: buttons, bit 0 left, bit 1 right
// Function 3 for the position alone: a press that came and went since the
// buttons were last read is kept for the next read of the buttons.
void mouse_position(int* x, int* y);
void mouse_set_position(int x, int y);     // function 4
int mouse_button_release(int button);      // function 6: buttons still down
void mouse_set_hrange(int min_x, int max_x);
void mouse_set_vrange(int min_y, int max_y);
void mouse_set_mickeys(int horizontal, int vertical);  // per 8 pixels
int mouse_cursor_counter();                // the show/hide counter (0 = shown)
bool mouse_driver_present();

// ---- Keyboard ----
int kbd_hit();            // DOS 0Bh: nonzero when a key is waiting
int kbd_read();           // DOS 08h: next byte, waiting for one; 0 precedes an extended scan code
void kbd_flush();         // DOS 0Ch AL=06h DL=FFh
int kbd_shift_state();    // BIOS 16h/02h
int kbd_port60();         // last scan code; above 128 after a release
bool kbd_any_held();

enum {
    SHIFT_RIGHT = 0x01, SHIFT_LEFT = 0x02, SHIFT_CTRL = 0x04, SHIFT_ALT = 0x08,
    SHIFT_NUMLOCK = 0x20, SHIFT_CAPSLOCK = 0x40,
};

// Keys that read as one byte.
enum { KEY_BACKSPACE = 8, KEY_TAB = 9, KEY_ENTER = 13, KEY_ESC = 27 };

// Extended scan codes (the byte after a 0).
enum {
    SCAN_ALT_X = 0x2D, SCAN_F1 = 0x3B, SCAN_F2, SCAN_F3, SCAN_F4, SCAN_F5, SCAN_F6,
    SCAN_F7, SCAN_F8, SCAN_F9, SCAN_F10 = 0x44, SCAN_HOME = 0x47, SCAN_UP = 0x48,
    SCAN_PGUP = 0x49, SCAN_LEFT = 0x4B, SCAN_RIGHT = 0x4D, SCAN_END = 0x4F,
    SCAN_DOWN = 0x50, SCAN_PGDN = 0x51, SCAN_INS = 0x52, SCAN_DEL = 0x53,
    SCAN_F11 = 0x85, SCAN_F12 = 0x86,
};

// ---- Clock ----
struct DosTime { int hour, minute, second, hundredths; };
struct DosDate { int year, month, day, day_of_week; };
void dos_get_time(DosTime* t);    // DOS 2Ch; hundredths change once per tick
// The same time, read for a clock that shows hours and minutes: a host that
// lets the computer rest need not wake the program for it before the minute
// changes.
void dos_get_time_minutes(DosTime* t);
void dos_get_date(DosDate* d);
long bios_ticks(int* midnight);   // ticks since midnight (18.2065 per second)
constexpr double TICK_SECONDS = 65536.0 / 1193182.0;
// Microseconds on the host's steady clock, for timing finer than a tick;
// never goes back.
long long clock_us();
// Microseconds the program has been stopped so far (the <Pause> key, a frozen
// or suspended process): time that passed without it running.
long long program_stopped_us();

// ---- Printer ----
int printer_status();             // 90h when ready
void printer_write(uint8_t c);    // DOS 05h
// Hands the bytes written so far to the printer; false when the job failed
// (not delivered in full, or the printer command reported an error).
bool printer_end_job();

// ---- Speaker ----
void speaker_tone(int hz, int ms);                    // a square-wave tone
void speaker_sweep(int hz_from, int hz_to, int ms);   // a gliding tone
void speaker_click();
void speaker_beep();

// ---- Video BIOS ----
int bios_display_combination();   // 1Ah: VGA present
int bios_video_mode(int* page);   // 0Fh: mode and active page
void bios_select_page(int page);  // 05h

// ---- Ctrl-C and exit ----
// The handler runs at the next call into the layer after Ctrl-C, SIGINT or
// a window close; it never runs inside a signal handler.
void dos_set_ctrl_c_handler(void (*handler)());
[[noreturn]] void dos_exit(int status);
// Text the program prints in text mode also reaches standard output.
void dos_print(const char* s);
// Standard output only (text the program also writes on its own screen).
void dos_echo(const char* s);

// ---- Files ----
bool dos_file_exists(const char* name);
