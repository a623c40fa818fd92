/*
 * Draws the status figures below the map: the counts of cities and of described cities, and the
 * set name. It also shows a city's nation and description on the prompt line. city_note_shown
 * records whether a description is on the prompt line, so that clearing the note redraws the strip
 * only when needed.
 */
#include "cities/city_status.h"

#include <cstdio>

#include "state/city_set.h"
#include "state/city_table.h"
#include "frame/platform/vga.h"
#include "ui/input_waits.h"
#include "ui/prompt_line.h"
#include "ui/stroke_font.h"

namespace {

int city_note_shown = 0;   // a city's note is on the prompt line

}  // namespace

void show_set_status() {
    count_described_cities();
    mouse_cursor(0);
    char text[16];
    vga_set_color(3);
    vga_rectangle(VGA_FILL, 222, 440, 272, 447);
    vga_set_color(0);
    select_font_size(2);
    // "%3d" right-aligns up to three digits in a fixed place.
    snprintf(text, sizeof text, "%3d", city_table.count);
    set_text_origin(222, 446);
    draw_text(text);
    snprintf(text, sizeof text, "%3d", city_table.described_count);
    set_text_origin(250, 446);
    draw_text(text);
    vga_set_color(3);
    vga_rectangle(VGA_FILL, 318, 440, 376, 447);
    char shown[sizeof city_set.set_name];
    int n = 0;
    // The name stops at the first character at or below 47, such as '.', '/' or a space, so
    // "seaport.cty" shows as "SEAPORT".
    for (; n < (int)sizeof city_set.set_name - 1; n++) {
        unsigned char c = (unsigned char)city_set.set_name[n];
        if (c <= 47) break;
        shown[n] = (char)(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    shown[n] = 0;
    vga_set_color(0);
    set_text_origin(318, 446);
    draw_text(shown);
    mouse_cursor(1);
}

void show_city_note(int flag, int index) {
    if (flag == 0) {
        // Without a note shown, clearing leaves the prompt line alone.
        if (city_note_shown) {
            show_prompt_line(PROMPT_STRIP);
            city_note_shown = 0;
        }
        return;
    }
    const CityRecord& c = city_entry(index);
    show_prompt_line(PROMPT_CLEAR);
    mouse_cursor(0);
    char nation[NATION_LENGTH + 1];
    for (int i = 0; i < NATION_LENGTH; i++) nation[i] = c.nation[i];
    nation[NATION_LENGTH] = 0;
    vga_set_color(15);
    select_font_size(3);
    set_text_origin(34, 475);
    draw_text(nation);
    bool described = false;
    // Only the first 20 characters are checked; any one in 33..127 counts as a description. An
    // all-blank one restores the strip and clears the flag.
    for (int i = 0; i < 20; i++) {
        unsigned char ch = (unsigned char)c.description[i];
        if (ch >= 33 && ch <= 127) described = true;
    }
    if (described) {
        char text[DESCRIPTION_LENGTH + 1];
        for (int i = 0; i < DESCRIPTION_LENGTH; i++) text[i] = c.description[i];
        text[DESCRIPTION_LENGTH] = 0;
        vga_set_text_position(30, 24);
        vga_set_text_color(6);
        vga_out_text(text);
        city_note_shown = 1;
        mouse_cursor(1);
    } else {
        mouse_cursor(1);
        show_prompt_line(PROMPT_STRIP);
        city_note_shown = 0;
    }
}

bool city_note_up() { return city_note_shown != 0; }
