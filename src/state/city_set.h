// Which city set is loaded: its file name and folder, its Top Ten file, and
// whether names are shown in plain text.
#pragma once

constexpr int CITY_DIR_MAX = 4096;

extern int using_builtin_cities;
extern char cty_file_name[13 + 5];    // the city file's own name, without its folder
extern char cty_file_dir[CITY_DIR_MAX];   // its folder with the final "/", or "" for the current one
extern char topten_file_name[CITY_DIR_MAX + 13 + 5];
extern int city_name_too_long;        // the command line named a city file whose name is too long
extern int plain_text_mode;
extern int started_in_text_mode;
