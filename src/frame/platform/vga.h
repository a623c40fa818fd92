// VGA-style screen: 640x480 16-colour graphics, 80x25 colour text mode,
// a 16-entry palette of 0x00BBGGRR values with 6-bit components.
#pragma once
#include <cstdint>

enum {
    VGA_MODE_DEFAULT = -1,   // the mode at start (text)
    VGA_MODE_TEXT = 3,       // 80x25 colour text
    VGA_MODE_EGA320 = 13,    // 320x200x16; only used as a forced reset
    VGA_MODE_VGA640 = 18,    // 640x480x16
};

enum { VGA_BORDER = 2, VGA_FILL = 3 };  // rectangle / ellipse forms

constexpr int VGA_WIDTH = 640;
constexpr int VGA_HEIGHT = 480;
constexpr int TEXT_COLS = 80;
constexpr int TEXT_ROWS = 25;
constexpr int GRAPHICS_TEXT_ROWS = 30;

struct VideoConfig {
    int mode;            // current mode number
    int text_columns;    // 80
    int text_rows;       // 25 in text mode, 30 in graphics
    int bits_per_pixel;  // 0 in text mode, 4 in 640x480
};

// Packs 6-bit components into a palette value.
constexpr int32_t vga_rgb(int r, int g, int b) {
    return (int32_t)((b & 63) << 16 | (g & 63) << 8 | (r & 63));
}

// Modes. Returns 0 when the mode cannot be set, else the number of text rows.
int vga_set_mode(int mode);
void vga_get_config(VideoConfig* cfg);
int vga_current_mode();
bool vga_is_graphics();

// Palette. Returns the entry's previous value; colour -1 only queries it.
int32_t vga_remap_palette(int entry, int32_t colour);
const int32_t* vga_palette();  // the 16 current values
const int32_t* vga_standard_palette();  // the 16 values every mode starts with

// Drawing state.
void vga_set_color(int c);
int vga_get_color();
void vga_set_line_style(uint16_t mask);
uint16_t vga_get_line_style();

// Primitives. All coordinates are screen pixels; corners are inclusive.
void vga_move_to(int x, int y);
void vga_line_to(int x, int y);   // includes both ends; moves the pen
void vga_get_pen(int* x, int* y);
void vga_rectangle(int form, int x1, int y1, int x2, int y2);
void vga_ellipse(int form, int x1, int y1, int x2, int y2);
// Elliptic arc inside the box, counter-clockwise from the ray through
// (sx, sy) to the ray through (ex, ey).
void vga_arc(int x1, int y1, int x2, int y2, int sx, int sy, int ex, int ey);
// Fills with the current colour from (x, y) up to the boundary colour.
void vga_flood_fill(int x, int y, int boundary);
void vga_set_pixel(int x, int y);
int vga_get_pixel(int x, int y);  // -1 off screen
void vga_clear_screen();

// Images: get saves a rectangle, put restores it at its top-left corner.
long vga_image_size(int x1, int y1, int x2, int y2);
void vga_get_image(int x1, int y1, int x2, int y2, uint8_t* buffer);
void vga_put_image(int x, int y, const uint8_t* buffer);

// Text cells: 1-based row and column; 8x16 cells (80x30) in graphics mode,
// the 80x25 text screen in text mode. Colours 16-31 blink in text mode.
void vga_set_text_position(int row, int col);
void vga_get_text_position(int* row, int* col);
void vga_set_text_color(int c);
int vga_get_text_color();
void vga_set_background(int c);
int vga_get_background();
void vga_out_text(const char* s);

// Text mode memory: 80x25 cells of (character, attribute).
uint8_t* vga_text_memory();
void vga_set_border(int c);
int vga_get_border();
// Text cursor: position (1-based) and shape (scan lines; hidden bit 0x20 in start).
void vga_set_cursor_pos(int row, int col);
void vga_get_cursor_pos(int* row, int* col);
void vga_set_cursor_shape(int start, int end);
int vga_get_cursor_shape();  // start << 8 | end

// Raw access for hosts and tests.
const uint8_t* vga_pixels();  // 640*480 palette indexes
uint8_t* vga_pixels_mut();
// In graphics mode: the character last written by vga_out_text at the cell,
// or -1 when none was written or the cell has been painted over since.
int vga_cell_char(int row, int col);
// Increments whenever anything visible changes.
uint32_t vga_change_count();
// Between these calls the hosts do not show the screen, so a field that is
// cleared and written again never appears half drawn. They nest.
void vga_begin_update();
void vga_end_update();
bool vga_update_open();
// The glyph rows (16 bytes) of a code-page-437 character.
const uint8_t* vga_glyph(int code);
