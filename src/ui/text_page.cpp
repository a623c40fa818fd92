/*
 * Keeps off-screen copies of the 80x25 text screen, two bytes per cell (character, then
 * attribute), and copies them into the visible VGA text memory whole, by column or by rectangle,
 * or copies the screen back into a page. text_page_create allocates a page and makes it current.
 * Positioning, colour, write and repeat act only on the current page through its write position
 * and attribute, while put_char and frame take a page argument. Each routine that reads or writes
 * visible memory ends with host_poll.
 */
#include "ui/text_page.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "frame/platform/host.h"
#include "frame/platform/vga.h"

namespace {
// Stays null until a page is created or selected. While it is null, the routines that write the
// current page do nothing.
TextPage* current = nullptr;

// Turns 1-based column and row into the offset of the cell's character byte. Column 1, row 1 gives
// 0, and column 80, row 25 gives (24*80 + 79) * 2 = 3998, the last cell.
uint8_t* cell(uint8_t* cells, int col, int row) { return cells + ((row - 1) * TEXT_COLS + col - 1) * 2; }

// Text colours 16-31 are colours 0-15 blinking: the attribute's top bit.
int attribute_of(int fg, int bg) { return ((fg & 15) | bg << 4 | (fg & 16 ? 0x80 : 0)) & 0xFF; }
}  // namespace

int text_page_create(TextPage* page, int fg, int bg) {
    // Uses nothrow new, so a failed allocation returns -1 with cells null instead of throwing.
    page->cells = new (std::nothrow) uint8_t[TEXT_COLS * TEXT_ROWS * 2];
    if (!page->cells) return -1;
    page->attribute = attribute_of(fg, bg);
    for (int i = 0; i < TEXT_COLS * TEXT_ROWS; i++) {
        page->cells[2 * i] = ' ';
        page->cells[2 * i + 1] = (uint8_t)page->attribute;
    }
    page->col = page->row = 1;
    current = page;
    return 0;
}

void text_page_select(TextPage* page) { current = page; }
TextPage* text_page_current() { return current; }

void text_page_capture(TextPage* page) {
    // A null or unallocated page is skipped, but the host is still polled.
    if (page && page->cells) std::memcpy(page->cells, vga_text_memory(), TEXT_COLS * TEXT_ROWS * 2);
    host_poll();
}

void text_page_show(const TextPage* page) {
    if (page && page->cells) std::memcpy(vga_text_memory(), page->cells, TEXT_COLS * TEXT_ROWS * 2);
    host_poll();
}

void text_page_show_column(const TextPage* page, int col) {
    if (!page || !page->cells || col < 1 || col > TEXT_COLS) return;
    uint8_t* mem = vga_text_memory();
    for (int row = 1; row <= TEXT_ROWS; row++) std::memcpy(cell(mem, col, row), cell(page->cells, col, row), 2);
    host_poll();
}

void text_page_show_rect(const TextPage* page, int c1, int r1, int c2, int r2) {
    if (!page || !page->cells) return;
    uint8_t* mem = vga_text_memory();
    // Each cell is clipped on its own, so a rectangle partly off the screen copies only its
    // visible part. Reversed bounds copy nothing.
    for (int row = r1; row <= r2; row++)
        for (int col = c1; col <= c2; col++)
            if (row >= 1 && row <= TEXT_ROWS && col >= 1 && col <= TEXT_COLS)
                std::memcpy(cell(mem, col, row), cell(page->cells, col, row), 2);
    host_poll();
}

// Out-of-range positions, or no current page, return -1 and leave the position as it was.
int text_page_position(int col, int row) {
    if (col < 1 || col > TEXT_COLS || row < 1 || row > TEXT_ROWS || !current) return -1;
    current->col = col;
    current->row = row;
    return 0;
}

void text_page_colour(int fg, int bg) {
    if (current) current->attribute = attribute_of(fg, bg);
}

// Writes one cell at the current position and moves right. Past column 80 it wraps to column 1 of
// the next row. Past row 25 the character is dropped, and the row then stays at 26, so every later
// put is dropped too until the position is set again.
static void put(int ch) {
    if (!current || !current->cells) return;
    if (current->row < 1 || current->row > TEXT_ROWS) return;
    if (current->col > TEXT_COLS) {
        current->col = 1;
        if (++current->row > TEXT_ROWS) return;
    }
    uint8_t* c = cell(current->cells, current->col, current->row);
    c[0] = (uint8_t)ch;
    c[1] = (uint8_t)current->attribute;
    current->col++;
}

void text_page_write(const char* s) {
    for (; *s; s++) put((uint8_t)*s);
}

void text_page_repeat(int ch, int n) {
    for (int i = 0; i < n; i++) put(ch);
}

void text_page_put_char(TextPage* page, int col, int row, int ch) {
    if (!page || !page->cells || col < 1 || col > TEXT_COLS || row < 1 || row > TEXT_ROWS) return;
    // Only the character byte changes; the cell keeps its attribute.
    cell(page->cells, col, row)[0] = (uint8_t)ch;
}

int text_page_frame(TextPage* page, int c1, int r1, int c2, int r2, int style, int colour) {
    if (!(0 < c1 && c1 < c2 && c2 <= TEXT_COLS && 0 < r1 && r1 < r2 && r2 <= TEXT_ROWS)) return -1;
    if (!page || !page->cells) return -1;
    static const uint8_t shapes[3][6] = {
        {' ', ' ', ' ', ' ', ' ', ' '},
        {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3},
        {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA},
    };
    // Styles outside 0..2 fall back to blanks. In each shape row, entries 0-3 are the corners
    // (top-left, top-right, bottom-left, bottom-right), 4 is the horizontal edge and 5 is the
    // vertical edge.
    if (style < 0 || style > 2) style = 0;
    const uint8_t* sh = shapes[style];
    auto set = [&](int col, int row, uint8_t ch) {
        uint8_t* c = cell(page->cells, col, row);
        c[0] = ch;
        // Keeps the cell's top nibble (background and blink) and replaces only the foreground with
        // colour.
        c[1] = (uint8_t)((c[1] & 0xF0) | (colour & 0x0F));
    };
    for (int col = c1 + 1; col < c2; col++) {
        set(col, r1, sh[4]);
        set(col, r2, sh[4]);
    }
    for (int row = r1 + 1; row < r2; row++) {
        set(c1, row, sh[5]);
        set(c2, row, sh[5]);
    }
    set(c1, r1, sh[0]);
    set(c2, r1, sh[1]);
    set(c1, r2, sh[2]);
    set(c2, r2, sh[3]);
    return 0;
}

void text_attribute_fill(int c1, int r1, int c2, int r2, int fg, int bg) {
    uint8_t* mem = vga_text_memory();
    for (int row = r1; row <= r2; row++)
        for (int col = c1; col <= c2; col++)
            if (row >= 1 && row <= TEXT_ROWS && col >= 1 && col <= TEXT_COLS)
                cell(mem, col, row)[1] = (uint8_t)(attribute_of(fg, bg));
    host_poll();
}

int text_border_colour(int c) {
    // With -1 the visible screen is not changed. The value is the high nibble of the first
    // attribute byte, the top-left cell's background.
    if (c == -1) return vga_text_memory()[1] >> 4;
    vga_set_border(c);
    return c;
}

void text_cursor(int on) {
    // The off shape is the same 6-7 lines with 0x20 added to the start value, which the header
    // describes as hidden.
    if (on) vga_set_cursor_shape(6, 7);
    else vga_set_cursor_shape(0x20 | 6, 7);
}
