#include "app/command_loop.h"

#include <cctype>

#include "cities/city_dots.h"
#include "cities/city_file_chooser.h"
#include "state/city_table.h"
#include "cities/city_window.h"
#include "app/map_commands.h"
#include "state/modes.h"
#include "app/oneline_viewer.h"
#include "frame/platform/dos.h"
#include "frame/platform/vga.h"
#include "app/point_selection.h"
#include "app/screen_elements.h"
#include "ui/screen_layout.h"
#include "app/toggle_boxes.h"
#include "game/olympics.h"
#include "game/topten.h"
#include "paths/coordinate_readout.h"
#include "paths/path_data_panel.h"
#include "paths/path_tracer.h"
#include "paths/gmt_clock.h"
#include "cities/latlong_lines.h"
#include "map/overlays.h"
#include "map/palette_scheme.h"
#include "map/pc_clock.h"
#include "map/world_map.h"
#include "reports/air_file.h"
#include "reports/multipath_log.h"
#include "reports/printing.h"
#include "sealanes/sea_lanes.h"
#include "ui/clue_box.h"
#include "ui/colours.h"
#include "ui/delays.h"
#include "ui/erase_save.h"
#include "ui/input_waits.h"
#include "ui/key_labels.h"
#include "ui/prompt_line.h"
#include "ui/save_under.h"
#include "cities/home_end_markers.h"
#include "map/antipode_cross.h"
#include "state/controls.h"
#include "state/overlays.h"
#include "state/selection.h"

namespace {

// M, A, G typed in capitals let X show the magnifier.
enum { MAG_NONE, MAG_AFTER_M, MAG_AFTER_MA };
int mag_sequence = MAG_NONE;
int next_window_city = 0;      // the window's city at the next entry
int after_path_state = 0;      // a path was kept or erased since the last entry
int last_pick_from_window = 0;
int last_window_click_x = 0;

// Esc and Alt-X: a short message, then the key strip again.
void escape_message() {
    show_prompt_line(PROMPT_QUIT_KEYS);
    wait_keys_released();
    delay_ticks(9);
    show_prompt_line(PROMPT_STRIP);
    mouse_cursor(1);
}

void clear_text_strip(int x2) {
    mouse_cursor(0);
    vga_set_color(0);
    vga_rectangle(VGA_FILL, 0, 0, x2, 15);
    mouse_cursor(1);
}

void refresh_clock() {
    if (overlays.clock_shown && !key_labels_up) update_pc_clock(1);
}

void toggle_clock() {
    overlays.clock_shown = !overlays.clock_shown;
    if (!overlays.clock_shown) update_pc_clock(0);
    else update_pc_clock(1);
}

void write_off_duty() {
    mouse_cursor(0);
    vga_set_text_color(1);
    vga_set_text_position(1, 23);
    vga_out_text("     Off Duty     ");
    mouse_cursor(1);
}

void close_journey() {
    if (multipath_log(LOG_FINISH) == 1) journey_log.unsaved = 1;
}

// Q: leave the program.
int quit_by_key() {
    if (!modes.cities_only) write_off_duty();
    if (modes.multipath_mode) close_journey();
    mouse_cursor(0);
    if (map_under_city_window.saved) restore_area(&map_under_city_window, 34, 297);
    mouse_cursor(1);
    return 1;
}

int quit_by_stop() {
    if (modes.multipath_mode) {
        draw_multipath_icon(0);
        close_journey();
    }
    if (!modes.cities_only) write_off_duty();
    return 1;
}

void change_speed(int delta) {
    int level = controls.mouse_speed + delta;
    if (level >= 1 && level <= 5) {
        controls.mouse_speed = level;
        apply_mouse_speed(controls.mouse_speed);
        draw_speed_label();
    }
}

void mouse_back(int x, int y) { mouse_set_position(x, y); }

// The read-out band comes back as it was: the panel's closing clears it
// (the game wants its graph gone there).
void top_ten(int x, int y) {
    static SaveBuffer band = {};
    draw_topten_icon(1);
    wait_keys_released();
    wait_mouse_released(0);
    allocate_save_buffer(&band, 640, 66);
    mouse_cursor(0);
    save_area(&band, 0, 0, 639, 65);
    topten_view(x, y);
    mouse_cursor(0);
    restore_area(&band, 0, 0);
    band.saved = 0;
    mouse_cursor(1);
    draw_topten_icon(0);
    show_prompt_line(PROMPT_STRIP);
    mouse_back(x, y);
}

void data_panel(int from_mouse, int x, int y) {
    if (overlays.path_drawn) {
        draw_data_icon(1);
        show_last_data(from_mouse);
        draw_data_icon(0);
    } else {
        // the DATA box's clue leaves its prompt under it: the resting line again
        show_clue(CLUE_DATA_BOX, x, y);
        show_prompt_line(PROMPT_RESTING);
        mouse_cursor(1);
    }
    mouse_back(x, y);
}

void olympics() {
    if (modes.multipath_mode) return;
    draw_olympics_icon_pressed();
    wait_keys_released();
    draw_olympics_icon();
    run_olympics();
}

void units(int unit) {
    if (modes.multipath_mode) return;
    set_distance_unit(unit);
    mouse_cursor(1);
}

void write_names() {
    overlays.names_shown = !overlays.names_shown;
    draw_names_overlay(0);
    draw_names_overlay(1);
    wait_keys_released();
}

void restore_main_ranges() {
    mouse_set_hrange(controls.mouse_left_limit, 623);
    mouse_set_vrange(70, 465);
}

// Moves the city window by a scroll key (extended code).
void scroll_window(int code) {
    // Drum turns every direction round.
    static_assert(SCAN_UP + SCAN_DOWN == SCAN_LEFT + SCAN_RIGHT);
    if (modes.drum_scroll) {
        if (code == SCAN_UP || code == SCAN_DOWN || code == SCAN_LEFT || code == SCAN_RIGHT)
            code = SCAN_UP + SCAN_DOWN - code;
        else if (code == SCAN_PGUP || code == SCAN_PGDN)
            code = SCAN_PGUP + SCAN_PGDN - code;
    }
    if (city_count <= 0) return;
    switch (code) {
    case SCAN_LEFT:
    case SCAN_PGUP:
        selection_state.window_city -= page_step;
        if (selection_state.window_city < 0) selection_state.window_city += city_count;
        break;
    case SCAN_RIGHT:
    case SCAN_PGDN:
        selection_state.window_city += page_step;
        if (selection_state.window_city >= city_count) selection_state.window_city -= city_count;
        break;
    case SCAN_DOWN:
        selection_state.window_city = selection_state.window_city + 1 >= city_count ? 0 : selection_state.window_city + 1;
        break;
    case SCAN_UP:
        selection_state.window_city = selection_state.window_city - 1 < 0 ? city_count - 1 : selection_state.window_city - 1;
        break;
    default:
        return;
    }
    select_window_city(selection_state.window_city);
}

bool is_scroll_key(int code) {
    return code == SCAN_UP || code == SCAN_DOWN || code == SCAN_LEFT || code == SCAN_RIGHT || code == SCAN_PGUP ||
           code == SCAN_PGDN;
}

void commit_selection(int code) {
    commit_point(code);
}

void loop_entry() {
    if (controls.first_entry) {
        fade_in_screen();
        move_current_marker(0);
        load_palette_table();
    } else {
        mouse_cursor(0);
        // The read-outs of the last path stay until the user clears them.
        // The marker goes to the city the window will show in its middle
        // line, so that Home and End take the city the user sees there.
        if (!modes.heading_mode) {
            reset_home_end_markers();
            move_current_marker(modes.cities_only ? next_window_city : selection_state.current_city);
        }
        reset_path_state();
        int mx, my;
        if (last_pick_from_window) {
            mouse_back(last_window_click_x, 344);
        } else if (modes.multipath_mode && selection_state.end_index >= 0) {
            mouse_back(city_entry(selection_state.end_index).map_point.x, city_entry(selection_state.end_index).map_point.y);
        } else if (selection_state.home_index >= 0) {
            mouse_back(city_entry(selection_state.home_index).map_point.x, city_entry(selection_state.home_index).map_point.y);
        } else {
            mouse_state(&mx, &my);
        }
    }
    if (modes.cities_only) {
        draw_window_arrows(2);
        if (!controls.first_entry) {
            draw_city_window_frame();
            draw_city_window(next_window_city);
        }
    }
    mouse_cursor(1);
    selection_state.window_city = next_window_city;
}

ScreenModes screen_modes() { return {modes.cities_only != 0, modes.multipath_mode != 0}; }

int arrow_scroll_code(ElementAction action) {
    switch (action) {
    case ElementAction::SCROLL_LEFT:
        return SCAN_LEFT;
    case ElementAction::SCROLL_UP:
        return SCAN_UP;
    case ElementAction::SCROLL_DOWN:
        return SCAN_DOWN;
    case ElementAction::SCROLL_RIGHT:
        return SCAN_RIGHT;
    default:
        return -1;
    }
}

// An icon's command for a left click at (x, y); true when STOP quits. STOP
// leaves (x, y) where the button was released.
bool run_icon(const ScreenElement& icon, int& x, int& y) {
    switch (icon.action) {
    case ElementAction::SEA_LANE:
        plot_sea_lane();
        break;
    case ElementAction::SCALE:
        place_scale(x, y);
        break;
    case ElementAction::TOP_TEN:
        top_ten(x, y);
        break;
    case ElementAction::ZONES:
        toggle_time_zones(1, y);
        break;
    case ElementAction::LATLONG:
        show_latlong_lines(x, y);
        break;
    case ElementAction::NAMES:
        write_names();
        wait_mouse_released(0);
        break;
    case ElementAction::KEY_LABELS:
        key_label_overlay(KEY_LABELS_FROM_ICON);
        break;
    case ElementAction::NOTES:
        draw_note_counter(4);
        show_oneline_notes(1);
        break;
    case ElementAction::COLOURS:
        toggle_colors();
        wait_mouse_released(0);
        break;
    case ElementAction::OLYMPICS:
        wait_mouse_released(0);
        olympics();
        break;
    case ElementAction::AIR_FILE:
        make_air_file(x, y, 1);
        break;
    case ElementAction::CLOCK:
        toggle_clock();
        wait_mouse_released(0);
        break;
    case ElementAction::CITY_FILE:
        choose_city_file();
        break;
    case ElementAction::MULTIPATH:
        toggle_multipath(1);
        break;
    case ElementAction::CLEAR_MAP:
        clear_map(1, x, y);
        break;
    case ElementAction::DATA:
        data_panel(1, x, y);
        restore_main_ranges();
        break;
    case ElementAction::STOP:
        // released on the box or a pixel beside it
        wait_mouse_released(0);
        mouse_state(&x, &y);
        return icon.click.grown(1).contains(x, y);
    default:
        break;
    }
    return false;
}

}  // namespace

int command_loop() {
    loop_entry();
    forget_mouse_readout();
    int scroll_delay = 3;
    bool both_chosen = false;
    bool clear_readouts_at_end = false;
    bool erase_dots_at_end = false;
    bool last_press_window = false;

    while (!both_chosen) {
        int key = -1;
        bool extended = false;
        bool key_handled = false;
        int selection = SELECTION_NONE;

        // the buttons are read once a pass, below, so that a short click
        // waits there
        int x, y;
        mouse_position(&x, &y);

        if (!modes.cities_only) update_mouse_readout(x, y);

        // a key; 0 comes before an extended code
        if (kbd_hit()) {
            key = kbd_read();
            if (key == 0) {
                key = kbd_read();
                extended = true;
            } else {
                if (std::islower(key)) mag_sequence = MAG_NONE;
                if (std::isdigit(key)) show_numlock_indicator();
            }
            key_handled = true;
        }

        // letters and the one-byte keys
        if (key >= 0 && !extended) {
            int upper = std::toupper(key);
            if (const ScreenElement* box = element_for_key(upper)) {
                if (key == 'A' && mag_sequence == MAG_AFTER_M) mag_sequence = MAG_AFTER_MA;
                if (key == 'G' && mag_sequence == MAG_AFTER_MA) controls.magnifier_enabled = 1;
                toggle_box(box->box, true);
            } else {
                switch (upper) {
                case 'B':
                    top_ten(x, y);
                    break;
                case 'D':
                    data_panel(0, x, y);
                    break;
                case 'F':
                    toggle_formfeed();
                    break;
                case 'H':
                    toggle_clock();
                    wait_keys_released();
                    break;
                case 'I':
                    show_earth_constants(2);
                    break;
                case 'K':
                    units(2);
                    break;
                case 'L':
                    show_latlong_lines(x, y);
                    break;
                case 'M':
                    if (key == 'M') mag_sequence = MAG_AFTER_M;
                    units(1);
                    break;
                case 'O':
                    olympics();
                    break;
                case 'Q':
                    return quit_by_key();
                case 'U':
                    show_earth_constants(1);
                    break;
                case 'W':
                    write_names();
                    break;
                case 'X':
                    if (controls.magnifier_enabled) magnifier(x, y);
                    break;
                case 'Z':
                    toggle_time_zones(0, y);
                    break;
                case KEY_ENTER:
                    // Enter with nothing to draw from: how to get help
                    if (!modes.heading_mode && !modes.equidist_mode && (modes.cities_only || selection_state.home_index < 0)) show_clue(CLUE_RIGHT_BUTTON, x, y);
                    break;
                case KEY_ESC:
                    escape_message();
                    break;
                case KEY_BACKSPACE:
                    if (modes.cities_only) {
                        show_city_time(selection_state.window_city);
                        city_window.time_shown = 1;
                    }
                    break;
                default:
                    break;
                }
            }
        }

        // function keys, Alt-X, Home and End
        if (key >= 0 && extended) {
            switch (key) {
            case SCAN_ALT_X:
                escape_message();
                break;
            case SCAN_F1:
                show_oneline_notes(0);
                break;
            case SCAN_F2:
                choose_city_file();
                break;
            case SCAN_F3:
                toggle_multipath(0);
                show_prompt_line(PROMPT_RESTING);
                wait_keys_released();
                mouse_cursor(1);
                break;
            case SCAN_F4:
                plot_sea_lane();
                break;
            case SCAN_F5:
                make_air_file(x, y, 0);
                break;
            case SCAN_F6:
                clear_map(0, x, y);
                wait_keys_released();
                break;
            case SCAN_F7:
                toggle_colors();
                wait_keys_released();
                break;
            case SCAN_F8:
                change_speed(-1);
                delay_ticks(4);
                break;
            case SCAN_F9:
                change_speed(+1);
                delay_ticks(4);
                break;
            case SCAN_F10:
                key_label_overlay(KEY_LABELS_FROM_KEY);
                break;
            case SCAN_HOME:
                selection = take_window_city(0);
                break;
            case SCAN_END:
                selection = take_window_city(1);
                break;
            default:
                break;
            }
        }

        // the mouse as the keys' commands left it
        int buttons = mouse_state(&x, &y);
        if (buttons != 1) scroll_delay = 4;

        if (mouse_enabled && overlays.antipode_shown) update_antipode_cross(x, y, 0);

        // left button: the first element that takes the click, then every
        // icon under it
        bool window_press = false;
        if (buttons == 1) {
            const int press_x = x, press_y = y;
            const ScreenElement* first = element_at(press_x, press_y, ElementUse::CLICK, screen_modes());
            switch (first ? first->action : ElementAction::NONE) {
            case ElementAction::SPEED_DOWN:
            case ElementAction::SPEED_UP:
                change_speed(first->action == ElementAction::SPEED_DOWN ? -1 : +1);
                wait_mouse_released(0);
                break;
            case ElementAction::CLEAR_STRIP:
                clear_text_strip(450);
                if (after_path_state) clear_readouts_at_end = true;
                break;
            case ElementAction::TOGGLE:
                toggle_box(first->box, false);
                if (!overlays.city_dots_shown) erase_dots_at_end = true;
                break;
            case ElementAction::CITY_WINDOW:
                selection = city_window_click(x, y);
                if (selection >= 0) selection = select_window_point(selection, x);
                last_pick_from_window = 1;
                last_window_click_x = x;
                window_press = true;
                mouse_back(x, 344);
                break;
            case ElementAction::SELECT_POINT:
                selection = modes.cities_only ? select_city_point(x, y, buttons) : select_surface_point(x, y);
                last_pick_from_window = 0;
                break;
            default:
                break;
            }
            for (const ScreenElement* icon = element_at(press_x, press_y, ElementUse::ICON, screen_modes()); icon;
                 icon = element_at(press_x, press_y, ElementUse::ICON, screen_modes(), icon))
                if (run_icon(*icon, x, y)) return quit_by_stop();
            last_press_window = window_press;
        }

        // window arrows held down
        int scroll_code = -1;
        if (buttons == 1 && !last_press_window) {
            if (const ScreenElement* arrow = element_at(x, y, ElementUse::HELD, screen_modes())) {
                scroll_code = arrow_scroll_code(arrow->action);
                clear_readouts_at_end = false;
            }
        }

        // the city window scrolls by an arrow held or a scroll key
        if (modes.cities_only) {
            if (scroll_code >= 0) {
                scroll_window(scroll_code);
                delay_ticks(scroll_delay);
                if (scroll_delay > 0) scroll_delay--;
            } else if (extended && is_scroll_key(key)) {
                scroll_window(key);
            }
        }

        // Enter draws the path, or asks for the heading or the radius
        if (key == KEY_ENTER && !extended) {
            if (modes.heading_mode || modes.equidist_mode) {
                selection = select_heading_or_radius();
            } else {
                if (!modes.cities_only && selection_state.home_index >= 0) trace_path(selection_state.window_city);
                wait_keys_released();
                if (!modes.multipath_mode && (selection_state.home_index >= 0 || selection_state.end_index >= 0)) clear_home_end_readouts();
                clear_text_strip(510);
            }
        }

        // Space draws the pointer again where it is
        if (key == ' ' && !extended) {
            mouse_cursor(0);
            wait_keys_released();
            int mx, my;
            mouse_state(&mx, &my);
            mouse_set_position(mx, my);
            mouse_cursor(1);
        }

        // a new Home or End; with both chosen the loop ends
        if (selection_chosen(selection)) commit_selection(selection);
        if (selection_state.home_index >= 0 && selection_state.end_index >= 0 && selection_state.home_index != selection_state.end_index) {
            both_chosen = true;
            update_antipode_cross(x, y, 1);
        }

        // right button: the clue of the element under the mouse
        if (buttons == 2) {
            const ScreenElement* e = element_at(x, y, ElementUse::CLUE, screen_modes());
            if (e && e->clue != NO_CLUE) show_clue(e->clue, x, y);
            else wait_mouse_released(1);
        }

        // end of the pass
        if (erase_dots_at_end) {
            plot_city_dots(colours::LAND);
            erase_dots_at_end = false;
        }
        if (modes.cities_only && selection_state.current_city >= 0 && selection_state.current_city < city_count) selection_state.window_city = selection_state.current_city;
        // the key handled has been let go: empty the queue
        if (key_handled && kbd_port60() > 128) flush_keyboard();
        if (clear_readouts_at_end) {
            clear_home_end_readouts();
            clear_readouts_at_end = false;
        }
        refresh_clock();
        controls.first_entry = 0;
    }

    // both chosen: leave for the path tracer
    next_window_city = selection_state.home_index >= 0 && selection_state.home_index < city_count ? selection_state.home_index : selection_state.window_city;
    if (modes.multipath_mode && modes.cities_only && selection_state.end_index < city_count) next_window_city = selection_state.window_city = selection_state.end_index;
    mouse_cursor(0);
    if (map_under_city_window.saved && modes.cities_only) restore_area(&map_under_city_window, 34, 297);
    draw_window_arrows(0);
    mouse_cursor(1);
    return 0;
}

int after_path() {
    int save = erase_save_chooser(CHOOSER_AFTER_PATH);
    if (save) overlays.map_debris = 1;
    flush_keyboard();
    mouse_cursor(0);
    // latest first, so a pixel the path crossed twice gets its first colour
    for (int i = path_data.path_pixel_count - 1; i >= 0; i--) {
        const PathPixel& p = path_data.path_pixels[i];
        if (save) {
            if (p.under == 7) continue;
            vga_set_color(2);
        } else {
            vga_set_color(p.under);
        }
        vga_set_pixel(p.x, p.y);
    }
    forget_home_end();
    selection_state.last_home_shown = selection_state.last_end_shown = -1;
    after_path_state = 1;
    show_prompt_line(PROMPT_RESTING);
    mouse_cursor(1);
    reset_path_state();
    return 0;
}
