// What the hosts need from the screen to show it.
#pragma once
#include <cstddef>
#include <cstdint>

// Power-on state: text mode, standard palette, cleared memory.
void vga_power_on();
// The 80x25 text screen's cells, to read (vga_text_memory counts a change).
const uint8_t* vga_text_cells();
// Renders the 80x25 text screen as 640x400 palette indexes.
void vga_render_text(uint8_t* out, bool blink_on, bool cursor_on);
// Renders what the user sees (graphics, or text as 640x400) into out
// (640x480 bytes) and returns the height used.
int vga_render_visible(uint8_t* out, bool blink_on, bool cursor_on);
// Draws the mouse pointer arrow at (x, y) into a rendered picture.
void vga_render_pointer(uint8_t* out, int height, int x, int y);

// What a shown picture depends on: the screen's change count, the pointer
// (shown only over graphics) and, in text mode, the blink phase. A default
// one is no picture (nothing shown yet, or the shown one was lost).
struct PictureState {
    bool known = false;
    uint32_t changes = 0;
    bool pointer = false;
    int x = -1, y = -1;
    int blink = -1;
};
// The state now, the blink phase taken from the host's clock.
PictureState picture_state(long long host_us);
// True when now would show differently from shown; then shown becomes now.
bool picture_changed(PictureState* shown, const PictureState& now);

// Palette indexes to 0xAARRGGBB through a 6-bit palette.
void vga_indexes_to_argb(const uint8_t* in, int count, const int32_t* palette, uint32_t* out);
// The screen as the layer hands it to its host (host_internal.h): a
// read-only view of the live screen, valid during the call it is given to.
class Frame {
public:
    bool graphics() const;            // 640x480 graphics, else the 80x25 text screen
    const uint8_t* pixels() const;    // graphics: 640x480 palette indexes
    const uint8_t* text() const;      // text: 80x25 cells of (character, attribute)
    // graphics: the character last written at the 1-based cell, else -1
    int cell_char(int row, int col) const;
    const int32_t* palette() const;   // the 16 current values, 0x00BBGGRR
    int border() const;               // text: the border's palette index
    uint32_t changes() const;         // grows with every visible change
    // Inside vga_begin_update/vga_end_update: not to be shown.
    bool drawing() const;
    // What the picture depends on now, the blink phase from the host's clock.
    PictureState state(long long host_us) const { return picture_state(host_us); }
    bool changed(PictureState* shown, const PictureState& now) const { return picture_changed(shown, now); }
    // What the user sees, as vga_render_visible.
    int render(uint8_t* out, bool blink_on, bool cursor_on) const { return vga_render_visible(out, blink_on, cursor_on); }
    // Writes what the user sees to a new numbered file, as vga_save_screenshot.
    int save_screenshot(char* written, size_t written_size) const;
};

// Writes an indexed PNG of a rendered picture, replacing any file of that
// name. Returns 0 on success; -1 (errno set) with no file left otherwise.
int vga_write_png(const char* path, const uint8_t* pixels, int width, int height, const int32_t* palette);
// Writes what the user sees to STEM.png, or the first free of STEM-2.png ...
// STEM-999.png, created anew, never over another file (STEM null: shortway-
// and the local date and time). Says on standard error what was written, or
// why nothing was. Returns 0 on success, with the file's name in `written`
// when given.
int vga_save_screenshot(const char* stem, char* written = nullptr, size_t written_size = 0);
