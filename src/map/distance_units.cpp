// Miles or kilometres for the scale, EquiDist radii and MultiPath totals.
#include "state/modes.h"
#include "frame/platform/vga.h"
#include "ui/screen_layout.h"
#include "map/overlays.h"
#include "map/scale_bar.h"
#include "ui/delays.h"
#include "ui/draw.h"
#include "ui/input_waits.h"
#include "ui/prompt_line.h"
#include "state/overlays.h"


// Unit 2 shows Km.; every other value shows Mi.
void show_unit_message() {
    int shown = mouse_cursor_shown();
    mouse_cursor(0);
    draw::text(30, 4, 2, "Scale, EquiDist radii, MultiPath (\344) distances ");
    vga_out_text("to be shown in: ");
    vga_set_text_color(13);
    vga_out_text(modes.distance_unit == 2 ? "Km. " : "Mi. ");
    if (shown) mouse_cursor(1);
}

// Blanks both arrow spots, then draws the arrow at the spot for the current unit, choosing its
// colour by EquiDist mode.
void show_unit_arrow() {
    int shown = mouse_cursor_shown();
    mouse_cursor(0);
    draw::text(2, 78, 0, " ");
    draw::text(4, 78, 0, " ");
    draw::text(modes.distance_unit == 2 ? 4 : 2, 78, modes.equidist_mode ? 2 : 1, "\x1a");
    if (shown) mouse_cursor(1);
}

// Values other than 1 and 2 are ignored. The scale bar is redrawn only on a real change, but the
// message, the air-file unit and the arrow always refresh.
void set_distance_unit(int unit) {
    if (unit != 1 && unit != 2) return;
    bool changed = unit != modes.distance_unit;
    modes.distance_unit = unit;
    modes.unit_chosen = 1;
    mouse_cursor(0);
    show_unit_message();
    draw_air_file_unit();
    delay_ticks(3);
    show_prompt_line(PROMPT_RESTING);
    mouse_cursor(0);
    if (changed) redraw_scale_bar();
    show_unit_arrow();
    mouse_cursor(1);
}
