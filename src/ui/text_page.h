// Off-screen 80x25 text pages and the routines that write them.
#pragma once
#include <cstdint>

struct TextPage {
    uint8_t* cells;   // 4000 bytes: character, attribute; null when not allocated
    int col, row;     // write position, 1-based
    int attribute;
};

// Allocates and fills with blanks in fg on bg (fg 16-31: fg - 16 blinking);
// makes the page current.
// Returns 0, or -1 when the page could not be allocated.
int text_page_create(TextPage* page, int fg, int bg);
void text_page_select(TextPage* page);
TextPage* text_page_current();
void text_page_capture(TextPage* page);          // visible screen -> page
void text_page_show(const TextPage* page);       // page -> visible screen
void text_page_show_column(const TextPage* page, int col);
void text_page_show_rect(const TextPage* page, int c1, int r1, int c2, int r2);
int text_page_position(int col, int row);        // -1 outside 1..80 x 1..25
void text_page_colour(int fg, int bg);
void text_page_write(const char* s);
void text_page_repeat(int ch, int n);
void text_page_put_char(TextPage* page, int col, int row, int ch);
// Style 0 blanks, 1 single, 2 double; -1 unless 0<c1<c2<=80 and 0<r1<r2<=25.
int text_page_frame(TextPage* page, int c1, int r1, int c2, int r2, int style, int colour);
// Sets the attributes of a rectangle of the visible screen.
void text_attribute_fill(int c1, int r1, int c2, int r2, int fg, int bg);
// Border (overscan) colour; -1 reads the background of the top-left cell.
int text_border_colour(int c);
void text_cursor(int on);   // on: scan lines 6-7; off: hidden
