#include "reports/air_file.h"

#include <cstring>

void make_air_file(int, int, int) {}
int air_file_menu(int, int) { return 0; }
void air_file_overview() {}
void air_file_name(char* out, int size) {
    if (size > 0) out[0] = 0;
}
long write_air_report(std::FILE*, void (*)(int)) { return 0; }
