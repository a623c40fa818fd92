/*
 * Shows a framed three-line help box over a fixed area and blocks until a mouse button, a key or a
 * held shift key closes it. The area under the box is saved first and put back on close. The fill,
 * frame and text colours come from the clue number. Afterwards the prompt line is set to suit
 * where the clue was asked from.
 */
#include "ui/clue_box.h"

#include "state/modes.h"
#include "frame/platform/dos.h"
#include "frame/platform/vga.h"
#include "ui/clue_texts.h"
#include "ui/input_waits.h"
#include "ui/prompt_line.h"
#include "ui/save_under.h"
#include "ui/stroke_font.h"
#include "state/controls.h"

static const int BOX_X1 = 119, BOX_Y1 = 280, BOX_X2 = 320, BOX_Y2 = 329;

static int box_fill_colour(int n) {
    switch (n) {
    case CLUE_MAIN_SCREEN: case CLUE_MOUSE_BUTTONS: return 3;
    case CLUE_ONELINE_ICON: case CLUE_REDRAW_ICON: case CLUE_SEALANES_ICON: case CLUE_SCALE_ICON:
    case CLUE_GAME_EXAMPLE: return 12;
    case CLUE_LATLONG_ICON: return 4;
    case CLUE_GAME_RESULTS: return 2;
    default: return 1;
    }
}

// Clues not listed take their frame colour from the text colour: 14 gives 15, 11 gives 11 and any
// other gives 13, so clue 3 (text 15) gets a frame of 13.
static int box_frame_colour(int n) {
    switch (n) {
    case CLUE_REDRAW_ICON: return 5;
    case CLUE_SEALANES_ICON: case CLUE_SCALE_ICON: return 7;
    case CLUE_DATA_ICON: return 3;
    case CLUE_ZONES_ICON: return 6;
    case CLUE_LATLONG_ICON: return 14;
    case CLUE_GAME_EXAMPLE: return 2;
    default: break;
    }
    int text = clue_text_colour[n];
    if (text == 14) return 15;
    if (text == 11) return 11;
    return 13;
}

static void draw_clue_text(int n) {
    int colour = clue_text_colour[n];
    // In EquiDist mode the erase/save clue is drawn in colour 14.
    if (n == CLUE_ERASE_SAVE && modes.equidist_mode) colour = 14;
    vga_set_color(colour);
    select_font_size(3);
    set_text_origin(126, 294);
    // Each NUL ends a line with a newline.
    for (int i = 0; i < CLUE_TEXT_BYTES; i++) {
        unsigned char c = (unsigned char)clue_texts[n][i];
        if (c == 0) {
            text_newline();
            // Only the OneLine clue's first line uses its table colour; the lines after it are in
            // 14.
            if (n == CLUE_ONELINE_ICON) vga_set_color(14);
        } else {
            draw_glyph(c);
        }
    }
}

// Waits for a button press, a key (consumed) or a held Shift, Ctrl or Alt.
// Returns the buttons pressed, 0 for a key or a shift key.
static int wait_for_close() {
    for (;;) {
        if (!controls.no_mouse_driver) {
            int mx, my;
            int buttons = mouse_state(&mx, &my) & 3;
            if (buttons) return buttons;
        }
        if (kbd_hit()) {
            // An extended key gives a zero byte and then its scan code, and both are read.
            if (kbd_read() == 0) kbd_read();
            wait_keys_released();
            return 0;
        }
        if (shift_test()) return 0;
    }
}

static void final_message(int n) {
    switch (n) {
    case CLUE_HEADING_DIAL: show_prompt_line(PROMPT_HEADING_DIAL); break;
    case CLUE_RADIUS_PANEL: show_prompt_line(PROMPT_RADIUS_PANEL); break;
    case CLUE_ERASE_SAVE:
        // The erase/save clue picks one of three prompts, by mode and by whether the chooser was
        // saved.
        if (modes.equidist_mode) show_prompt_line(PROMPT_RADIUS_CHOOSER);
        else if (controls.chooser_saved) show_prompt_line(PROMPT_SAVE_OR_ERASE);
        else show_prompt_line(PROMPT_PATH_CHOOSER);
        break;
    case CLUE_MOUSE_BUTTONS:
        wait_keys_released();
        show_prompt_line(PROMPT_RESTING);
        break;
    case CLUE_DATA_BOX:
        mouse_cursor(0);
        wait_keys_released();
        wait_mouse_released(0);
        break;
    // the clues of dialogs that keep their own prompt line
    case CLUE_ONELINE_VIEWER: case CLUE_MULTIPATH_END: case CLUE_AIR_PRINT: case CLUE_AIR_MENU:
    case CLUE_GAME_READY: case CLUE_GAME_MENU: case CLUE_GAME_CLEAR_MAP: case CLUE_GAME_RESULTS:
    case CLUE_PLAYER_NAME: case CLUE_NAME_ENTRY: case CLUE_GAME_SOUND:
        break;
    default: show_prompt_line(PROMPT_RESTING); break;
    }
}

void show_clue(int n, int x, int y) {
    // Clue numbers out of range return at once.
    if (n < 0 || n >= CLUE_COUNT) return;
    if (!save_unders.clue_box_buffer.data) allocate_save_buffers();
    mouse_cursor(0);
    // Saved before drawing, so the close can put back what the box covers.
    save_area(&save_unders.clue_box_buffer, BOX_X1, BOX_Y1, BOX_X2, BOX_Y2);

    vga_set_color(box_fill_colour(n));
    vga_rectangle(VGA_FILL, BOX_X1, BOX_Y1, BOX_X2, BOX_Y2);
    vga_set_color(box_frame_colour(n));
    vga_rectangle(VGA_BORDER, BOX_X1, BOX_Y1, BOX_X2, BOX_Y2);
    vga_rectangle(VGA_BORDER, BOX_X1 + 1, BOX_Y1 + 1, BOX_X2 - 1, BOX_Y2 - 1);
    draw_clue_text(n);
    // The game example returns at once, with the box still up and nothing restored.
    if (n == CLUE_GAME_EXAMPLE) return;

    if (n != CLUE_ONELINE_VIEWER && n != CLUE_MULTIPATH_END && n != CLUE_AIR_PRINT &&
        n != CLUE_AIR_MENU) {
        show_prompt_line(PROMPT_UNDER_CLUE);
        show_prompt_line(PROMPT_CLUE_KEYS);
    }
    mouse_cursor(0);
    // The right press that opened the clue is let go first, or the wait below would close the box
    // at once.
    if (!controls.no_mouse_driver) wait_mouse_released(1);
    int buttons = wait_for_close();

    restore_area(&save_unders.clue_box_buffer, BOX_X1, BOX_Y1);
    // A right press that closed the box is also waited out, so the caller does not find it still
    // down.
    if ((buttons & 2) && !controls.no_mouse_driver) wait_mouse_released(1);
    // The pointer returns to (x, y), except for the .AIR menu clue.
    if (n != CLUE_AIR_MENU && !controls.no_mouse_driver) mouse_set_position(x, y);
    final_message(n);
    mouse_cursor(1);
}

void show_clue_at_pointer(int n) {
    int x, y;
    mouse_state(&x, &y);
    show_clue(n, x, y);
}
