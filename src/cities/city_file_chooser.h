// Choosing another city set from the .CTY files of the current directory.
#pragma once

void choose_city_file();
