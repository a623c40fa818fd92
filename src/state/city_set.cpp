#include "state/city_set.h"

#include "state/city_table.h"

int using_builtin_cities = 1;
char cty_file_name[13 + 5] = "";
char cty_file_dir[CITY_DIR_MAX] = "";
char topten_file_name[CITY_DIR_MAX + 13 + 5] = "";
int city_name_too_long = 0;
int plain_text_mode = 0;
int started_in_text_mode = 0;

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

void simplify_city_names() {
    for (int i = 0; i < MAX_CITIES; i++)
        for (char& ch : city_entry(i).name) ch = simplify_name_char(ch);
}
