/*
 * Turns key names and single characters into the make codes and buffer bytes a US PC keyboard
 * would produce. make_code_of_char finds a character by its position in two layout strings.
 * key_by_name uses it for single characters and Alt-/Ctrl- letters, and otherwise looks the name
 * up in a table or among a few fixed modifier names. Every result starts from a KeySpec reset to
 * its "no byte" defaults.
 */
#include "frame/platform/key_names.h"

#include <cctype>
#include <cstring>
#include <initializer_list>

#include "frame/platform/dos.h"

namespace {
// Four keyboard rows separated by nul bytes; a character's column within its row is added to that
// row's first make code from row_start.
const char* const unshifted_rows = "1234567890-=\0qwertyuiop[]\0asdfghjkl;'`\0\\zxcvbnm,./";
// The same rows as typed with Shift, so a shifted character gets its key's make code: 'Q' and 'q'
// both give 0x10.
const char* const shifted_rows = "!@#$%^&*()_+\0QWERTYUIOP{}\0ASDFGHJKL:\"~\0|ZXCVBNM<>?";
const int row_start[] = {0x02, 0x10, 0x1E, 0x2B};

struct Named {
    const char* name;
    int make, ascii, extended;
};

const Named named_keys[] = {
    {"Enter", 0x1C, 13, -1}, {"Esc", 0x01, 27, -1},    {"Space", 0x39, 32, -1},
    {"Backspace", 0x0E, 8, -1}, {"Tab", 0x0F, 9, -1},    {"F1", 0x3B, -1, 0x3B},
    {"F2", 0x3C, -1, 0x3C},   {"F3", 0x3D, -1, 0x3D},    {"F4", 0x3E, -1, 0x3E},
    {"F5", 0x3F, -1, 0x3F},   {"F6", 0x40, -1, 0x40},    {"F7", 0x41, -1, 0x41},
    {"F8", 0x42, -1, 0x42},   {"F9", 0x43, -1, 0x43},    {"F10", 0x44, -1, 0x44},
    {"F11", 0x57, -1, 0x85},  {"F12", 0x58, -1, 0x86},   {"Up", 0x48, -1, 0x48},
    {"Down", 0x50, -1, 0x50}, {"Left", 0x4B, -1, 0x4B},  {"Right", 0x4D, -1, 0x4D},
    {"Home", 0x47, -1, 0x47}, {"End", 0x4F, -1, 0x4F},   {"PgUp", 0x49, -1, 0x49},
    {"PgDn", 0x51, -1, 0x51}, {"Ins", 0x52, -1, 0x52},   {"Del", 0x53, -1, 0x53},
};
}  // namespace

// Space is not in the rows, so it is handled first. The scan reads the 50 row bytes plus the final
// terminator, and each nul moves to the next row. Example: 'w' is column 1 of row 1, giving 0x10 +
// 1 = 0x11. A nul argument never matches, because nul bytes only change rows, so it yields 0.
int make_code_of_char(int c) {
    if (c == ' ') return 0x39;
    for (const char* rows : {unshifted_rows, shifted_rows}) {
        int row = 0, col = 0;
        for (int i = 0; i < 51; i++) {
            if (rows[i] == 0) {
                row++;
                col = 0;
                continue;
            }
            if (rows[i] == c) return row_start[row] + col;
            col++;
        }
    }
    return 0;
}

// Defaults: no make code, no buffer byte (-1), no extended code (-1), no modifier, no toggle.
bool key_by_name(const char* name, KeySpec* out) {
    *out = KeySpec{0, -1, -1, 0, false, false};
    if (!name || !*name) return false;
    // For a single character, the byte itself goes in the buffer, uppercase included, and the call
    // fails when no row holds it.
    if (name[1] == 0) {
        int c = (unsigned char)name[0];
        out->make = make_code_of_char(c);
        out->ascii = c;
        return out->make != 0;   // a character no key of the US layout types
    }
    // Names are compared exactly and case-sensitively, and the table is checked before the
    // modifier names.
    for (const Named& k : named_keys) {
        if (std::strcmp(name, k.name) == 0) {
            out->make = k.make;
            out->ascii = k.ascii;
            out->extended = k.extended;
            return true;
        }
    }
    if (!std::strcmp(name, "Shift")) {
        out->make = 0x2A;
        out->modifier = SHIFT_LEFT;
        return true;
    }
    if (!std::strcmp(name, "RShift")) {
        out->make = 0x36;
        out->modifier = SHIFT_RIGHT;
        return true;
    }
    if (!std::strcmp(name, "Ctrl")) {
        out->make = 0x1D;
        out->modifier = SHIFT_CTRL;
        return true;
    }
    if (!std::strcmp(name, "Alt")) {
        out->make = 0x38;
        out->modifier = SHIFT_ALT;
        return true;
    }
    if (!std::strcmp(name, "NumLock")) {
        out->make = 0x45;
        out->toggle = true;
        return true;
    }
    // Exactly one letter must follow the prefix: a length of 5 for Alt-x, 6 for Ctrl-x. Example:
    // Ctrl-C gives the make code of 'c', buffer byte 3 and ctrl_c set.
    if ((!std::strncmp(name, "Alt-", 4) || !std::strncmp(name, "Ctrl-", 5)) && std::isalpha((unsigned char)name[std::strlen(name) - 1]) &&
        std::strlen(name) == (name[0] == 'A' ? 5u : 6u)) {
        int letter = std::tolower((unsigned char)name[std::strlen(name) - 1]);
        out->make = make_code_of_char(letter);
        if (name[0] == 'A') {
            out->extended = out->make;   // Alt-letter: 0 and the letter's scan code
        } else {
            out->ascii = letter - 'a' + 1;
            out->ctrl_c = letter == 'c';
        }
        return true;
    }
    return false;
}
