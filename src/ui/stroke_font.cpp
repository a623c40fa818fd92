// The vector font: every glyph is a few polylines whose points are derived
// from the cell width and height of the current size.
#include "ui/stroke_font.h"

#include "frame/platform/vga.h"

namespace {
// Table of the 15 sizes, all zero until define_font_size fills an entry; drawing never reads it
// directly but works from the copy that select_font_size takes into writing.size.
FontSize font_sizes[15];
}

// Returns the stored entry by reference with no range check, so callers must pass 0..14.
const FontSize& font_size(int index) { return font_sizes[index]; }

namespace {

// The size chosen and where the next glyph goes; changed only by
// select_font_size, set_text_origin, text_newline and draw_glyph.
struct Writing {
    // Index of the size last chosen; select_font_size ignores out-of-range indexes, so this always
    // stays within 0..14.
    int index = 0;
    // Because this is a copy, redefining a size changes drawing only once that size is selected
    // again; define_font_size does that reselection itself.
    FontSize size{};   // the working copy of font_sizes[index]
    // Equals W + s + 1, which is w + s: the glyph spans columns 0..W, which is w columns, followed
    // by s blank columns. For size 0 (w 5, s 1) this is 6.
    int advance = 0;   // from one glyph's pen to the next
    // The pen is the glyph's bottom-left corner. The x grows to the right and the baseline y is in
    // screen rows, which grow downwards.
    int pen_x = 0, pen_y = 0;     // x, baseline y
    // Kept apart from the pen so text_newline can return to the line's left edge after the pen has
    // advanced.
    int line_x = 0, line_y = 0;   // the start of the current line
};

// The only writing state there is. All text shares one current size and one pen.
Writing writing;

}  // namespace

// Stores the four given measures and derives every point the glyphs use from them. For size 0 (5,
// 7, 1, 9): W 4, H 6, W2 2, W4 1, W34 3, H2 3, H4 1, H34 5, M 2, M2 4, and bold 0. Out-of-range
// indexes are ignored. The size defined last becomes the current one.
void define_font_size(int index, int w, int h, int s, int lf) {
    if (index < 0 || index >= 15) return;
    FontSize& f = font_sizes[index];
    f.w = (int16_t)w;
    f.h = (int16_t)h;
    f.s = (int16_t)s;
    f.lf = (int16_t)lf;
    // Bold is set only when w + h exceeds 15. In the start-up table that holds only for sizes 1
    // (9+9) and 13 (9+11).
    f.bold = (int16_t)(w + h > 15 ? 1 : 0);
    f.W = (int16_t)(w - 1);
    f.H = (int16_t)(h - 1);
    // The casts truncate the halves and quarters toward zero, so for H 6, H4 is 1, not 1.5.
    f.W2 = (int16_t)(f.W * 0.5);
    f.W4 = (int16_t)(f.W * 0.25);
    // Taken as W minus W4 rather than three quarters, so W4 and W34 sit at equal distances from
    // the two edges.
    f.W34 = (int16_t)(f.W - f.W4);
    f.H2 = (int16_t)(f.H * 0.5);
    f.H4 = (int16_t)(f.H * 0.25);
    f.H34 = (int16_t)(f.H - f.H4);
    // M is half of H34, and M2 is twice M, the height of the lower-case body. M2 never exceeds
    // H34; for H34 5, M is 2 and M2 is 4.
    f.M = (int16_t)(f.H34 >> 1);
    f.M2 = (int16_t)(2 * f.M);
    select_font_size(index);
}

void define_all_font_sizes() {
    static const int table[15][4] = {
        {5, 7, 1, 9},  {9, 9, 2, 11}, {5, 7, 2, 11}, {5, 9, 2, 14}, {7, 7, 2, 14},
        {3, 7, 1, 9},  {3, 5, 1, 7},  {5, 5, 1, 7},  {5, 9, 1, 14}, {6, 7, 2, 14},
        {4, 7, 1, 14}, {5, 5, 2, 7},  {9, 5, 2, 7},  {9, 11, 3, 11}, {5, 7, 2, 13},
    };
    // Each size is defined in turn, and each definition selects it, so size 14 is current when
    // this returns.
    for (int i = 0; i < 15; i++) define_font_size(i, table[i][0], table[i][1], table[i][2], table[i][3]);
}

// Indexes outside 0..14 leave the current size, copy and advance unchanged.
void select_font_size(int index) {
    if (index < 0 || index >= 15) return;
    writing.index = index;
    writing.size = font_sizes[index];
    writing.advance = writing.size.W + writing.size.s + 1;
}

int current_font_size() { return writing.index; }

// Moves only the pen and the line start. No drawing point is moved, since every glyph begins with
// its own mv.
void set_text_origin(int x, int y) {
    writing.pen_x = writing.line_x = x;
    writing.pen_y = writing.line_y = y;
}

// Steps the line start down by lf rows and puts the pen back at its left edge. It also moves the
// VGA point there, which draw_glyph does not rely on.
void text_newline() {
    writing.line_y += writing.size.lf;
    writing.pen_x = writing.line_x;
    writing.pen_y = writing.line_y;
    vga_move_to(writing.pen_x, writing.pen_y);
}

// A null pointer skips that coordinate, so a caller can ask for x or y alone.
void text_pen(int* x, int* y) {
    if (x) *x = writing.pen_x;
    if (y) *y = writing.pen_y;
}

// A null string draws nothing. Each byte is widened as unsigned, so codes above 127 reach
// glyph_alias instead of turning negative.
void draw_text(const char* s) {
    if (!s) return;
    for (; *s; s++) draw_glyph((unsigned char)*s);
}

// Accented letters and other aliases drawn as their plain glyph.
static unsigned char glyph_alias(int code) {
    // Each accented code listed is drawn as its plain lower-case letter. Every other code is
    // returned unchanged, including those that have no glyph.
    switch (code) {
    case 131: case 132: case 133: case 160: return 'a';
    case 135: return 'c';
    case 130: case 136: case 137: case 138: return 'e';
    case 139: case 140: case 141: case 161: return 'i';
    case 164: return 'n';
    case 147: case 148: case 149: case 162: return 'o';
    case 129: case 150: case 151: case 163: return 'u';
    case 152: return 'y';
    default: return (unsigned char)code;
    }
}

// Points are (dx, up) from the pen; up counts upwards from the baseline.
static inline void mv(int dx, int up) { vga_move_to(writing.pen_x + dx, writing.pen_y - up); }
// Draws a line from the current VGA point to the given offset. A glyph is a chain of mv and ln
// calls, and each mv starts a new polyline.
static inline void ln(int dx, int up) { vga_line_to(writing.pen_x + dx, writing.pen_y - up); }
// A zero-length line at one point, used for the dots of '!', ':', 'i' and 'j'.
static inline void dot(int dx, int up) { mv(dx, up); ln(dx, up); }

// Draws one glyph at the pen and then advances the pen. Capitals and digits fill the box dx 0..W,
// up 0..H. Lower case is mostly M2 high. Descenders on ',', 'Q', 'g', 'j', 'p', 'q' and 'y' go
// below the baseline to -H4 or -M. In size 0, '0' is the rectangle from (0, 0) to (4, 6) relative
// to the pen.
void draw_glyph(int code) {
    // the glyphs' measures, in the current size
    const FontSize& f = writing.size;
    // Copied out of the current size once, so the cases below read as plain coordinates.
    const int W = f.W, W2 = f.W2, W4 = f.W4, W34 = f.W34, H = f.H, H2 = f.H2, H4 = f.H4, H34 = f.H34, M = f.M,
              M2 = f.M2, S = f.s, bold = f.bold;
    // Only the low byte of code counts. It then passes through glyph_alias, so both 0x183 and 131
    // are drawn as 'a'.
    switch (glyph_alias(code & 0xFF)) {
    case '!':
        mv(W2, H); ln(W2, H2 - 1); dot(W2, 0);
        // Only '!', '\'', '.' and ':' thicken when bold is set. They redraw their strokes one
        // column to the right. All other glyphs ignore bold.
        if (bold) { mv(W2 + 1, H); ln(W2 + 1, H2 - 1); mv(W2 + 1, 0); ln(W2 + 1, 1); ln(W2, 1); }
        break;
    case '"':
        mv(W2 - 1, H); ln(W2 - 1, H34); mv(W2 + 1, H); ln(W2 + 1, H34);
        break;
    case '$':
        mv(0, 2); ln(W, 2); ln(W, H2); ln(0, H2); ln(0, H - 2); ln(W, H - 2);
        mv(W2, 0); ln(W2, 1); mv(W2, H); ln(W2, H - 1);
        break;
    case '&':
        mv(W2, 0); ln(W2, H4); mv(W2, H); ln(W2, H34);
        mv(W, H34); ln(0, H34); ln(0, H4); ln(W, H4); mv(0, H2); ln(W2, H2);
        break;
    case '\'':
        mv(W2, H); ln(W2, H2);
        if (bold) { mv(W2 + 1, H); ln(W2 + 1, H2); }
        break;
    case '(':
        // The stroke bows towards W - W2 between heights M - 1 and M2 + 1, and ')' mirrors it.
        // Both therefore fit the lower-case body rather than the full height.
        mv(W34, 0); ln(W - W2, M - 1); ln(W - W2, M2 + 1); ln(W34, H);
        break;
    case ')':
        mv(W4, 0); ln(W2, M); ln(W2, M2); ln(W4, H);
        break;
    case '*':
        mv(0, H4); ln(W, H34); mv(W, H4); ln(0, H34); mv(0, H2); ln(W, H2);
        break;
    case '+':
        mv(0, H2); ln(W, H2); mv(W2, 0); ln(W2, H);
        break;
    case ',':
        mv(W2 + 1, 1); ln(W2 - H4, -H4);
        break;
    case '-':
        mv(0, H2); ln(W, H2);
        break;
    case '.':
        dot(W2, 0);
        if (bold) { ln(W2 + 1, 0); ln(W2 + 1, 1); ln(W2, 1); }
        break;
    case '/':
        mv(0, 0); ln(W, H);
        break;
    case '0':
        mv(0, 0); ln(0, H); ln(W, H); ln(W, 0); ln(0, 0);
        break;
    case '1':
        mv(W4, 0); ln(W34, 0); mv(W2, 0); ln(W2, H); ln(W4, H);
        break;
    case '2':
        mv(W, 0); ln(0, 0); ln(0, H2); ln(W, H2); ln(W, H); ln(0, H);
        break;
    case '3':
        // The middle stroke's x is taken from the height (W - H2), so the notch in '3' deepens as
        // the size gets taller, whatever the width.
        mv(0, H); ln(W, H); ln(W - H2, H - H2); ln(W, H - H2); ln(W, 1); mv(W - 1, 0); ln(0, 0);
        break;
    case '4':
        // The stroke reaches one column past W (W + 1), into the spacing before the next glyph.
        // The diagonal's x is taken from H2.
        mv(W + 1, H2); ln(0, H2); ln(H2, H2 + H2); mv(W, 0); ln(W, H2 + 1);
        break;
    case '5':
        mv(0, 0); ln(W - 1, 0); mv(W, 1); ln(W, H2 - 1);
        mv(W - 1, H2); ln(0, H2); ln(0, H); ln(W, H);
        break;
    case '6':
        mv(W, H); ln(0, H); ln(0, 0); ln(W, 0); ln(W, H2); ln(0, H2);
        break;
    case '7':
        mv(0, H); ln(W, H); ln(W, 0);
        break;
    case '8':
        mv(0, 0); ln(W, 0); ln(W, H); ln(0, H); ln(0, 0); mv(0, H2); ln(W, H2);
        break;
    case '9':
        mv(0, 0); ln(W, 0); ln(W, H); ln(0, H); ln(0, H2); ln(W, H2);
        break;
    case ':':
        dot(W2, 1); dot(W2, H2 + 1);
        if (bold) {
            mv(W2, 0); ln(W2 + 1, 0); ln(W2 + 1, 1); ln(W2, 1);
            mv(W2, H2); ln(W2 + 1, H2); ln(W2 + 1, H2 + 1); ln(W2, H2 + 1);
        }
        break;
    case ';':
        mv(W2, H2); ln(W2, H2 + 1); mv(W2, 1); ln(W2 - 1, 0);
        break;
    case '<':
        // The same M is used for both the x and the height of the point, so the arms of '<' and
        // '>' keep a 45-degree slope in every size.
        mv(W, 1); ln(W - M, M + 1); ln(W, M2 + 1);
        break;
    case '=':
        mv(0, H2 + 1); ln(W, H2 + 1); mv(0, H2 - 1); ln(W, H2 - 1);
        break;
    case '>':
        mv(0, 1); ln(M, M + 1); ln(0, M2 + 1);
        break;
    case '?':
        mv(W4 - 1, H - 1); ln(W4, H); ln(W34, H); ln(W, M2); ln(W2, H2); mv(W2, 0); ln(W2, 1);
        break;
    case '@':
        mv(W34, H4); ln(W34, H34); ln(W4, H34); ln(W4, H4); ln(W, H4); ln(W, H); ln(0, H); ln(0, 0); ln(W, 0);
        break;
    case 'A':
        mv(0, 0); ln(0, H); ln(W, H); ln(W, 0); mv(0, H2); ln(W, H2);
        break;
    case 'B':
        mv(0, 0); ln(0, H); ln(W34, H); ln(W34, H2); ln(W, H2); ln(W, 0); ln(0, 0); mv(0, H2); ln(W, H2);
        break;
    case 'C':
        mv(W, 0); ln(0, 0); ln(0, H); ln(W, H);
        break;
    case 'D':
        mv(0, 0); ln(W34, 0); ln(W, H4); ln(W, H34); ln(W34, H); ln(0, H); ln(0, 0);
        break;
    case 'E':
        mv(W, 0); ln(0, 0); ln(0, H); ln(W, H); mv(0, H2); ln(W34, H2);
        break;
    case 'F':
        mv(0, 0); ln(0, H); ln(W, H); mv(0, H2); ln(W2, H2);
        break;
    case 'G':
        mv(W, H); ln(0, H); ln(0, 0); ln(W, 0); ln(W, H2); ln(W2 + 1, H2);
        break;
    case 'H':
        mv(0, 0); ln(0, H); mv(W, 0); ln(W, H); mv(0, H2); ln(W, H2);
        break;
    case 'I':
        mv(W4, 0); ln(W34, 0); mv(W4, H); ln(W34, H); mv(W2, 0); ln(W2, H);
        break;
    case 'J':
        mv(0, H4); ln(0, 0); ln(W34, 0); ln(W34, H); mv(W2, H); ln(W, H);
        break;
    case 'K':
        mv(0, 0); ln(0, H); mv(W, 0); ln(0, H2); ln(W, H);
        break;
    case 'L':
        mv(W, 0); ln(0, 0); ln(0, H);
        break;
    case 'M':
        // The dip uses W2 both across and down, so the inner strokes of 'M' slope at 45 degrees.
        mv(0, 0); ln(0, H); ln(W2, H - W2); ln(W, H); ln(W, 0);
        break;
    case 'N':
        mv(0, 0); ln(0, H); ln(W, 0); ln(W, H);
        break;
    case 'O':
        mv(0, 0); ln(0, H); ln(W, H); ln(W, 0); ln(0, 0);
        break;
    case 'P':
        mv(0, 0); ln(0, H); ln(W, H); ln(W, H2); ln(0, H2);
        break;
    case 'Q':
        mv(W4, 0); ln(0, H4); ln(0, H34); ln(W4, H); ln(W34, H); ln(W, H34); ln(W, H4); ln(W34, 0); ln(W4, 0);
        mv(W2, 0); ln(W2, -H4); ln(W, -H4);
        break;
    case 'R':
        mv(0, 0); ln(0, H); ln(W, H); ln(W, H2); ln(0, H2); mv(W, 0); ln(W - H2, H2);
        break;
    case 'S':
        mv(0, 0); ln(W, 0); ln(W, H2); ln(0, H2); ln(0, H); ln(W, H);
        break;
    case 'T':
        mv(0, H); ln(W, H); mv(W2, 0); ln(W2, H);
        break;
    case 'U':
        mv(0, H); ln(0, 0); ln(W, 0); ln(W, H);
        break;
    case 'V':
        // The height of the diagonals is W2, not a fraction of H, so 'V', 'W', 'v' and 'w' keep
        // 45-degree strokes at any height.
        mv(W2, 0); ln(0, W2); ln(0, H); mv(W2, 0); ln(W, W2); ln(W, H);
        break;
    case 'W':
        mv(0, H); ln(0, 0); ln(W2, W2); ln(W, 0); ln(W, H);
        break;
    case 'X':
        mv(0, 0); ln(W, H); mv(W, 0); ln(0, H);
        break;
    case 'Y':
        mv(0, H); ln(0, H2); ln(W, H2); ln(W, H); mv(W2, 0); ln(W2, H2);
        break;
    case 'Z':
        mv(W, 0); ln(0, 0); ln(W, H); ln(0, H); mv(1, H2); ln(W, H2);
        break;
    case '[':
        mv(W34, 0); ln(W4, 0); ln(W4, H); ln(W34, H);
        break;
    case '\\':
        mv(W, 0); ln(0, H);
        break;
    case ']':
        mv(W4, 0); ln(W34, 0); ln(W34, H); ln(W4, H);
        break;
    case '_':
        // The stroke runs W + S wide, up to the next glyph's pen, so a row of underscores joins
        // into one line.
        mv(0, 0); ln(W + S, 0);
        break;
    case 'a':
        mv(0, M2); ln(W - 1, M2); ln(W - 1, 0); mv(W, 0); ln(0, 0); ln(0, M); ln(W - 1, M);
        break;
    case 'b':
        mv(0, H); ln(0, 0); ln(W, 0); ln(W, M2); ln(0, M2);
        break;
    case 'c':
        mv(W, 0); ln(0, 0); ln(0, M2); ln(W, M2);
        break;
    case 'd':
        mv(W, H); ln(W, 0); ln(0, 0); ln(0, M2); ln(W, M2);
        break;
    case 'e':
        mv(W, 0); ln(0, 0); ln(0, M2); ln(W, M2); ln(W, M); ln(0, M);
        break;
    case 'f':
        mv(W2, 0); ln(W2, H); ln(W34, H); ln(W, H); mv(W4, H2); ln(W34, H2);
        break;
    case 'g':
        mv(W4, -M); ln(W, -M); ln(W, M2 + 1); ln(W, M2); ln(0, M2); ln(0, 0); ln(W, 0);
        break;
    case 'h':
        mv(0, 0); ln(0, H); mv(0, M2); ln(W, M2); ln(W, 0);
        break;
    case 'i':
        mv(W4, 0); ln(W34, 0); mv(W2, 0); ln(W2, M2); ln(W4, M2); dot(W2, M2 + 2);
        break;
    case 'j':
        mv(W4, M2); ln(W2, M2); ln(W2, -H4); ln(0, -H4); dot(W2, M2 + 2);
        break;
    case 'k':
        mv(0, 0); ln(0, H); mv(W, 0); ln(0, M2); ln(W, M2);
        break;
    case 'l':
        mv(W4, 0); ln(W34, 0); mv(W2, 0); ln(W2, H); ln(W4, H);
        break;
    case 'm':
        mv(0, 0); ln(0, M2); ln(W, M2); ln(W, 0); mv(W2, 0); ln(W2, M2);
        break;
    case 'n':
        mv(0, 0); ln(0, M2); ln(W, M2); ln(W, 0);
        break;
    case 'o':
        mv(0, 0); ln(0, M2); ln(W, M2); ln(W, 0); ln(0, 0);
        break;
    case 'p':
        mv(0, -M); ln(0, M2); ln(W, M2); ln(W, 0); ln(0, 0);
        break;
    case 'q':
        mv(W, -M); ln(W, M2); ln(0, M2); ln(0, 0); ln(W, 0);
        break;
    case 'r':
        mv(0, 0); ln(0, M2); ln(W, M2);
        break;
    case 's':
        mv(0, 0); ln(W, 0); ln(W, M); ln(0, M); ln(0, M2); ln(W, M2);
        break;
    case 't':
        mv(W34, 0); ln(W2, 0); ln(W2, H); mv(W4, M2); ln(W34, M2);
        break;
    case 'u':
        mv(0, M2); ln(0, 0); ln(W, 0); ln(W, M2);
        break;
    case 'v':
        mv(0, M2); ln(0, W2); ln(W2, 0); ln(W, W2); ln(W, M2);
        break;
    case 'w':
        mv(0, M2); ln(0, 0); ln(W2, W2); ln(W, 0); ln(W, M2);
        break;
    case 'x':
        // Both the width and the height of 'x' are M2, so it is a square that ignores W. 'z' uses
        // M2 in the same way for its top.
        mv(0, 0); ln(M2, M2); mv(0, M2); ln(M2, 0);
        break;
    case 'y':
        mv(0, M2); ln(0, 0); ln(W, 0); mv(W, M2); ln(W, -M); ln(W4, -M);
        break;
    case 'z':
        mv(0, M2); ln(M2, M2); ln(0, 0); ln(W, 0);
        break;
    case '|':
        mv(W2, 0); ln(W2, H);
        break;
    case 127:
        mv(W2, 1); ln(W2, 2); ln(W2 - 1, 1); ln(W2 + 1, 1); ln(W2, 0);
        break;
    case 228:
        mv(W + 1, H); ln(0, H); ln(H2, H2); ln(0, 0); ln(W + 1, 0);
        break;
    default:
        // Spaces and codes without a case draw nothing but still advance, which is why the advance
        // is added after the switch.
        break;   // blank and undefined codes only advance
    }
    // The advance is the same for every glyph, making the font fixed-pitch.
    writing.pen_x += writing.advance;
}
