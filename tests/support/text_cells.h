// The characters of the 8x16 text cells written at a row from a column; a
// cell never written reads '?'.
#pragma once
#include <string>

#include "frame/platform/vga.h"

inline std::string cells(int row, int col, int n) {
    std::string s;
    for (int i = 0; i < n; i++) {
        int c = vga_cell_char(row, col + i);
        s += c < 0 ? '?' : (char)c;
    }
    return s;
}
