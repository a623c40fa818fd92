// PC keys by name, as scripts and the window host give them.
#pragma once

struct KeySpec {
    int make;       // make code
    int ascii;      // byte put in the buffer, or -1
    int extended;   // extended code after a 0 byte, or -1
    int modifier;   // shift-state bit for Shift, Ctrl, Alt; 0 otherwise
    bool toggle;    // NumLock
    bool ctrl_c;
};

// Key names: one printable character; Enter, Esc, Space, Backspace, Tab,
// F1..F12, Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del, Alt-<letter>,
// Ctrl-<letter>, Shift, RShift, Ctrl, Alt, NumLock. Returns false for unknown names.
bool key_by_name(const char* name, KeySpec* out);
// Make code of a printable character on a US keyboard (0 when none).
int make_code_of_char(int c);
