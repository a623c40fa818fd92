/*
 * Runs the OneLine Notes tour. show_oneline_notes draws the viewer's frame, counter and legend and
 * saves the area under the Modes/Options brackets. It then loops: read_move returns up, down or
 * leave through dialog::run, and show_note writes the chosen note on the bottom line and outlines
 * the element it names. Before an outline is drawn, the pixels under its four edges are kept in
 * the file-local viewer record, and they are put back before the next note, so only one outline is
 * on screen at a time. On leaving, the brackets, the map under any city window drawn, and the
 * pointer's ranges and position are restored. controls.oneline_note persists, so the next tour
 * starts at the last note.
 */
#include "app/oneline_viewer.h"

#include <cstddef>
#include <vector>

#include "cities/city_window.h"
#include "state/modes.h"
#include "frame/platform/dos.h"
#include "frame/platform/vga.h"
#include "ui/screen_layout.h"
#include "map/pc_clock.h"
#include "map/world_map.h"
#include "ui/clue_box.h"
#include "ui/delays.h"
#include "ui/dialog.h"
#include "ui/draw.h"
#include "ui/input_waits.h"
#include "ui/key_labels.h"
#include "ui/oneline_notes.h"
#include "ui/prompt_line.h"
#include "ui/save_under.h"
#include "state/controls.h"
#include "state/overlays.h"
#include "state/selection.h"


// These are the results read_move gets back from dialog::run.
enum { MOVE_UP, MOVE_DOWN, MOVE_LEAVE };

// The pixels under the outline of the note shown (its four edges), put
// back when it goes.
namespace {

struct ViewerMarks {
    // One saved image per edge. outlined_note is -1 while no outline is drawn.
    std::vector<uint8_t> under_outline[4];
    int outlined_note = -1;
    SaveBuffer under_brackets = {};
};

ViewerMarks viewer;

}  // namespace

// Collapses one side of the rectangle to give edge 0 (top), 1 (bottom), 2 (left) or 3 (right).
static void outline_edges(const NoteOutline& o, int edge, int* x1, int* y1, int* x2, int* y2) {
    *x1 = edge == 3 ? o.x2 : o.x1;
    *x2 = edge == 2 ? o.x1 : o.x2;
    *y1 = edge == 1 ? o.y2 : o.y1;
    *y2 = edge == 0 ? o.y1 : o.y2;
}

static void outline_note(int n, int colour) {
    const NoteOutline& o = oneline_outlines[n];
    for (int edge = 0; edge < 4; edge++) {
        int x1, y1, x2, y2;
        outline_edges(o, edge, &x1, &y1, &x2, &y2);
        // Each buffer is resized to its edge's image size before the edge is read.
        viewer.under_outline[edge].resize((std::size_t)vga_image_size(x1, y1, x2, y2));
        vga_get_image(x1, y1, x2, y2, viewer.under_outline[edge].data());
    }
    viewer.outlined_note = n;
    // The frame is drawn only after all four edges are saved.
    draw::frame(colour, o.x1, o.y1, o.x2, o.y2);
}

static void put_back_outline() {
    // The outlined_note of -1 set below makes a second call do nothing.
    if (viewer.outlined_note < 0) return;
    const NoteOutline& o = oneline_outlines[viewer.outlined_note];
    for (int edge = 3; edge >= 0; edge--) {
        int x1, y1, x2, y2;
        outline_edges(o, edge, &x1, &y1, &x2, &y2);
        vga_put_image(x1, y1, viewer.under_outline[edge].data());
    }
    viewer.outlined_note = -1;
}

// What the "Modes" and "Options" brackets cover while the notes are shown.
static const int BRACKETS_X1 = 186, BRACKETS_Y1 = 355, BRACKETS_X2 = 590, BRACKETS_Y2 = 373;

// The escape box over the window arrows, for the icon form.
static void escape_box(int border, int text) {
    draw::frame(border, 4, 321, 28, 365);
    draw::label(7, text, 8, 345, "ESC");
}

static int mouse_down() {
    int x, y;
    // Bits 1 and 2 are the buttons; without a driver the result is 0.
    return controls.no_mouse_driver ? 0 : mouse_state(&x, &y) & 3;
}

// Shows note n; previous is the note outlined so far (-1 none).
static void show_note(int n, int* window_drawn) {
    int was = mouse_cursor_shown();
    mouse_cursor(0);
    put_back_outline();
    draw_note_counter(2);
    vga_set_color(0);
    // Blanks the note part of the bottom line (x 64..589, y 464..479).
    vga_rectangle(VGA_FILL, 64, 464, 589, 479);
    draw::text(30, 10, oneline_text_colour(n), oneline_notes[n]);
    // Notes 31..33 need the city window. It is drawn at most once per tour, and window_drawn tells
    // the caller to put back the map under it.
    if (n >= 31 && n <= 33 && !modes.cities_only && !*window_drawn) {
        draw_city_window_frame();
        mouse_cursor(0);
        *window_drawn = 1;
    }
    outline_note(n, oneline_highlight_colour(n));
    if (was) mouse_cursor(1);
    // The pause is 2 ticks, 4 while a button is held, plus 3 on note 0. For example, note 0 with a
    // button held waits 7 ticks.
    delay_ticks((mouse_down() ? 4 : 2) + (n == 0 ? 3 : 0));
    // Keys typed during the pause are dropped so they do not skip notes.
    flush_keyboard();
}

static void tick_clock() {
    if (overlays.clock_shown && !key_labels_shown()) update_pc_clock(1);
}

// The arrows and the ESC box of the icon form (with a driver), and the keys.
static int read_move(int form) {
    // The bands split the screen by y: up above 337, leave at 338..345, down from 348. With the
    // pointer held inside the ESC box, these bands are the box's parts.
    static const dialog::Button arrows[] = {
        {{0, 0, 639, 336}, MOVE_UP},
        {{0, 348, 639, 479}, MOVE_DOWN},
        {{0, 338, 639, 345}, MOVE_LEAVE},
    };
    static const dialog::Key keys[] = {
        {256 + SCAN_UP, MOVE_UP}, {256 + SCAN_DOWN, MOVE_DOWN}, {256 + SCAN_F1, MOVE_LEAVE},
        {KEY_ESC, MOVE_LEAVE},    {'q', MOVE_LEAVE},            {'Q', MOVE_LEAVE},
    };
    // The mouse counts only in the icon form with a driver; otherwise only keys are read.
    bool mouse = form == NOTES_FROM_ICON && !controls.no_mouse_driver;
    return dialog::run(dialog::Dialog{
        .buttons = arrows,
        .keys = keys,
        .click_key = 0,
        .clue = CLUE_ONELINE_VIEWER,
        .clue_first = true,
        .release_after_clue = false,
        .order = mouse ? dialog::Order::MOUSE_FIRST : dialog::Order::KEYS_ONLY,
        .each_pass = tick_clock,
        .each_pass_last = true,
    }).result;
}

void show_oneline_notes(int form) {
    int was_shown = mouse_cursor_shown();
    int old_x = 0, old_y = 0;
    // The pointer's position is kept so it can be put back on leaving.
    if (!controls.no_mouse_driver) mouse_state(&old_x, &old_y);
    if (form == NOTES_FROM_ICON) {
        mouse_cursor(0);
        escape_box(14, 11);
        // In the icon form the pointer is confined to the ESC box, with its ranges inside the
        // box's frame.
        if (!controls.no_mouse_driver) {
            mouse_set_position(20, 356);
            mouse_set_hrange(6, 26);
            mouse_set_vrange(323, 361);
        }
    }
    mouse_cursor(0);
    draw_help_icon(1, 15);
    draw_note_counter(2);
    draw::frame(14, 35, 428, 64, 457);
    vga_set_color(0);
    vga_rectangle(VGA_FILL, 0, 464, 64, 479);
    draw::text(30, 1, 13, "More<\x19\x18>");
    draw::text(30, 75, 11, "<Esc>");
    if (modes.cities_only) {
        draw_city_window(selection_state.window_city);
        mouse_cursor(0);
    }
    // The bracket buffer is allocated on the first tour and kept.
    if (!viewer.under_brackets.data)
        allocate_save_buffer(&viewer.under_brackets, BRACKETS_X2 - BRACKETS_X1 + 1, BRACKETS_Y2 - BRACKETS_Y1 + 1);
    save_area(&viewer.under_brackets, BRACKETS_X1, BRACKETS_Y1, BRACKETS_X2, BRACKETS_Y2);
    draw_modes_brackets(0);

    // A stored index out of range restarts the tour at note 0.
    if (controls.oneline_note < 0 || controls.oneline_note >= ONELINE_NOTE_COUNT) controls.oneline_note = 0;
    int window_drawn = 0;
    if (form == NOTES_FROM_ICON) mouse_cursor(1);
    show_note(controls.oneline_note, &window_drawn);
    for (;;) {
        int move = read_move(form);
        if (move == MOVE_LEAVE) break;
        // Up from note 0 wraps to the last note; down from the last note wraps to 0.
        if (move == MOVE_UP) controls.oneline_note = controls.oneline_note == 0 ? ONELINE_NOTE_COUNT - 1 : controls.oneline_note - 1;
        else controls.oneline_note = controls.oneline_note == ONELINE_NOTE_COUNT - 1 ? 0 : controls.oneline_note + 1;
        show_note(controls.oneline_note, &window_drawn);
    }

    mouse_cursor(0);
    // The outline's pixels go back before the bottom line is blanked.
    put_back_outline();
    vga_set_color(0);
    vga_rectangle(VGA_FILL, 0, 464, 639, 479);
    // the brackets go with the notes (without room to save, they stay in colour 6)
    if (viewer.under_brackets.saved) restore_area(&viewer.under_brackets, BRACKETS_X1, BRACKETS_Y1);
    else draw_modes_brackets(6);
    show_prompt_line(PROMPT_RESTING);
    mouse_cursor(0);
    // Icon, frame and counter are drawn again in their other colours.
    draw_help_icon(4, 2);
    draw::frame(4, 35, 428, 64, 457);
    draw_note_counter(4);
    if (form == NOTES_FROM_ICON) {
        escape_box(12, 12);
        // The pointer is held over x 34..65, y 426..459 until the button is released, then the
        // working ranges return.
        if (!controls.no_mouse_driver) {
            mouse_set_hrange(34, 65);
            mouse_set_vrange(426, 459);
            mouse_set_position(old_x, old_y);
            wait_mouse_released(0);
            working_mouse_ranges();
        }
    } else {
        wait_keys_released();
        if (!controls.no_mouse_driver) mouse_set_position(old_x, old_y);
    }
    // The map under the city window is restored only if show_note drew the window.
    if (window_drawn) restore_area(&save_unders.map_under_city_window, 34, 297);
    mouse_cursor(was_shown ? 1 : 0);
}
