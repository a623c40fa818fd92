// The keyboard: BIOS type-ahead buffer, shift state, the controller's last
// scan code.
#include <cstring>

#include "frame/platform/devices.h"
#include "frame/platform/dos.h"
#include "frame/platform/host.h"

namespace {

// The type-ahead buffer is a ring of 32 bytes: head is the next byte to read and count is how many
// bytes follow it.
struct Keyboard {
    uint8_t buffer[32];   // bytes, as DOS hands them out
    int head = 0, count = 0;
    int shift = 0;
    int last_scan = 0x9C;   // the Enter that started the program, released
    // The pressed state of each make code, with the release bit masked off.
    bool held[128];
};

Keyboard kbd;

// A full ring drops the byte.
void push_byte(uint8_t b) {
    if (kbd.count >= (int)sizeof kbd.buffer) return;
    kbd.buffer[(kbd.head + kbd.count) % sizeof kbd.buffer] = b;
    kbd.count++;
}

}  // namespace

void kbd_power_on() {
    kbd = Keyboard{};
    std::memset(kbd.held, 0, sizeof kbd.held);
}

void kbd_host_key(int make_code, bool down, int ascii, int extended) {
    // Masking to 7 bits keeps the index inside held; the release bit is added back only in
    // last_scan.
    make_code &= 0x7F;
    if (down) {
        kbd.last_scan = make_code;
        kbd.held[make_code] = true;
        // a full buffer drops the key, as the BIOS does (two bytes for extended keys)
        if (ascii > 0) {
            // A positive ascii puts one byte in the buffer. Otherwise an extended code needs two
            // free slots, so the pair goes in whole or not at all: F1 from key_by_name gives 0,
            // then 0x3B.
            push_byte((uint8_t)ascii);
        } else if (extended >= 0 && kbd.count + 2 <= (int)sizeof kbd.buffer) {
            push_byte(0);
            push_byte((uint8_t)extended);
        }
    } else {
        kbd.last_scan = make_code | 0x80;
        kbd.held[make_code] = false;
    }
}

void kbd_host_modifier(int shift_bit, bool down) {
    // A bit not in this table still changes the shift state but sends no key event.
    static const int make_codes[][2] = {{SHIFT_RIGHT, 0x36}, {SHIFT_LEFT, 0x2A}, {SHIFT_CTRL, 0x1D}, {SHIFT_ALT, 0x38}};
    int make = 0;
    for (auto& m : make_codes)
        if (m[0] == shift_bit) make = m[1];
    if (down) kbd.shift |= shift_bit;
    else kbd.shift &= ~shift_bit;
    if (make) kbd_host_key(make, down, -1, -1);
}

void kbd_host_toggle(int shift_bit) {
    // Flips the bit and sends a press and then a release, so the key is never left held; any bit
    // other than NumLock uses make code 0x3A.
    kbd.shift ^= shift_bit;
    int make = shift_bit == SHIFT_NUMLOCK ? 0x45 : 0x3A;
    kbd_host_key(make, true, -1, -1);
    kbd_host_key(make, false, -1, -1);
}

int kbd_hit() {
    host_idle();
    return kbd.count > 0 ? 0xFF : 0;
}

// Blocks, idling the host, until a byte arrives.
int kbd_read() {
    while (kbd.count == 0) host_idle();
    uint8_t b = kbd.buffer[kbd.head];
    kbd.head = (kbd.head + 1) % sizeof kbd.buffer;
    kbd.count--;
    return b;
}

void kbd_flush() {
    host_poll();
    kbd.count = 0;
}

int kbd_shift_state() {
    host_idle();
    return kbd.shift;
}

int kbd_port60() {
    host_idle();
    return kbd.last_scan;
}

bool kbd_any_held() {
    for (bool h : kbd.held)
        if (h) return true;
    return false;
}
