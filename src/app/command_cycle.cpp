#include "app/command_cycle.h"

#include "cities/city_dots.h"
#include "cities/city_window.h"
#include "app/command_loop.h"
#include "state/interaction.h"
#include "state/modes.h"
#include "frame/platform/vga.h"
#include "ui/screen_layout.h"
#include "paths/path_tracer.h"
#include "map/colors_button.h"
#include "map/palette_scheme.h"
#include "map/pc_clock.h"
#include "map/world_map.h"
#include "ui/dialog_pictures.h"
#include "ui/input_waits.h"
#include "ui/prompt_line.h"
#include "ui/save_under.h"

void draw_working_screen(void (*warning)()) {
    draw_dialog_pictures();
    load_start_palette();
    mouse_cursor(0);
    draw_right_column(warning);
    vga_set_color(12);
    vga_rectangle(VGA_BORDER, 49, 104, 591, 376);
    install_city_window_drawer();
    draw_world_map();
    if (city_dots_shown) plot_city_dots(CITY_DOT_COLOUR);
    draw_working_screen_after_map();
    clock_shown = 1;
    update_pc_clock(1);
    show_prompt_line(PROMPT_RESTING);
}

void run_command_cycle() {
    for (;;) {
        if (command_loop() != 0) return;
        if (trace_path(-1) == 1) after_path();
    }
}
