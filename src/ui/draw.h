// The drawing helpers every screen uses: colour first, then the place.
// Each sets the pen colour it draws with and leaves it set, as the VGA calls
// do, so code that goes on drawing in the same colour may rely on it.
#pragma once

#include <initializer_list>

namespace draw {

void fill(int colour, int x1, int y1, int x2, int y2);    // solid rectangle
void frame(int colour, int x1, int y1, int x2, int y2);   // rectangle outline
// Two outlines, one inside the other, and the inside filled.
void panel(int frame_colour, int fill_colour, int x1, int y1, int x2, int y2);
void line(int colour, int x1, int y1, int x2, int y2);    // both ends included
void line(int x1, int y1, int x2, int y2);                // in the current colour
// Stroke-font text of the given size with its origin at (x, y).
void label(int size, int colour, int x, int y, const char* s);
void label(int x, int y, const char* s);                  // current size and colour
// Several labels, in order.
struct Label {
    int size, colour, x, y;
    const char* text;
};
void labels(std::initializer_list<Label> list);
// The ellipse in a box, filled or outlined.
void ellipse(int colour, bool filled, int x1, int y1, int x2, int y2);
// Lines in the current colour through n points given as x, y pairs.
void polyline(const int* points, int n, int dx = 0, int dy = 0);
// 8x16 text cells from (row, col), on the current background.
void text(int row, int col, int colour, const char* s);
// The same on the given background, which stays set.
void text(int row, int col, int colour, int background, const char* s);

// The same shapes drawn relative to an origin: a picture that may stand
// anywhere on the screen.
struct At {
    int x = 0, y = 0;
    void fill(int colour, int x1, int y1, int x2, int y2) const {
        draw::fill(colour, x + x1, y + y1, x + x2, y + y2);
    }
    void frame(int colour, int x1, int y1, int x2, int y2) const {
        draw::frame(colour, x + x1, y + y1, x + x2, y + y2);
    }
    void line(int x1, int y1, int x2, int y2) const { draw::line(x + x1, y + y1, x + x2, y + y2); }
    void ellipse(int colour, bool filled, int x1, int y1, int x2, int y2) const {
        draw::ellipse(colour, filled, x + x1, y + y1, x + x2, y + y2);
    }
    void polyline(const int* points, int n) const { draw::polyline(points, n, x, y); }
    void label(int x1, int y1, const char* s) const { draw::label(x + x1, y + y1, s); }
};

// Hides the mouse pointer for its lifetime and shows it again afterwards if
// it was shown when the guard was made.
class HiddenCursor {
public:
    HiddenCursor();
    ~HiddenCursor();
    HiddenCursor(const HiddenCursor&) = delete;
    HiddenCursor& operator=(const HiddenCursor&) = delete;

private:
    int was_shown;
};

}  // namespace draw
