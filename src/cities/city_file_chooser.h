// Choosing another city set from the .CTY files of the current directory.
#pragma once

void choose_city_file();
// The strip under the list: MORE and EXIT when paged, else EXIT alone.
void draw_more_exit(int paged);
