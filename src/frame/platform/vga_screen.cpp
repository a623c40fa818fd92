// The VGA-style screen: frame buffer, palette, drawing primitives, text cells
// and the 80x25 text mode memory.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "frame/platform/host.h"
#include "frame/platform/vga.h"
#include "frame/platform/vga_render.h"

extern const uint8_t cp437_font[256][16];

namespace {

// Power-on and every mode change copy these values into the live palette; vga_remap_palette alters
// only that copy.
const int32_t standard_palette[16] = {
    vga_rgb(0, 0, 0),    vga_rgb(0, 0, 42),   vga_rgb(0, 42, 0),   vga_rgb(0, 42, 42),
    vga_rgb(42, 0, 0),   vga_rgb(42, 0, 42),  vga_rgb(42, 21, 0),  vga_rgb(42, 42, 42),
    vga_rgb(21, 21, 21), vga_rgb(21, 21, 63), vga_rgb(21, 63, 21), vga_rgb(21, 63, 63),
    vga_rgb(63, 21, 21), vga_rgb(63, 21, 63), vga_rgb(63, 63, 21), vga_rgb(63, 63, 63),
};

// scr is the single instance of this state. The pixel buffer and the text memory both exist in
// every mode, and each visible change increments changes, which hosts compare to decide whether to
// redraw.
struct Screen {
    int mode = VGA_MODE_TEXT;
    // 640x480 palette indexes, one per byte, row after row.
    uint8_t pixels[VGA_WIDTH * VGA_HEIGHT];
    int32_t palette[16];
    int color = 15;
    // Bit 15 is the first pixel of the pattern. The value 0xFFFF is drawn without testing any
    // bits.
    uint16_t line_style = 0xFFFF;
    // Index of the next pattern bit, 0 to 15. It carries over from one line to the next, and only
    // vga_set_line_style, reset_pen and rectangle borders reset it.
    int style_bit = 0;
    int pen_x = 0, pen_y = 0;
    // 1-based cell where vga_out_text writes next. It is separate from the cursor position below.
    int text_row = 1, text_col = 1;
    int text_color = 7;
    int background = 0;
    // 80x25 pairs of character and attribute, with the character byte first.
    uint8_t text[TEXT_COLS * TEXT_ROWS * 2];
    int border = 0;
    int cursor_row = 1, cursor_col = 1;
    int cursor_start = 6, cursor_end = 7;
    // The character draw_cell last put in each grid cell, or -1. cell_pixels keeps the 128 pixels
    // (8 by 16) it drew there, so that vga_cell_char can compare them with the screen.
    int16_t cell_char[GRAPHICS_TEXT_ROWS][TEXT_COLS];
    uint8_t cell_pixels[GRAPHICS_TEXT_ROWS][TEXT_COLS][128];
    uint32_t changes = 0;
    int updates_open = 0;   // vga_begin_update calls not yet ended
};

Screen scr;

void clear_text_memory() {
    for (int i = 0; i < TEXT_COLS * TEXT_ROWS; i++) {
        scr.text[2 * i] = ' ';
        scr.text[2 * i + 1] = 7;
    }
}

void forget_cells() {
    for (auto& row : scr.cell_char)
        for (auto& c : row) c = -1;
}

// The unsigned cast turns a negative coordinate into a large value, so one comparison clips both
// sides.
inline void plot(int x, int y, int c) {
    if ((unsigned)x < VGA_WIDTH && (unsigned)y < VGA_HEIGHT) scr.pixels[y * VGA_WIDTH + x] = (uint8_t)c;
}

// The ends may come in either order and are clipped to the row. A span lying wholly off the screen
// writes nothing.
inline void span(int x1, int x2, int y, int c) {
    if ((unsigned)y >= VGA_HEIGHT) return;
    if (x1 > x2) std::swap(x1, x2);
    if (x1 < 0) x1 = 0;
    if (x2 >= VGA_WIDTH) x2 = VGA_WIDTH - 1;
    if (x1 > x2) return;
    std::memset(scr.pixels + y * VGA_WIDTH + x1, c, x2 - x1 + 1);
}

// Counts a visible change and gives the host a turn to poll.
void touch() {
    scr.changes++;
    host_poll();
}

// Points of the ellipse outline inside the box, each row and column covered
// so that the outline is connected.
template <class F>
void ellipse_points(int x1, int y1, int x2, int y2, F f) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
    double a = (x2 - x1) / 2.0, b = (y2 - y1) / 2.0;
    // A box one pixel wide or tall has a half axis of 0, which the divisions below cannot use, so
    // the whole box is filled instead. A width difference of 1 gives a = 0.5 and takes the
    // elliptic path.
    if (a < 0.5 || b < 0.5) {
        for (int y = y1; y <= y2; y++)
            for (int x = x1; x <= x2; x++) f(x, y);
        return;
    }
    // Take the box 0..10 by 0..4: the centre is (5, 2), a = 5 and b = 2. Row 2 gives x = 0 and 10,
    // while row 0 gives x = 5 twice. The column pass below fills the steep stretches, where points
    // from rows alone would leave gaps.
    for (int y = y1; y <= y2; y++) {
        double t = (y - cy) / b;
        double e = a * std::sqrt(std::max(0.0, 1.0 - t * t));
        f((int)std::lround(cx - e), y);
        f((int)std::lround(cx + e), y);
    }
    for (int x = x1; x <= x2; x++) {
        double t = (x - cx) / a;
        double e = b * std::sqrt(std::max(0.0, 1.0 - t * t));
        f(x, (int)std::lround(cy - e));
        f(x, (int)std::lround(cy + e));
    }
}

}  // namespace

// The drawing colour, line style, pen and text position a mode starts with.
static void reset_pen() {
    scr.color = 15;
    scr.line_style = 0xFFFF;
    scr.style_bit = 0;
    scr.pen_x = scr.pen_y = 0;
    scr.text_row = scr.text_col = 1;
    scr.background = 0;
}

void vga_power_on() {
    // Drops any updates still open, so hosts show the screen again.
    scr.updates_open = 0;
    scr.mode = VGA_MODE_TEXT;
    std::memset(scr.pixels, 0, sizeof scr.pixels);
    std::memcpy(scr.palette, standard_palette, sizeof scr.palette);
    reset_pen();
    scr.text_color = 7;
    clear_text_memory();
    scr.border = 0;
    scr.cursor_row = scr.cursor_col = 1;
    scr.cursor_start = 6;
    scr.cursor_end = 7;
    forget_cells();
    scr.changes++;
}

namespace {
// the screen is on before the program starts
[[maybe_unused]] const bool powered_on = (vga_power_on(), true);
}  // namespace

int vga_set_mode(int mode) {
    // Polls even when the mode is refused.
    host_poll();
    if (mode == VGA_MODE_DEFAULT) mode = VGA_MODE_TEXT;
    // Any other number returns 0 and leaves the screen exactly as it was.
    if (mode != VGA_MODE_TEXT && mode != VGA_MODE_EGA320 && mode != VGA_MODE_VGA640) return 0;
    scr.mode = mode;
    std::memcpy(scr.palette, standard_palette, sizeof scr.palette);
    std::memset(scr.pixels, 0, sizeof scr.pixels);
    forget_cells();
    reset_pen();
    // Text mode starts grey on black, graphics modes white.
    scr.text_color = mode == VGA_MODE_TEXT ? 7 : 15;
    // Only entering text mode clears the text memory and homes the cursor. A graphics mode leaves
    // both as they were.
    if (mode == VGA_MODE_TEXT) {
        clear_text_memory();
        scr.cursor_row = scr.cursor_col = 1;
    }
    scr.changes++;
    // 320x200 reports 25 rows, although vga_out_text uses 30 rows in every graphics mode.
    return mode == VGA_MODE_TEXT ? TEXT_ROWS : mode == VGA_MODE_VGA640 ? GRAPHICS_TEXT_ROWS : 25;
}

void vga_get_config(VideoConfig* cfg) {
    cfg->mode = scr.mode;
    // Only 320x200 reports 40 columns.
    cfg->text_columns = scr.mode == VGA_MODE_EGA320 ? 40 : TEXT_COLS;
    cfg->text_rows = scr.mode == VGA_MODE_VGA640 ? GRAPHICS_TEXT_ROWS : TEXT_ROWS;
    cfg->bits_per_pixel = scr.mode == VGA_MODE_TEXT ? 0 : 4;
}

int vga_current_mode() { return scr.mode; }
bool vga_is_graphics() { return scr.mode != VGA_MODE_TEXT; }

int32_t vga_remap_palette(int entry, int32_t colour) {
    // An entry outside 0..15 returns -1, with no change and no poll.
    if (entry < 0 || entry > 15) return -1;
    int32_t old = scr.palette[entry];
    if (colour != -1) {
        // Each component keeps its low six bits and the top byte is dropped. A query with -1
        // counts no change.
        scr.palette[entry] = colour & 0x003F3F3F;
        scr.changes++;
    }
    host_poll();
    return old;
}

const int32_t* vga_palette() { return scr.palette; }
const int32_t* vga_standard_palette() { return standard_palette; }

// There are only 16 colours, so higher bits are dropped.
void vga_set_color(int c) { scr.color = c & 15; }
int vga_get_color() { return scr.color; }
void vga_set_line_style(uint16_t mask) {
    scr.line_style = mask;
    // A new pattern starts from its first bit.
    scr.style_bit = 0;
}
uint16_t vga_get_line_style() { return scr.line_style; }

void vga_move_to(int x, int y) {
    scr.pen_x = x;
    scr.pen_y = y;
}

void vga_get_pen(int* x, int* y) {
    *x = scr.pen_x;
    *y = scr.pen_y;
}

static void styled_line(int x0, int y0, int x1, int y1) {
    // Bresenham's line algorithm with a combined error term. Each step moves in x, in y or in
    // both, and the loop ends after plotting the far end, so both ends are drawn.
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    bool solid = scr.line_style == 0xFFFF;
    for (;;) {
        // A mask of 0xF0F0 draws four pixels, then skips four. The bit advances for every pixel,
        // whether it is drawn, clipped or solid.
        if (solid || (scr.line_style >> (15 - scr.style_bit) & 1)) plot(x0, y0, scr.color);
        scr.style_bit = (scr.style_bit + 1) & 15;
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void vga_line_to(int x, int y) {
    // style_bit is not reset here, so a dashed pattern runs on unbroken along a polyline made of
    // line_to calls.
    styled_line(scr.pen_x, scr.pen_y, x, y);
    scr.pen_x = x;
    scr.pen_y = y;
    touch();
}

void vga_rectangle(int form, int x1, int y1, int x2, int y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // Any form other than VGA_FILL draws the border. The fill ignores the line style.
    if (form == VGA_FILL) {
        for (int y = y1; y <= y2; y++) span(x1, x2, y, scr.color);
    } else {
        // The pattern restarts at the top-left corner. Each corner is plotted twice, once by the
        // side ending there and once by the next side, so the pattern advances twice at each
        // corner.
        scr.style_bit = 0;
        styled_line(x1, y1, x2, y1);
        styled_line(x2, y1, x2, y2);
        styled_line(x2, y2, x1, y2);
        styled_line(x1, y2, x1, y1);
    }
    touch();
}

void vga_ellipse(int form, int x1, int y1, int x2, int y2) {
    if (form == VGA_FILL) {
        // the outline's extent on each visible row, then one span per row
        static int left[VGA_HEIGHT], right[VGA_HEIGHT];
        // A row that no outline point reaches keeps left above right and gets no span.
        for (int i = 0; i < VGA_HEIGHT; i++) {
            left[i] = 1 << 30;
            right[i] = -(1 << 30);
        }
        ellipse_points(x1, y1, x2, y2, [](int x, int y) {
            // Points above or below the screen are dropped. x is kept unclipped, and span clips it
            // later.
            if ((unsigned)y >= VGA_HEIGHT) return;
            left[y] = std::min(left[y], x);
            right[y] = std::max(right[y], x);
        });
        for (int y = 0; y < VGA_HEIGHT; y++)
            if (left[y] <= right[y]) span(left[y], right[y], y, scr.color);
    } else {
        ellipse_points(x1, y1, x2, y2, [](int x, int y) { plot(x, y, scr.color); });
    }
    touch();
}

void vga_arc(int x1, int y1, int x2, int y2, int sx, int sy, int ex, int ey) {
    double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
    const double two_pi = 2 * M_PI;
    auto angle = [&](double x, double y) {
        // y is negated so that angles grow counter-clockwise on a screen whose y axis points down.
        // The result lies in [0, 2π).
        double a = std::atan2(cy - y, x - cx);
        return a < 0 ? a + two_pi : a;
    };
    double a0 = angle(sx, sy), a1 = angle(ex, ey);
    double sweep = a1 - a0;
    // Equal start and end rays give a sweep of 2π, which is the whole outline. A start ray to the
    // right (0) with an end ray straight up (π/2) gives π/2, the upper-right quarter.
    if (sweep <= 0) sweep += two_pi;
    ellipse_points(x1, y1, x2, y2, [&](int x, int y) {
        // Each outline point's angle is taken from the box centre, not from the ellipse's
        // parameter.
        double d = angle(x, y) - a0;
        if (d < 0) d += two_pi;
        // The small tolerance keeps points that lie on the end ray.
        if (d <= sweep + 1e-9) plot(x, y, scr.color);
    });
    touch();
}

void vga_flood_fill(int x, int y, int boundary) {
    // The change is counted even when the fill below returns early and paints nothing.
    touch();
    if ((unsigned)x >= VGA_WIDTH || (unsigned)y >= VGA_HEIGHT) return;
    boundary &= 15;
    uint8_t* p = scr.pixels;
    // Starting on the boundary colour fills nothing.
    if (p[y * VGA_WIDTH + x] == boundary) return;
    // pixels visited in this fill carry its number, so nothing is cleared or
    // allocated per fill
    static uint32_t visited[VGA_WIDTH * VGA_HEIGHT];
    static uint32_t fill_number = 0;
    static std::vector<std::pair<int, int>> stack;
    // When the counter wraps to 0, all marks are cleared, since an old mark could equal a reused
    // number.
    if (++fill_number == 0) {
        std::memset(visited, 0, sizeof visited);
        fill_number = 1;
    }
    const uint32_t mark = fill_number;
    stack.clear();
    stack.push_back({x, y});
    while (!stack.empty()) {
        auto [sx, sy] = stack.back();
        stack.pop_back();
        int row = sy * VGA_WIDTH;
        // Marks, not colours, stop revisits. A seed already filled by a neighbouring run, or lying
        // on the boundary, is skipped, so the fill ends even when its colour equals the area's own
        // colour.
        if (visited[row + sx] == mark || p[row + sx] == boundary) continue;
        // Grows the seed to the whole run between boundary pixels or the screen edges.
        int l = sx, r = sx;
        while (l > 0 && visited[row + l - 1] != mark && p[row + l - 1] != boundary) l--;
        while (r < VGA_WIDTH - 1 && visited[row + r + 1] != mark && p[row + r + 1] != boundary) r++;
        for (int i = l; i <= r; i++) {
            visited[row + i] = mark;
            p[row + i] = (uint8_t)scr.color;
        }
        // Pushes one seed for each open run above and below, within columns l to r. Runs that
        // reach past l or r are found when their seed is widened.
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= VGA_HEIGHT) continue;
            int nrow = ny * VGA_WIDTH;
            bool in_run = false;
            for (int i = l; i <= r; i++) {
                bool open = visited[nrow + i] != mark && p[nrow + i] != boundary;
                if (open && !in_run) stack.push_back({i, ny});
                in_run = open;
            }
        }
    }
    // Only counted, because the touch at the start already polled the host.
    scr.changes++;
}

void vga_set_pixel(int x, int y) {
    plot(x, y, scr.color);
    touch();
}

int vga_get_pixel(int x, int y) {
    host_poll();
    if ((unsigned)x >= VGA_WIDTH || (unsigned)y >= VGA_HEIGHT) return -1;
    return scr.pixels[y * VGA_WIDTH + x];
}

void vga_clear_screen() {
    if (scr.mode == VGA_MODE_TEXT) {
        // The text colour's blink bit is dropped here, and the background uses three bits, as in
        // vga_out_text.
        int attr = (scr.text_color & 15) | (scr.background & 7) << 4;
        for (int i = 0; i < TEXT_COLS * TEXT_ROWS; i++) {
            scr.text[2 * i] = ' ';
            scr.text[2 * i + 1] = (uint8_t)attr;
        }
    } else {
        // Graphics clears to the background colour and forgets the recorded text cells; the text
        // memory is not touched.
        std::memset(scr.pixels, scr.background & 15, sizeof scr.pixels);
        forget_cells();
    }
    // The text position returns home, but the cursor stays where it was.
    scr.text_row = scr.text_col = 1;
    touch();
}

long vga_image_size(int x1, int y1, int x2, int y2) {
    long w = std::abs(x2 - x1) + 1, h = std::abs(y2 - y1) + 1;
    // A 4-byte header plus one byte per pixel: a 10 by 5 box needs 54 bytes.
    return 4 + w * h;
}

void vga_get_image(int x1, int y1, int x2, int y2, uint8_t* buffer) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    int w = x2 - x1 + 1, h = y2 - y1 + 1;
    // The header holds the width, then the height, each low byte first.
    buffer[0] = (uint8_t)(w & 255);
    buffer[1] = (uint8_t)(w >> 8);
    buffer[2] = (uint8_t)(h & 255);
    buffer[3] = (uint8_t)(h >> 8);
    uint8_t* out = buffer + 4;
    // the part of each row on the screen is copied whole; the rest reads 0
    int from = std::max(x1, 0), to = std::min(x2, VGA_WIDTH - 1);
    for (int y = y1; y <= y2; y++, out += w) {
        // Rows off the screen, and every row of a box lying wholly left or right of it (from >
        // to), read as zeros.
        if ((unsigned)y >= VGA_HEIGHT || from > to) {
            std::memset(out, 0, w);
            continue;
        }
        std::memset(out, 0, from - x1);
        std::memcpy(out + (from - x1), scr.pixels + y * VGA_WIDTH + from, to - from + 1);
        std::memset(out + (to - x1 + 1), 0, x2 - to);
    }
    host_poll();
}

void vga_put_image(int x, int y, const uint8_t* buffer) {
    // The size comes from the header, so the buffer must have the layout vga_get_image writes.
    int w = buffer[0] | buffer[1] << 8, h = buffer[2] | buffer[3] << 8;
    const uint8_t* in = buffer + 4;
    // only the part of each row that falls on the screen is written
    int from = std::max(x, 0), to = std::min(x + w - 1, VGA_WIDTH - 1);
    if (from <= to)
        for (int j = std::max(0, -y); j < h && y + j < VGA_HEIGHT; j++)
            std::memcpy(scr.pixels + (y + j) * VGA_WIDTH + from, in + j * w + (from - x), to - from + 1);
    touch();
}

void vga_set_text_position(int row, int col) {
    scr.text_row = row;
    scr.text_col = col;
}

void vga_get_text_position(int* row, int* col) {
    *row = scr.text_row;
    *col = scr.text_col;
}

// Bit 16 is the blink flag in text mode; graphics uses only the low four bits.
void vga_set_text_color(int c) { scr.text_color = c & 31; }
int vga_get_text_color() { return scr.text_color; }
void vga_set_background(int c) { scr.background = c & 15; }
int vga_get_background() { return scr.background; }

static void draw_cell(int row, int col, uint8_t ch) {
    int fg = scr.text_color & 15, bg = scr.background & 15;
    int x0 = (col - 1) * 8, y0 = (row - 1) * 16;
    // Cells off the 80x30 grid are drawn pixel by pixel with clipping and are not recorded, so
    // vga_cell_char never reports them.
    if (row < 1 || row > GRAPHICS_TEXT_ROWS || col < 1 || col > TEXT_COLS) {
        for (int r = 0; r < 16; r++) {
            uint8_t bits = cp437_font[ch][r];
            for (int b = 0; b < 8; b++) plot(x0 + b, y0 + r, (bits >> (7 - b) & 1) ? fg : bg);
        }
        return;
    }
    // a cell of the grid lies wholly on the screen: each glyph row becomes
    // eight pixels at once, also kept as the cell's record
    static const auto masks = [] {
        std::array<uint64_t, 256> m{};
        for (int bits = 0; bits < 256; bits++) {
            uint8_t bytes[8];
            for (int b = 0; b < 8; b++) bytes[b] = (bits >> (7 - b) & 1) ? 0xFF : 0;
            std::memcpy(&m[bits], bytes, 8);
        }
        return m;
    }();
    // Repeats the colour in all eight bytes; fg 14 gives 0x0E in each.
    const uint64_t ink = 0x0101010101010101ULL * (uint64_t)fg, paper = 0x0101010101010101ULL * (uint64_t)bg;
    uint8_t* cell = scr.cell_pixels[row - 1][col - 1];
    for (int r = 0; r < 16; r++) {
        uint64_t m = masks[cp437_font[ch][r]];
        // Ink where the glyph has a bit, paper everywhere else.
        uint64_t eight = (m & ink) | (~m & paper);
        // The copy kept in cell_pixels lets vga_cell_char tell whether anything has painted over
        // the cell since.
        std::memcpy(cell + r * 8, &eight, 8);
        std::memcpy(scr.pixels + (y0 + r) * VGA_WIDTH + x0, &eight, 8);
    }
    scr.cell_char[row - 1][col - 1] = ch;
}

void vga_out_text(const char* s) {
    bool graphics = scr.mode != VGA_MODE_TEXT;
    int rows = graphics ? GRAPHICS_TEXT_ROWS : TEXT_ROWS;
    for (; *s; s++) {
        uint8_t ch = (uint8_t)*s;
        // A newline only moves the position; nothing is drawn.
        if (ch == '\n') {
            scr.text_row++;
            scr.text_col = 1;
            continue;
        }
        // The wrap happens just before the next character is written, so a string ending at column
        // 80 leaves the column at 81.
        if (scr.text_col > TEXT_COLS) {
            scr.text_col = 1;
            scr.text_row++;
        }
        // Text never scrolls. Anything past the last row is written over the last row.
        if (scr.text_row > rows) scr.text_row = rows;
        // A zero or negative position writes nothing but still advances the column.
        if (scr.text_row >= 1 && scr.text_col >= 1) {
            if (graphics) {
                draw_cell(scr.text_row, scr.text_col, ch);
            } else {
                int i = ((scr.text_row - 1) * TEXT_COLS + scr.text_col - 1) * 2;
                // text_color 20 (16 plus 4) on background 1 gives attribute 0x94: 4 for the
                // foreground, 0x10 for the background and 0x80 for blink.
                int attr = (scr.text_color & 15) | (scr.background & 7) << 4 | (scr.text_color & 16 ? 0x80 : 0);
                scr.text[i] = ch;
                scr.text[i + 1] = (uint8_t)attr;
            }
        }
        scr.text_col++;
    }
    touch();
}

uint8_t* vga_text_memory() {
    // Counted as a change because the caller gets write access.
    scr.changes++;
    return scr.text;
}

const uint8_t* vga_text_cells() { return scr.text; }

void vga_set_border(int c) {
    scr.border = c & 15;
    touch();
}
int vga_get_border() { return scr.border; }

void vga_set_cursor_pos(int row, int col) {
    scr.cursor_row = row;
    scr.cursor_col = col;
    scr.changes++;
}

void vga_get_cursor_pos(int* row, int* col) {
    *row = scr.cursor_row;
    *col = scr.cursor_col;
}

void vga_set_cursor_shape(int start, int end) {
    scr.cursor_start = start;
    scr.cursor_end = end;
    scr.changes++;
}

int vga_get_cursor_shape() { return scr.cursor_start << 8 | scr.cursor_end; }

const uint8_t* vga_pixels() { return scr.pixels; }
uint8_t* vga_pixels_mut() {
    // Counted as a change for the same reason as vga_text_memory.
    scr.changes++;
    return scr.pixels;
}

int vga_cell_char(int row, int col) {
    if (row < 1 || row > GRAPHICS_TEXT_ROWS || col < 1 || col > TEXT_COLS) return -1;
    int c = scr.cell_char[row - 1][col - 1];
    if (c < 0) return -1;
    int x0 = (col - 1) * 8, y0 = (row - 1) * 16;
    // Any glyph row that differs means something has painted over the cell. A palette change
    // alters no index, so the character is still reported.
    for (int r = 0; r < 16; r++)
        if (std::memcmp(scr.cell_pixels[row - 1][col - 1] + r * 8, scr.pixels + (y0 + r) * VGA_WIDTH + x0, 8) != 0)
            return -1;
    return c;
}

uint32_t vga_change_count() { return scr.changes; }

void vga_begin_update() { scr.updates_open++; }
void vga_end_update() {
    // Extra ends never push the count below zero.
    if (scr.updates_open > 0) scr.updates_open--;
}
bool vga_update_open() { return scr.updates_open > 0; }
// The code is masked, so any int selects one of the 256 glyphs.
const uint8_t* vga_glyph(int code) { return cp437_font[code & 255]; }

void vga_render_text(uint8_t* out, bool blink_on, bool cursor_on) {
    for (int row = 0; row < TEXT_ROWS; row++) {
        for (int col = 0; col < TEXT_COLS; col++) {
            uint8_t ch = scr.text[(row * TEXT_COLS + col) * 2];
            uint8_t attr = scr.text[(row * TEXT_COLS + col) * 2 + 1];
            int fg = attr & 15, bg = attr >> 4 & 7;
            // A blinking cell in the off phase draws its glyph in the background colour, which
            // hides it.
            if ((attr & 0x80) && !blink_on) fg = bg;
            // Bit 0x20 of cursor_start hides the cursor. cursor_row and cursor_col are 1-based,
            // while the loop counts from 0.
            bool cursor = cursor_on && !(scr.cursor_start & 0x20) && row + 1 == scr.cursor_row &&
                          col + 1 == scr.cursor_col;
            for (int r = 0; r < 16; r++) {
                uint8_t bits = cp437_font[ch][r];
                // shapes given in 8-line units are stretched to the 16-line cell
                int line = scr.cursor_end <= 7 ? r / 2 : r;
                // start is masked with 31 so that the hidden bit plays no part in the comparison.
                if (cursor && line >= (scr.cursor_start & 31) && line <= scr.cursor_end) bits = 0xFF;
                uint8_t* o = out + (row * 16 + r) * VGA_WIDTH + col * 8;
                for (int b = 0; b < 8; b++) o[b] = (uint8_t)((bits >> (7 - b) & 1) ? fg : bg);
            }
        }
    }
}
