#include "state/city_set.h"

int using_builtin_cities = 1;
char cty_file_name[13 + 5] = "";
char cty_file_dir[CITY_DIR_MAX] = "";
char topten_file_name[CITY_DIR_MAX + 13 + 5] = "";
int city_name_too_long = 0;
int plain_text_mode = 0;
int started_in_text_mode = 0;
