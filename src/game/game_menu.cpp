// The set-up dialogs of the game.
#include "game/game_menu.h"

#include <cstdio>
#include <initializer_list>
#include <cstring>

#include "state/city_table.h"
#include "cities/city_window.h"
#include "state/modes.h"
#include "frame/platform/dos.h"
#include "frame/platform/vga.h"
#include "game/awards.h"
#include "state/game_state.h"
#include "map/palette_scheme.h"
#include "map/pc_clock.h"
#include "ui/clue_box.h"
#include "ui/delays.h"
#include "ui/dialog.h"
#include "ui/draw.h"
#include "ui/input_waits.h"
#include "ui/prompt_line.h"
#include "ui/save_under.h"
#include "ui/stroke_font.h"
#include "game/game_hooks.h"
#include "state/controls.h"
#include "state/overlays.h"
#include "state/selection.h"

namespace {

// What the game's dialogs cover.
struct MenuBuffers {
    // The game's dialog box is saved here. The Name/Description dialog stores its 160..480 by
    // 204..265 area in it.
    SaveBuffer game_dialog_buffer = {};
    // This buffer is shared by the menu, the messages, the yes/no boxes, the sound box, the caveat
    // and the instructions. So only one of them can be open at a time, or one would overwrite what
    // another saved.
    SaveBuffer game_shared_buffer = {};
    // Holds the clue example area the mode dialog covers, 119..320 by 280..329.
    SaveBuffer clue_area_buffer = {};
};

MenuBuffers buffers;

}  // namespace

// Remembered pointer positions of the dialogs.
static struct {
    // A position of {0, 0} means "not yet chosen". sound_prompt and choose_target_mode test for it
    // and fill in their own starting point.
    dialog::Memory menu = {315, 131};
    dialog::Memory erase = {270, 175};
    dialog::Memory mode = {0, 0};
    dialog::Memory sound = {0, 0};
} memory;

// These must run before any save_area below. The sizes fit the largest area each buffer takes:
// 160..480 is 321 pixels wide and 204..265 is 62 rows, and 150..490 for the game menu is 341 wide.
void allocate_game_buffers() {
    allocate_save_buffer(&buffers.game_dialog_buffer, 321, 62);
    allocate_save_buffer(&buffers.game_shared_buffer, 341, 162);
    allocate_save_buffer(&buffers.clue_area_buffer, 202, 50);
}

// Passed as the each_pass callback of every dialog and wait here, so a shown PC clock keeps
// running while the game waits for input.
static void keep_clock() {
    if (overlays.clock_shown) update_pc_clock(1);
}

// Centres the name on text row 1 at column 40 - n/2. For example, a 10-letter name starts at
// column 35. An empty name draws nothing.
void write_player_name(int colour) {
    int n = (int)std::strlen(game_state.player_name);
    if (n == 0) return;
    draw::text(1, 40 - n / 2, colour, game_state.player_name);
}

void show_practice_banner() {
    mouse_cursor(0);
    define_font_size(13, 9, 11, 3, 11);
    draw::label(13, 15, 220, 28, " - PRACTICE ONLY -");
    mouse_cursor(1);
}

void too_few_cities_message() {
    mouse_cursor(0);
    save_area(&buffers.game_shared_buffer, 240, 145, 400, 205);
    draw::fill(1, 240, 145, 400, 205);
    draw::frame(6, 240, 145, 400, 205);
    draw::frame(2, 241, 146, 399, 204);
    draw::label(2, 6, 245, 160, "At least sixty cities  ");
    draw::label(2, 6, 245, 170, "must be active for the ");
    draw::label(2, 6, 245, 180, "games to be played.    ");
    char line[64];
    // The count is formatted into a 64-byte line, so the message shows the current number of
    // active cities.
    std::snprintf(line, sizeof line, "Only %d are now active.", city_table.count);
    draw::label(2, 6, 245, 190, line);
    draw::label(2, 6, 248, 200, "       <AnyKey>");
    dialog::wait_key(keep_clock);
    restore_area(&buffers.game_shared_buffer, 240, 145);
}

// Five ellipses are drawn one tick apart, each narrower and taller than the last. k = 0 spans x
// 605..625 from y 210, and k = 4 spans 613..617 from y 202.
void olympics_icon_animation() {
    mouse_cursor(0);
    draw::frame(13, 595, 195, 635, 219);
    draw::fill(0, 596, 196, 634, 218);
    draw::fill(1, 608, 212, 622, 215);
    draw::fill(1, 611, 216, 619, 218);
    static const int colours[5] = {11, 15, 14, 6, 2};
    for (int k = 0; k < 5; k++) {
        vga_set_color(colours[k]);
        vga_ellipse(VGA_BORDER, 605 + 2 * k, 210 - 2 * k, 625 - 2 * k, 212);
        delay_ticks(1);
    }
}

// Returns 0 for Exit and 1 for Games or Practice, and sets practice only for Practice. choice
// indexes chosen[], so the dialog's result must be 0, 1 or 2.
int game_menu() {
    game_state.practice = 0;
    mouse_cursor(0);
    save_area(&buffers.game_shared_buffer, 150, 111, 490, 152);
    draw::frame(2, 150, 111, 490, 152);
    draw::frame(2, 151, 112, 489, 151);
    draw::fill(12, 152, 112, 488, 150);
    static const int boxes[3][4] = {{161, 118, 259, 145}, {271, 118, 369, 145}, {380, 118, 479, 145}};
    static const int outline_colours[3] = {10, 15, 11};
    for (int i = 0; i < 3; i++) {
        draw::fill(1, boxes[i][0], boxes[i][1], boxes[i][2], boxes[i][3]);
        draw::frame(outline_colours[i], boxes[i][0], boxes[i][1], boxes[i][2], boxes[i][3]);
    }
    draw::labels({{0, 14, 172, 129, "    Games   "}, {0, 14, 284, 129, "  Practice "}, {0, 14, 389, 129, "     Exit   "},
                  {0, 0, 169, 140, "Full 12 rounds"}, {0, 0, 279, 140, "Only 3 rounds."}, {0, 0, 389, 140, " Leave Games  "}});
    enum { GAMES, PRACTICE, EXIT };
    static const dialog::Rect area = {162, 120, 478, 143};
    static const dialog::Button buttons[] = {
        {{162, 120, 260, 143}, GAMES},
        {{271, 120, 369, 143}, PRACTICE},
        {{380, 120, 478, 143}, EXIT, false},
    };
    static const dialog::Key keys[] = {{KEY_ESC, EXIT}, {'Q', EXIT}, {'q', EXIT}};
    const dialog::Dialog menu = {
        .buttons = buttons,
        .keys = keys,
        .clue = CLUE_GAME_MENU,
        .order = dialog::Order::KEYS_FIRST,
        // Enter between two buttons takes effect once the pointer reaches one
        .key_stays = true,
        .memory = &memory.menu,
        .each_pass = keep_clock,
    };
    // The pointer is held inside the three buttons' strip and starts at the remembered menu
    // position.
    dialog::confine(area, memory.menu.x, memory.menu.y);
    mouse_cursor(1);
    int choice = dialog::run(menu).result;
    static const int chosen[3][4] = {{163, 120, 257, 143}, {273, 120, 367, 143}, {382, 120, 477, 143}};
    mouse_cursor(0);
    // The chosen box gets a colour 14 frame and stays lit for two ticks before the dialog is taken
    // away.
    draw::frame(14, chosen[choice][0], chosen[choice][1], chosen[choice][2], chosen[choice][3]);
    delay_ticks(2);
    restore_area(&buffers.game_shared_buffer, 150, 111);
    // The top bar stays filled in colour 1 until every button is released, then it is cleared to
    // 0.
    draw::fill(1, 0, 0, 639, 65);
    dialog::wait_released(keep_clock);
    draw::fill(0, 0, 0, 639, 65);
    if (choice == 1) game_state.practice = 1;
    mouse_cursor(1);
    return choice == 2 ? 0 : 1;
}

// A question in a box with a YES and a NO button, described as data.
struct Answer {
    dialog::Rect button;
    int frame_colour, fill_colour, label_colour, label_x;
    const char* label;
};
struct YesNoBox {
    // saved and box are separate because a box may draw less than it saves. The name question
    // saves down to y 192 but draws only to 190.
    dialog::Rect saved, box;
    int frame_colour, fill_colour;
    int question_size, question_x, question_y;
    const char* question;
    Answer yes, no;
    int label_y;
    dialog::Rect pointer_area;
};

// Saves what the box covers, draws it and keeps the pointer on the buttons,
// at (x, y).
static void open_yes_no(const YesNoBox& q, int x, int y) {
    mouse_cursor(0);
    save_area(&buffers.game_shared_buffer, q.saved.x1, q.saved.y1, q.saved.x2, q.saved.y2);
    draw::panel(q.frame_colour, q.fill_colour, q.box.x1, q.box.y1, q.box.x2, q.box.y2);
    draw::label(q.question_size, 6, q.question_x, q.question_y, q.question);
    for (const Answer* a : {&q.yes, &q.no}) {
        const dialog::Rect& r = a->button;
        draw::frame(a->frame_colour, r.x1, r.y1, r.x2, r.y2);
        draw::fill(a->fill_colour, r.x1 + 1, r.y1 + 1, r.x2 - 1, r.y2 - 1);
    }
    draw::label(2, q.yes.label_colour, q.yes.label_x, q.label_y, q.yes.label);
    draw::label(2, q.no.label_colour, q.no.label_x, q.label_y, q.no.label);
    dialog::confine(q.pointer_area, x, y);
    mouse_cursor(1);
}

// If the answer is YES, the map is cleared through the clear_map hook at the pointer's position.
// In either case the top bar is cleared and, during a practice, its banner is drawn again. Pointer
// ranges and the keyboard are then reset.
void erase_map_prompt() {
    static const YesNoBox box = {
        {210, 150, 430, 185}, {210, 150, 430, 185}, 2, 1,
        2, 220, 162, "Erase map, before proceeding?",
        {{250, 167, 280, 181}, 10, 12, 2, 255, "YES"},
        {{360, 167, 390, 181}, 11, 0, 2, 370, "NO"},
        177, {252, 168, 390, 180}};
    enum { NO, YES };
    // keys are not read, but a click while one waits answers NO
    static const dialog::Button buttons[] = {
        {{360, 0, 639, 479}, NO},
        {{0, 0, 639, 479}, NO, true, true},
        {{0, 0, 280, 479}, YES},
    };
    const dialog::Dialog erase = {
        .buttons = buttons,
        .click_key = 0,
        .clue = CLUE_GAME_CLEAR_MAP,
        .order = dialog::Order::MOUSE_ONLY,
        .memory = &memory.erase,
        .each_pass = keep_clock,
    };
    open_yes_no(box, memory.erase.x, memory.erase.y);
    // Waiting for release first keeps a button still held from before the box opened from being
    // read as an answer.
    dialog::wait_released(keep_clock);
    delay_ticks(2);
    int yes = dialog::run(erase).result == YES;
    mouse_cursor(0);
    restore_area(&buffers.game_shared_buffer, 210, 150);
    dialog::wait_released(keep_clock);
    if (yes) {
        delay_ticks(2);
        int x, y;
        mouse_state(&x, &y);
        // The hook is given the pointer's current position, where it puts the pointer back once
        // the map is cleared.
        game_hooks.clear_map(x, y);
        mouse_cursor(0);
    }
    draw::fill(0, 0, 0, 639, 64);
    if (game_state.practice) show_practice_banner();
    working_mouse_ranges();
    forget_home_end();
    flush_keyboard();
    mouse_cursor(1);
}

// Edits the name in a 300 by 32 box whose corner is at (a, b). before keeps a 22-byte copy so Esc
// can put a previous name back. Characters go in one at a time, at most 21 of them, and index 21
// is set to zero at the end.
void edit_player_name(int a, int b) {
    GameState& g = game_state;
    char before[22];
    std::memcpy(before, g.player_name, sizeof before);
    int had_name = before[0] != 0;
    mouse_cursor(0);
    if (had_name) write_player_name(1);
    std::memset(g.player_name, 0, sizeof g.player_name);
    draw::fill(2, a + 2, b + 2, a + 298, b + 30);
    delay_ticks(1);
    draw::fill(1, a + 2, b + 2, a + 298, b + 30);
    draw::frame(6, a, b, a + 300, b + 32);
    draw::frame(6, a + 1, b + 1, a + 299, b + 31);
    draw::fill(12, a + 59, b + 14, a + 210, b + 30);
    draw::label(3, 6, a + 19, b + 26, "Name:");
    draw::label(2, 12, a + 19, b + 11, "(This entry is optional.)");
    draw::label(2, 2, a + 220, b + 24, "<Enter> OK");
    draw::label(2, 2, a + 220, b + 11, "<F6> Clear");
    wait_keys_released();
    dialog::wait_released(keep_clock);
    draw::fill(0, a + 59, b + 14, a + 210, b + 30);
    select_font_size(3);
    vga_set_color(15);
    mouse_set_position(630, 470);
    mouse_cursor(0);
    // n counts typed characters. Character n is drawn 7 pixels apart at x = a + 64 + 7n, so the
    // fourth (n = 3) sits at a + 85.
    int n = 0;
    for (;;) {
        keep_clock();
        int x, y;
        int buttons = mouse_state(&x, &y);
        // A left click ends the entry just as Enter does, keeping what was typed.
        if (buttons & 1) break;
        int key = dialog::read_key();
        // The right button or F1 shows the name clue at the pointer, then goes back to reading
        // without counting as a key.
        if ((buttons & 2) || key == 256 + SCAN_F1) {
            show_clue(CLUE_NAME_ENTRY, x, y);
            wait_mouse_released(1);
            mouse_cursor(0);
            continue;
        }
        // A key value of 0 means no key was waiting this pass.
        if (key == 0) continue;
        if (key == KEY_ENTER) break;
        if (key == KEY_ESC) {
            draw::fill(0, a + 59, b + 14, a + 210, b + 30);
            if (had_name) std::memcpy(g.player_name, before, sizeof before);
            draw::label(3, 2, a + 64, b + 26, g.player_name);
            delay_ticks(2);
            break;
        }
        if (key == KEY_BACKSPACE) {
            if (n > 0) {
                n--;
                g.player_name[n] = ' ';
                draw::fill(0, a + 64 + 7 * n, b + 18, a + 69 + 7 * n, b + 29);
            }
        } else if (key == 256 + SCAN_F6) {
            for (int i = 0; i < 21; i++)
                if (g.player_name[i]) g.player_name[i] = ' ';
            n = 0;
            draw::fill(0, a + 59, b + 14, a + 210, b + 30);
        } else if (key > 31 && key < 256 && n < 21) {
            g.player_name[n] = (char)key;
            char one[2] = {(char)key, 0};
            draw::label(3, 15, a + 64 + 7 * n, b + 26, one);
            n++;
        }
    }
    g.player_name[21] = 0;
}

// The box is drawn and its YES/NO dialog run. Esc counts as NO. YES opens the editor with its
// corner at (170, 160), so its 300 by 32 frame ends at (470, 192), the same area the box saved.
// Afterwards the area is put back and the name is rewritten on the top row in colour 13.
void ask_player_name() {
    static const YesNoBox box = {
        {170, 160, 470, 192}, {170, 160, 470, 190}, 2, 12,
        3, 177, 179, "Enter/change player's name?",
        {{370, 169, 410, 181}, 0, 2, 0, 380, "YES"},
        {{420, 169, 460, 181}, 0, 2, 0, 434, "NO"},
        178, {370, 171, 458, 179}};
    enum { YES, NO };
    static const dialog::Button buttons[] = {
        {{370, 171, 409, 179}, YES},
        {{421, 171, 458, 179}, NO},
    };
    static const dialog::Key keys[] = {{KEY_ESC, NO}};
    const dialog::Dialog ask = {
        .buttons = buttons,
        .keys = keys,
        .clue = CLUE_PLAYER_NAME,
        .clue_key = 256 + SCAN_F1,
        .clue_first = true,
        .each_pass = keep_clock,
    };
    wait_keys_released();
    open_yes_no(box, 440, 175);
    if (dialog::run(ask).result == YES) edit_player_name(170, 160);
    mouse_cursor(0);
    draw::fill(12, 172, 162, 468, 188);
    dialog::wait_released(keep_clock);
    restore_area(&buffers.game_shared_buffer, 170, 160);
    draw::fill(0, 150, 0, 470, 15);
    write_player_name(13);
    mouse_cursor(1);
}

// Asks whether sound is on. Result 1 is ON and 0 is OFF, and Esc also gives 0. The answer is
// stored in both sound_on and last_sound_choice, and the speaker symbol is drawn when sound is on.
void sound_prompt() {
    GameState& g = game_state;
    wait_keys_released();
    mouse_cursor(0);
    save_area(&buffers.game_shared_buffer, 180, 190, 460, 222);
    draw::frame(6, 225, 190, 415, 220);
    draw::frame(6, 226, 191, 414, 219);
    draw::fill(2, 227, 192, 413, 218);
    draw::label(3, 0, 300, 210, "Sound?");
    draw::fill(1, 260, 201, 290, 211);
    draw::fill(1, 350, 201, 380, 211);
    draw::label(2, 14, 269, 209, "ON");
    draw::label(2, 0, 356, 209, "OFF");
    // The first time, the pointer starts at (360, 205) over OFF.
    if (memory.sound.x == 0 && memory.sound.y == 0) memory.sound = {360, 205};
    // The remembered x is mirrored about x = 320 when the setting no longer matches the last
    // answer. For example, 360 over OFF becomes 280, which lies over ON (260..290).
    if (g.sound_on != g.last_sound_choice) memory.sound.x = 640 - memory.sound.x;
    // OFF takes every click right of ON, the gap between them included
    static const dialog::Rect area = {260, 200, 380, 210};
    static const dialog::Button buttons[] = {
        {{260, 200, 290, 210}, 1},
        {{291, 200, 380, 210}, 0},
    };
    static const dialog::Key keys[] = {{KEY_ESC, 0, true}};
    const dialog::Dialog sound = {
        .buttons = buttons,
        .keys = keys,
        .clue = CLUE_GAME_SOUND,
        .flush_after_key = true,
        .memory = &memory.sound,
        .each_pass = keep_clock,
    };
    dialog::confine(area, memory.sound.x, memory.sound.y);
    show_prompt_line(PROMPT_CLEAR);
    g.sound_on = 0;
    mouse_cursor(1);
    g.sound_on = dialog::run(sound).result;
    flush_keyboard();
    g.last_sound_choice = g.sound_on;
    mouse_cursor(0);
    if (g.sound_on) draw_speaker(1);
    draw::fill(2, 227, 192, 413, 218);
    dialog::wait_released(keep_clock);
    restore_area(&buffers.game_shared_buffer, 180, 190);
    show_prompt_line(PROMPT_CLEAR);
    mouse_cursor(1);
}

// Areas are put back in reverse of the order they were saved. The caveat box (x from 440) overlaps
// the mode dialog (x up to 480, y 260..265), so the dialog's saved pixels must be restored last to
// win.
static void put_back_mode_dialog(int caveat) {
    mouse_cursor(0);
    if (caveat) restore_area(&buffers.game_shared_buffer, 440, 260);
    restore_area(&buffers.clue_area_buffer, 119, 280);
    restore_area(&buffers.game_dialog_buffer, 160, 204);
}

// Each count is drawn in colour 11 when it is under 60 and in 6 otherwise. The name count is
// padded to three digits and the described count to two. The short lines draw end marks on either
// side of "entries/mode".
static void caveat_box() {
    save_area(&buffers.game_shared_buffer, 440, 260, 572, 328);
    draw::fill(1, 440, 260, 572, 328);
    draw::frame(11, 440, 260, 572, 328);
    draw::frame(modes.colors_alt ? 5 : 9, 441, 261, 571, 327);
    draw::label(2, 13, 445, 270, "    - CAVEAT -    ");
    draw::label(2, 0, 445, 281, "Minumum 60 entries");
    draw::label(2, 0, 445, 291, "needed for medals.");
    draw::label(2, 2, 445, 303, "   entries/mode   ");
    vga_move_to(444, 303);
    vga_line_to(444, 300);
    vga_line_to(462, 300);
    vga_move_to(551, 300);
    vga_line_to(568, 300);
    vga_line_to(568, 303);
    char n[8];
    int x, y;
    draw::label(2, 6, 445, 313, "Name...........");
    // text_pen reads where the last label ended, so each count follows straight after its dotted
    // leader.
    text_pen(&x, &y);
    std::snprintf(n, sizeof n, "%03d", city_table.count);
    draw::label(2, city_table.count < 60 ? 11 : 6, x, y, n);
    draw::label(2, 6, 445, 323, "Description.....");
    text_pen(&x, &y);
    std::snprintf(n, sizeof n, "%02d", city_table.described_count);
    draw::label(2, city_table.described_count < 60 ? 11 : 6, x, y, n);
    show_prompt_line(PROMPT_MEDAL_CAVEAT);
}

// Returns 0 when cancelled, with the screen put back, or 1 once a mode is chosen. On a choice it
// sets target_mode and target_count, and it clears medal_eligible, without ever setting it, when
// the counts for the chosen mode are under 60.
int choose_target_mode() {
    GameState& g = game_state;
    count_described_cities();
    mouse_cursor(0);
    save_area(&buffers.game_dialog_buffer, 160, 204, 480, 265);
    draw::frame(6, 160, 204, 480, 265);
    draw::frame(6, 161, 205, 479, 264);
    draw::fill(3, 162, 206, 478, 263);
    draw::label(3, 14, 226, 218, "Identify target cities using: ");
    draw::label(2, 2, 278, 230, "(select mode)");
    // The button colour marks too few cities. Description turns colour 12 when fewer than 60
    // cities are described, and otherwise takes the same colour as Name.
    draw::fill(city_table.count < 60 ? 1 : 2, 180, 234, 300, 246);
    draw::fill(city_table.described_count < 60 ? 12 : city_table.count < 60 ? 1 : 2, 340, 234, 460, 246);
    draw::label(3, 0, 225, 244, "Name");
    draw::label(3, 0, 362, 244, "Description");
    draw::label(2, 6, 185, 258, "City window drum");
    draw::label(2, 6, 339, 258, "Bottom level notes");
    save_area(&buffers.clue_area_buffer, 119, 280, 320, 329);
    show_clue(CLUE_GAME_EXAMPLE, 0, 0);
    mouse_cursor(0);
    // On first use the pointer starts over Name (x 239) when fewer than 60 cities are described,
    // and otherwise at x 320, between the two buttons.
    if (memory.mode.x == 0) memory.mode = {city_table.described_count < 60 ? 239 : 320, 240};
    enum { NAME, DESCRIPTION, BETWEEN, CANCEL };
    static const dialog::Rect area = {180, 234, 460, 246};
    // with no city to describe, a click on Description does nothing
    const dialog::Button buttons[] = {
        {{180, 234, 299, 246}, NAME},
        {{300, 234, 340, 246}, BETWEEN, false},
        {{341, 234, 460, 246}, city_table.described_count > 0 ? DESCRIPTION : BETWEEN, city_table.described_count > 0},
    };
    static const dialog::Key keys[] = {{KEY_ESC, CANCEL}, {'q', CANCEL}, {'Q', CANCEL}};
    const dialog::Dialog mode_dialog = {
        .buttons = buttons,
        .keys = keys,
        .clue = CLUE_GAME_EXAMPLE,
        .release_after_clue = false,
        .memory = &memory.mode,
        .each_pass = keep_clock,
    };
    dialog::confine(area, memory.mode.x, memory.mode.y);
    // The caveat box is shown only in a real game and only when either count is under 60.
    int caveat = !g.practice && (city_table.count < 60 || city_table.described_count < 60);
    if (caveat) caveat_box();
    mouse_cursor(1);
    g.target_mode = by_name;
    wait_keys_released();
    dialog::Choice choice;
    // BETWEEN is never a final answer, so the dialog runs again until Name, Description or a
    // cancel key is chosen.
    while ((choice = dialog::run(mode_dialog)).result == BETWEEN) {
        // a click between the two puts the pointer there next time
        if (choice.clicked && choice.x <= 340) memory.mode.x = 320;
    }
    if (choice.result == CANCEL) {
        flush_keyboard();
        put_back_mode_dialog(caveat);
        wait_keys_released();
        city_window.busy = 0;
        if (modes.cities_only) draw_city_window(selection_state.window_city);
        show_prompt_line(PROMPT_CLEAR);
        mouse_cursor(1);
        return 0;
    }
    if (choice.result == DESCRIPTION) g.target_mode = by_description;
    // target_count comes from the chosen mode's count. For example, choosing Description with 45
    // described cities gives 45 targets.
    g.target_count = g.target_mode == by_name ? city_table.count : city_table.described_count;
    mouse_cursor(0);
    if (g.target_mode == by_name) draw::frame(13, 177, 231, 303, 249);
    else draw::frame(13, 337, 231, 463, 249);
    delay_ticks(5);
    if (city_table.count < 60 || (g.target_mode == by_description && city_table.described_count < 60))
        g.medal_eligible = 0;
    if (caveat) restore_area(&buffers.game_shared_buffer, 440, 260);
    draw::fill(3, 162, 206, 478, 263);
    dialog::wait_released(keep_clock);
    show_prompt_line(PROMPT_CLEAR);
    restore_area(&buffers.clue_area_buffer, 119, 280);
    restore_area(&buffers.game_dialog_buffer, 160, 204);
    mouse_cursor(1);
    return 1;
}

// Shows five lines of instructions, then holds the pointer in a small 310..330 by 245..255 area
// until any click or key. Keys and buttons must be released before the saved area is put back.
void show_prep_instructions() {
    mouse_cursor(0);
    save_area(&buffers.game_shared_buffer, 160, 180, 480, 260);
    draw::frame(14, 160, 180, 480, 260);
    draw::frame(14, 161, 181, 479, 259);
    draw::fill(12, 162, 182, 478, 258);
    select_font_size(2);
    vga_set_color(15);
    set_text_origin(182, 194);
    static const char* lines[5] = {
        "To prep each round: press & hold mouse's", "[Left] button.  Release it to start.",
        "The target city will be immediately", "identified.  You have 10 seconds and",
        "three tries to locate it on the map."};
    for (const char* s : lines) {
        draw_text(s);
        text_newline();
    }
    vga_set_color(6);
    draw_text("             Good hunting.");
    dialog::confine({310, 245, 330, 255}, 320, 250);
    mouse_cursor(1);
    dialog::wait_click_or_key(keep_clock);
    mouse_cursor(0);
    draw::fill(12, 162, 182, 478, 258);
    wait_keys_released();
    flush_keyboard();
    dialog::wait_released(keep_clock);
    restore_area(&buffers.game_shared_buffer, 160, 180);
}
