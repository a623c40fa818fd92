// Program entry and exit: command line, title screen, shutdown.
#pragma once

constexpr int CITY_DIR_MAX = 4096;

extern int using_builtin_cities;
extern char cty_file_name[13 + 5];    // the city file's own name, without its folder
extern char cty_file_dir[CITY_DIR_MAX];   // its folder with the final "/", or "" for the current one
extern char topten_file_name[CITY_DIR_MAX + 13 + 5];
extern int city_name_too_long;        // the command line named a city file whose name is too long
extern int plain_text_mode;
extern int started_in_text_mode;

enum { PARSE_CONTINUE = 0 };
// Reads the first argument. Returns PARSE_CONTINUE, or the exit status when
// the argument asks the program to stop (after printing its message).
int parse_command_line(int argc, char** argv);
int show_title_screen();
void closing_curtain();
int shortway_main(int argc, char** argv);
// Plain-text form of a code-page-437 name byte (accents dropped).
char simplify_name_char(char c);
void simplify_city_names();
