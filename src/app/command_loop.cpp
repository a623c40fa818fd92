/*
 * Gathers a Home and an End from keys, pointer and buttons, then hands over to the path tracer.
 * Each call of command_loop is one entry: loop_entry restores the markers and the pointer after
 * the last path, and passes then repeat until both points are chosen and differ. Each pass reads
 * one key, runs letter or extended keys, reads the buttons once, runs the left-clicked element and
 * every icon under it, scrolls the city window, handles Enter and Space, settles the selection,
 * shows right-click clues, and tidies up in end_of_pass. CommandMemory lives across entries,
 * LoopRun for one entry, and Pass for one pass. after_path runs after a drawn path and either
 * keeps or erases its pixels.
 */
#include "app/command_loop.h"

#include <cctype>

#include "app/loop_commands.h"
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

// What the command loop keeps from one entry to the next.
struct CommandMemory {
    // Progress through the capitals M, A, G. Any lowercase key resets it, but other capitals leave
    // it alone. A and G advance it only in letter_key's toggle-box branch, so they count only
    // while they are keys of a box.
    int mag_sequence = MAG_NONE;
    int next_window_city = 0;      // the window's city at the next entry
    int after_path_state = 0;      // a path was kept or erased since the last entry
    // Set by a click in the city window and cleared by a pick on the map. loop_entry uses it, with
    // last_window_click_x, to send the pointer back to the window row.
    int last_pick_from_window = 0;
    int last_window_click_x = 0;
};

CommandMemory command_memory;

// One entry of the loop: until Home and End are both chosen.
struct LoopRun {
    // Ticks to wait after each scroll by a held arrow. It drops by one per scroll down to 0, so
    // holding an arrow speeds up, and it goes back to 4 on any pass without exactly the left
    // button down.
    int scroll_delay = 3;
    bool both_chosen = false;
    // Both of these flags are only acted on in end_of_pass, after the pass's other work is done.
    bool clear_readouts_at_end = false;
    bool erase_dots_at_end = false;
    // Written by left_press at the end of the same pass in which scroll_by_arrow_or_key reads it.
    // The arrow check only runs while the left button is down, so the flag always reflects the
    // current press.
    bool last_press_window = false;
};

// One pass: the key read, the pointer and buttons, and a selection made.
struct Pass {
    // -1 means no key was read this pass. extended marks a scan code that arrived after a 0 byte.
    int key = -1;
    bool extended = false;
    bool key_handled = false;
    // Stays SELECTION_NONE unless a key or a click picks a point; settle_selection commits it.
    int selection = SELECTION_NONE;
    int x = 0, y = 0;
    int buttons = 0;
};

void commit_selection(int code) {
    commit_point(code);
}

// The first entry fades the screen in and loads the palette table. Later entries put back the
// markers and the pointer after the previous path.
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
            // In cities-only mode the marker follows the window's next city; otherwise it follows
            // the current city.
            move_current_marker(modes.cities_only ? command_memory.next_window_city : selection_state.current_city);
        }
        reset_path_state();
        int mx, my;
        if (command_memory.last_pick_from_window) {
            // The order of the branches sets where the pointer lands: the last window click, then
            // the MultiPath End, then Home. With none of these, the position is only read.
            mouse_back(command_memory.last_window_click_x, 344);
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
        // On the first entry only the arrows are drawn here; the window's frame and contents are
        // drawn on later entries.
        if (!controls.first_entry) {
            draw_city_window_frame();
            draw_city_window(command_memory.next_window_city);
        }
    }
    mouse_cursor(1);
    selection_state.window_city = command_memory.next_window_city;
}

// The two flags that element_at uses to decide which screen elements exist in the current modes.
ScreenModes screen_modes() { return {modes.cities_only != 0, modes.multipath_mode != 0}; }

// Maps the four scroll-arrow actions to the scan codes that scroll_window takes, so a held arrow
// and a cursor key scroll the same way. Every other action gives -1, which means no scroll.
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
    // x and y are passed by reference because the STOP case reads them again after the button is
    // let go.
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
        working_mouse_ranges();
        break;
    case ElementAction::STOP:
        // released on the box or a pixel beside it
        wait_mouse_released(0);
        mouse_state(&x, &y);
        // A release anywhere else cancels the quit, and the loop goes on.
        return icon.click.grown(1).contains(x, y);
    default:
        break;
    }
    return false;
}


// A key; 0 comes before an extended code.
void read_pass_key(Pass& p) {
    // Polls without waiting: with no key waiting, the pass keeps key -1.
    if (!kbd_hit()) return;
    p.key = kbd_read();
    if (p.key == 0) {
        p.key = kbd_read();
        p.extended = true;
    } else {
        // A lowercase letter breaks the M-A-G sequence; any digit shows the Num Lock indicator.
        if (std::islower(p.key)) command_memory.mag_sequence = MAG_NONE;
        if (std::isdigit(p.key)) show_numlock_indicator();
    }
    // Any key read marks the pass, so end_of_pass empties the keyboard queue once the key has been
    // let go.
    p.key_handled = true;
}

// Letters and the one-byte keys; true when Q quits.
bool letter_key(Pass& p) {
    int key = p.key, x = p.x, y = p.y;
    // Commands ignore case, but the magnifier sequence compares the raw key, so only capitals
    // advance it.
    int upper = std::toupper(key);
    // A letter that belongs to a toggle box toggles that box and never reaches the switch below.
    if (const ScreenElement* box = element_for_key(upper)) {
        if (key == 'A' && command_memory.mag_sequence == MAG_AFTER_M) command_memory.mag_sequence = MAG_AFTER_MA;
        if (key == 'G' && command_memory.mag_sequence == MAG_AFTER_MA) controls.magnifier_enabled = 1;
        toggle_box(box->box, true);
        return false;
    }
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
        // Only a capital M starts the sequence; both cases change the units.
        if (key == 'M') command_memory.mag_sequence = MAG_AFTER_M;
        units(1);
        break;
    case 'O':
        olympics();
        break;
    case 'Q':
        return true;
    case 'U':
        show_earth_constants(1);
        break;
    case 'W':
        write_names();
        break;
    case 'X':
        // X does nothing until M, A, G has been typed in capitals; after that the flag stays set.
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
        // Backspace shows the window city's time only in cities-only mode, and marks the time as
        // shown in the window.
        if (modes.cities_only) {
            show_city_time(selection_state.window_city);
            city_window.time_shown = 1;
        }
        break;
    default:
        break;
    }
    return false;
}

// Function keys, Alt-X, Home and End.
void extended_key(Pass& p) {
    // Home and End take the window's city as Home (0) or End (1); settle_selection commits it
    // later in the same pass.
    switch (p.key) {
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
        make_air_file(p.x, p.y, 0);
        break;
    case SCAN_F6:
        clear_map(0, p.x, p.y);
        wait_keys_released();
        break;
    case SCAN_F7:
        toggle_colors();
        wait_keys_released();
        break;
    case SCAN_F8:
        change_speed(-1);
        // Each speed step is followed by a four-tick pause, so a held key steps slowly.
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
        p.selection = take_window_city(0);
        break;
    case SCAN_END:
        p.selection = take_window_city(1);
        break;
    default:
        break;
    }
}

// Left button: the first element that takes the click, then every icon
// under it; true when STOP quits.
bool left_press(LoopRun& run, Pass& p) {
    bool window_press = false;
    // The press point is kept because run_icon can overwrite p.x and p.y, while the icon search
    // must keep looking at the place that was pressed.
    const int press_x = p.x, press_y = p.y;
    const ScreenElement* first = element_at(press_x, press_y, ElementUse::CLICK, screen_modes());
    switch (first ? first->action : ElementAction::NONE) {
    case ElementAction::SPEED_DOWN:
    case ElementAction::SPEED_UP:
        change_speed(first->action == ElementAction::SPEED_DOWN ? -1 : +1);
        wait_mouse_released(0);
        break;
    case ElementAction::CLEAR_STRIP:
        clear_text_strip(450);
        // The read-outs are queued for clearing only when a path was kept or erased since the last
        // entry. A held arrow later in the pass can cancel this.
        if (command_memory.after_path_state) run.clear_readouts_at_end = true;
        break;
    case ElementAction::TOGGLE:
        toggle_box(first->box, false);
        // Turning the dots box off queues the dots to be painted over at the end of the pass.
        if (!overlays.city_dots_shown) run.erase_dots_at_end = true;
        break;
    case ElementAction::CITY_WINDOW:
        p.selection = city_window_click(p.x, p.y);
        // A negative result from city_window_click is kept as it is and is not passed on to
        // select_window_point.
        if (p.selection >= 0) p.selection = select_window_point(p.selection, p.x);
        command_memory.last_pick_from_window = 1;
        command_memory.last_window_click_x = p.x;
        window_press = true;
        mouse_back(p.x, 344);
        break;
    case ElementAction::SELECT_POINT:
        // In cities-only mode the click picks a city and also passes the buttons; otherwise it
        // picks a point on the surface.
        p.selection = modes.cities_only ? select_city_point(p.x, p.y, p.buttons) : select_surface_point(p.x, p.y);
        command_memory.last_pick_from_window = 0;
        break;
    default:
        break;
    }
    // Each call passes the last icon found to get the next one under the same point. The first
    // STOP that quits returns at once, so any icons after it are not run.
    for (const ScreenElement* icon = element_at(press_x, press_y, ElementUse::ICON, screen_modes()); icon;
         icon = element_at(press_x, press_y, ElementUse::ICON, screen_modes(), icon))
        if (run_icon(*icon, p.x, p.y)) return true;
    run.last_press_window = window_press;
    return false;
}

// The city window scrolls by an arrow held down or a scroll key.
void scroll_by_arrow_or_key(LoopRun& run, const Pass& p) {
    int scroll_code = -1;
    // Arrows scroll only while exactly the left button is down and the press was not on the
    // window. Hitting an arrow also cancels a read-out clear queued this pass.
    if (p.buttons == 1 && !run.last_press_window) {
        if (const ScreenElement* arrow = element_at(p.x, p.y, ElementUse::HELD, screen_modes())) {
            scroll_code = arrow_scroll_code(arrow->action);
            run.clear_readouts_at_end = false;
        }
    }
    // Outside cities-only mode nothing scrolls, but the arrow check above has already cancelled
    // any queued clear.
    if (!modes.cities_only) return;
    if (scroll_code >= 0) {
        scroll_window(scroll_code);
        // From a fresh hold with the delay at 4, the waits go 4, 3, 2, 1, 0, 0 and so on. Scroll
        // keys take no delay.
        delay_ticks(run.scroll_delay);
        if (run.scroll_delay > 0) run.scroll_delay--;
    } else if (p.extended && is_scroll_key(p.key)) {
        scroll_window(p.key);
    }
}

// Enter draws the path, or asks for the heading or the radius.
void enter_key(Pass& p) {
    if (modes.heading_mode || modes.equidist_mode) {
        p.selection = select_heading_or_radius();
        return;
    }
    // A path is drawn only on the map (not in cities-only mode) and only when a Home exists.
    if (!modes.cities_only && selection_state.home_index >= 0) trace_path(selection_state.window_city);
    wait_keys_released();
    // Outside MultiPath, Enter clears the Home and End read-outs once either of them is set.
    if (!modes.multipath_mode && (selection_state.home_index >= 0 || selection_state.end_index >= 0)) clear_home_end_readouts();
    clear_text_strip(510);
}

// Space draws the pointer again where it is.
void redraw_pointer() {
    // The pointer is hidden, the keys are waited on, and the pointer is set to its own position
    // before it is shown again.
    mouse_cursor(0);
    wait_keys_released();
    int mx, my;
    mouse_state(&mx, &my);
    mouse_set_position(mx, my);
    mouse_cursor(1);
}

// A new Home or End; with both chosen the loop ends.
void settle_selection(LoopRun& run, const Pass& p) {
    // Only codes that selection_chosen accepts are committed, so SELECTION_NONE changes nothing.
    if (selection_chosen(p.selection)) commit_selection(p.selection);
    // Choosing the same city for Home and End does not end the loop. When the two differ, the
    // antipode cross is updated with 1 before leaving.
    if (selection_state.home_index >= 0 && selection_state.end_index >= 0 && selection_state.home_index != selection_state.end_index) {
        run.both_chosen = true;
        update_antipode_cross(p.x, p.y, 1);
    }
}

// Right button: the clue of the element under the mouse.
void right_click(const Pass& p) {
    const ScreenElement* e = element_at(p.x, p.y, ElementUse::CLUE, screen_modes());
    // With no clue under the pointer, the code waits for the right button to be let go, so one
    // press is not read again on the next pass.
    if (e && e->clue != NO_CLUE) show_clue(e->clue, p.x, p.y);
    else wait_mouse_released(1);
}

void end_of_pass(LoopRun& run, const Pass& p) {
    if (run.erase_dots_at_end) {
        // The dots are erased by plotting them again in the land colour.
        plot_city_dots(colours::LAND);
        run.erase_dots_at_end = false;
    }
    // The window's city follows the current city only while that index is inside the table.
    if (modes.cities_only && selection_state.current_city >= 0 && selection_state.current_city < city_table.count) selection_state.window_city = selection_state.current_city;
    // the key handled has been let go: empty the queue
    if (p.key_handled && kbd_port60() > 128) flush_keyboard();
    if (run.clear_readouts_at_end) {
        clear_home_end_readouts();
        run.clear_readouts_at_end = false;
    }
    refresh_clock();
    // Cleared after the first pass, so loop_entry's first-entry branch runs once until something
    // sets the flag again.
    controls.first_entry = 0;
}

// Both chosen: leave for the path tracer.
void loop_exit() {
    CommandMemory& m = command_memory;
    // The next window city is Home when Home is a valid index; otherwise it stays the window's
    // city. In cities-only MultiPath it is End. End is non-negative here because the loop only
    // ends with both chosen.
    m.next_window_city = selection_state.home_index >= 0 && selection_state.home_index < city_table.count ? selection_state.home_index : selection_state.window_city;
    if (modes.multipath_mode && modes.cities_only && selection_state.end_index < city_table.count) m.next_window_city = selection_state.window_city = selection_state.end_index;
    mouse_cursor(0);
    // The map under the city window is restored only when it was saved and the window is showing.
    if (save_unders.map_under_city_window.saved && modes.cities_only) restore_area(&save_unders.map_under_city_window, 34, 297);
    draw_window_arrows(0);
    mouse_cursor(1);
}

}  // namespace

// Resets every field of CommandMemory to its initial value.
void reset_command_memory() { command_memory = CommandMemory{}; }

// Returns 0 once a Home and a different End are chosen. A Q key or a STOP click returns the result
// of quit_by_key or quit_by_stop instead.
int command_loop() {
    loop_entry();
    forget_mouse_readout();
    LoopRun run;
    while (!run.both_chosen) {
        Pass p;
        // the buttons are read once a pass, below, so that a short click
        // waits there
        mouse_position(&p.x, &p.y);
        if (!modes.cities_only) update_mouse_readout(p.x, p.y);
        read_pass_key(p);
        // Keys run before the buttons are read, so a command a key starts can move the pointer
        // first.
        if (p.key >= 0 && !p.extended && letter_key(p)) return quit_by_key();
        if (p.key >= 0 && p.extended) extended_key(p);

        // the mouse as the keys' commands left it
        p.buttons = mouse_state(&p.x, &p.y);
        if (p.buttons != 1) run.scroll_delay = 4;
        // The antipode cross follows the pointer each pass while the mouse is enabled and the
        // cross is shown.
        if (controls.mouse_enabled && overlays.antipode_shown) update_antipode_cross(p.x, p.y, 0);
        if (p.buttons == 1 && left_press(run, p)) return quit_by_stop();
        scroll_by_arrow_or_key(run, p);

        // Enter and Space run after the mouse handlers, and a selection Enter makes is settled in
        // this same pass.
        if (p.key == KEY_ENTER && !p.extended) enter_key(p);
        if (p.key == ' ' && !p.extended) redraw_pointer();
        settle_selection(run, p);
        if (p.buttons == 2) right_click(p);
        end_of_pass(run, p);
    }
    loop_exit();
    return 0;
}

int after_path() {
    // A nonzero chooser result keeps the path by redrawing it in colour 2 and marks the map as
    // dirty. Zero restores the colours that were under the path.
    int save = erase_save_chooser(CHOOSER_AFTER_PATH);
    if (save) overlays.map_debris = 1;
    flush_keyboard();
    mouse_cursor(0);
    // latest first, so a pixel the path crossed twice gets its first colour
    for (int i = path_data.path_pixel_count - 1; i >= 0; i--) {
        const PathPixel& p = path_data.path_pixels[i];
        if (save) {
            // When the path is kept, pixels whose recorded colour underneath was 7 are left as the
            // path drew them.
            if (p.under == 7) continue;
            vga_set_color(2);
        } else {
            vga_set_color(p.under);
        }
        vga_set_pixel(p.x, p.y);
    }
    forget_home_end();
    // Neither marker is shown now. Setting after_path_state makes the next clear-strip click also
    // clear the read-outs.
    selection_state.last_home_shown = selection_state.last_end_shown = -1;
    command_memory.after_path_state = 1;
    show_prompt_line(PROMPT_RESTING);
    mouse_cursor(1);
    reset_path_state();
    return 0;
}

