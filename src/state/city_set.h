// Which city set is loaded: its file name and folder, its Top Ten file, and
// whether names are shown in plain text.
#pragma once

constexpr int CITY_DIR_MAX = 4096;
constexpr int CITY_FILE_NAME_MAX = 13 + 5;   // a file's own name, with room to say it is too long

struct CitySet {
    int using_builtin_cities = 1;
    char cty_file_name[CITY_FILE_NAME_MAX] = "";        // the city file's own name, without its folder
    char cty_file_dir[CITY_DIR_MAX] = "";               // its folder with the final "/", or "" for the current one
    char set_name[CITY_FILE_NAME_MAX] = "";            // the name shown in the bottom panel
    char topten_file_name[CITY_DIR_MAX + CITY_FILE_NAME_MAX] = "";
    int city_name_too_long = 0;      // the command line named a city file whose name is too long
    int plain_text_mode = 0;         // names shown without accents
    int started_in_text_mode = 0;
};
extern CitySet city_set;

// Back to the state at start.
void reset_city_set();
