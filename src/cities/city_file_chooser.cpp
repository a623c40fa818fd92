#include "cities/city_file_chooser.h"

void choose_city_file() {}
