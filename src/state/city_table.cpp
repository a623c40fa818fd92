/*
 * Fills and maintains the active city table. install_builtin_cities copies the built-in set into
 * blank-padded fixed fields, then converts the coordinates from degrees.minutes and counts the
 * described cities. Both of those steps loop over city_table.count, so the count is set first.
 * Names can also be stripped of accents for plain-text mode.
 */
#include "state/city_table.h"

#include <cstring>

#include "state/builtin_cities.h"
#include "frame/platform/vga.h"
#include "state/city_set.h"

CityTable city_table;

// Text longer than the width is cut off, no NUL is written, and empty text gives an all-blank
// field.
void set_padded_field(char* field, int width, const char* text) {
    int n = (int)strnlen(text, (size_t)width);
    memcpy(field, text, (size_t)n);
    memset(field + n, ' ', (size_t)(width - n));
}

// Every city's nation and description is blanked first; the notes then fill them in by city index.
// label_place is cleared in all 190 slots, not just the 150 used.
void install_builtin_cities(int fallback) {
    if (fallback) {
        vga_set_text_color(6);
        vga_set_background(4);
        vga_set_text_position(20, 33);
        vga_out_text("Using program's");
        vga_set_text_position(21, 33);
        vga_out_text(" default data.");
    }
    for (int i = 0; i < BUILTIN_CITY_COUNT; i++) {
        const BuiltinCity& b = builtin_cities[i];
        CityRecord& c = city_entry(i);
        set_padded_field(c.name, CITY_NAME_LENGTH, b.name);
        c.latitude = b.latitude;
        c.longitude = b.longitude;
        c.zone_time = b.zone_time;
        set_padded_field(c.description, DESCRIPTION_LENGTH, "");
        set_padded_field(c.nation, NATION_LENGTH, "");
    }
    for (int i = 0; i < BUILTIN_NOTE_COUNT; i++) {
        const BuiltinNote& n = builtin_notes[i];
        set_padded_field(city_entry(n.index).nation, NATION_LENGTH, n.nation);
        set_padded_field(city_entry(n.index).description, DESCRIPTION_LENGTH, n.description);
    }
    city_table.count = BUILTIN_CITY_COUNT;
    for (int i = 0; i < MAX_CITIES; i++) city_entry(i).label_place = 0;
    city_table.dots_stale = 1;
    convert_degrees_minutes();
    count_described_cities();
    city_set.using_builtin_cities = 1;
    strcpy(city_set.topten_file_name, "default.t10");
}

// Must run once per loaded set, since a second pass would scale the fraction again. For example,
// 51.30 becomes 51 + 0.30 × 1.667 = 51.5001, and -0.30 becomes -0.5 because the cast truncates
// towards zero.
void convert_degrees_minutes() {
    for (int i = 0; i < city_table.count; i++) {
        float* values[2] = {&city_entry(i).latitude, &city_entry(i).longitude};
        for (float* v : values) {
            float whole = (float)(int)*v;
            *v = whole + (*v - whole) * 1.667f;
        }
    }
}

// Only the first 50 characters are scanned, and bytes 33..127 count as printable; for example,
// five leading blanks give 55 - 5 = 50.
int description_length(int index) {
    const char* d = city_entry(index).description;
    for (int p = 0; p < 50; p++) {
        unsigned char c = (unsigned char)d[p];
        if (c >= 33 && c <= 127) return DESCRIPTION_LENGTH - p;
    }
    return 0;
}

void count_described_cities() {
    int n = 0;
    for (int i = 0; i < city_table.count; i++)
        if (description_length(i) != 0) n++;
    city_table.described_count = n;
}

// Bytes up to 128 pass unchanged and accented letters lose their accents (130 gives 'e'); any
// other byte above 128 becomes '_'.
char simplify_name_char(char ch) {
    unsigned char c = (unsigned char)ch;
    if (c <= 128) return ch;
    switch (c) {
    case 129: case 150: case 151: case 163: return 'u';
    case 130: case 136: case 137: case 138: return 'e';
    case 131: case 132: case 133: case 134: case 160: return 'a';
    case 135: return 'c';
    case 139: case 140: case 141: case 161: return 'i';
    case 147: case 148: case 149: case 162: return 'o';
    case 152: return 'y';
    case 164: return 'n';
    default: return '_';
    }
}

// Runs over all 190 slots, whether in use or not.
void simplify_city_names() {
    for (int i = 0; i < MAX_CITIES; i++)
        for (char& ch : city_entry(i).name) ch = simplify_name_char(ch);
}
