// Turning the screen into pictures: the visible picture and the pointer.
#include "frame/platform/vga_render.h"

#include <cstring>

#include "frame/platform/devices.h"
#include "frame/platform/vga.h"

int vga_render_visible(uint8_t* out, bool blink_on, bool cursor_on) {
    if (vga_is_graphics()) {
        // The graphics buffer is copied as it is; the pointer is drawn separately by
        // vga_render_pointer.
        std::memcpy(out, vga_pixels(), VGA_WIDTH * VGA_HEIGHT);
        return VGA_HEIGHT;
    }
    vga_render_text(out, blink_on, cursor_on);
    // 25 rows of 16-pixel cells give 400 lines.
    return 400;
}

PictureState picture_state(long long host_us) {
    PictureState now;
    now.known = true;
    now.changes = vga_change_count();
    // The pointer counts only over graphics, so in text mode its moves never force a new picture.
    now.pointer = mouse_host_pointer(&now.x, &now.y) && vga_is_graphics();
    // The phase flips every 266000 microseconds: 300000 gives 1 and 600000 gives 0.
    now.blink = (int)(host_us / 266000 % 2);
    return now;
}

bool picture_changed(PictureState* shown, const PictureState& now) {
    // While an update is open, shown is left untouched. After the update closes, the comparison is
    // still against the picture that was last shown.
    if (vga_update_open()) return false;
    bool graphics = vga_is_graphics();
    // The pointer position matters only while the pointer is shown, and the blink phase only in
    // text mode. A shown state that is not known always differs.
    if (shown->known && now.changes == shown->changes && now.pointer == shown->pointer &&
        (!now.pointer || (now.x == shown->x && now.y == shown->y)) && (graphics || now.blink == shown->blink))
        return false;
    *shown = now;
    return true;
}

// The arrow: 'o' outline (colour 0), '#' body (colour 15).
static const char* const arrow[] = {
    "o",          "oo",         "o#o",        "o##o",       "o###o",     "o####o",
    "o#####o",    "o######o",   "o#######o",  "o########o", "o#####oooo", "o##o##o",
    "o#o o##o",   "oo  o##o",   "o    o##o",  "     o##o",  "      oo",
};

// Spaces and the ends of the shorter strings leave the picture untouched. Pixels outside the width
// and the given height are skipped, so the arrow may hang off any edge.
void vga_render_pointer(uint8_t* out, int height, int x, int y) {
    for (int r = 0; r < (int)(sizeof arrow / sizeof arrow[0]); r++) {
        for (int c = 0; arrow[r][c]; c++) {
            int px = x + c, py = y + r;
            if (px < 0 || px >= VGA_WIDTH || py < 0 || py >= height) continue;
            if (arrow[r][c] == 'o') out[py * VGA_WIDTH + px] = 0;
            else if (arrow[r][c] == '#') out[py * VGA_WIDTH + px] = 15;
        }
    }
}

void vga_indexes_to_argb(const uint8_t* in, int count, const int32_t* palette, uint32_t* out) {
    uint32_t colours[16];
    for (int i = 0; i < 16; i++) {
        int32_t v = palette[i];
        uint32_t r = (v & 63) * 255 / 63, g = (v >> 8 & 63) * 255 / 63, b = (v >> 16 & 63) * 255 / 63;
        colours[i] = 0xFF000000u | r << 16 | g << 8 | b;
    }
    // Only the low four bits of each index are used, so every byte maps to one of the 16 colours.
    for (int i = 0; i < count; i++) out[i] = colours[in[i] & 15];
}

bool Frame::graphics() const { return vga_is_graphics(); }
const uint8_t* Frame::pixels() const { return vga_pixels(); }
// Reads through vga_text_cells, which, unlike vga_text_memory, does not count as a change.
const uint8_t* Frame::text() const { return vga_text_cells(); }
int Frame::cell_char(int row, int col) const { return vga_cell_char(row, col); }
const int32_t* Frame::palette() const { return vga_palette(); }
int Frame::border() const { return vga_get_border(); }
uint32_t Frame::changes() const { return vga_change_count(); }
bool Frame::drawing() const { return vga_update_open(); }
