// The device side the hosts feed: key and button events, pointer motion,
// Ctrl-C, and what the hosts read back to present the screen.
#pragma once
#include <cstdint>

// A key as the PC keyboard reports it: its make code, and what it puts in
// the type-ahead buffer (ascii > 0, or 0 followed by an extended code; both
// negative for keys that put nothing there).
void kbd_host_key(int make_code, bool down, int ascii, int extended);
void kbd_host_modifier(int shift_bit, bool down);
void kbd_host_toggle(int shift_bit);
void kbd_power_on();

void mouse_host_motion(double mickeys_x, double mickeys_y);
void mouse_host_move_to(int x, int y);   // kept inside the current ranges
void mouse_host_buttons(int buttons);
void mouse_host_set_present(bool present);
// The pointer as the user should see it; false when hidden or no driver.
bool mouse_host_pointer(int* x, int* y);
void mouse_power_on();

void ctrl_c_request();            // safe from a signal handler
void ctrl_c_dispatch();           // runs the program's handler when requested
void printer_power_on();

// Unicode of a code-page-437 byte, and back (-1 when none).
uint16_t cp437_to_unicode(uint8_t c);
int unicode_to_cp437(uint32_t u);
// Appends the UTF-8 form of a code-page-437 string.
void cp437_to_utf8(const char* s, char* out, int out_size);
