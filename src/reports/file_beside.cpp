#include "reports/file_beside.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int create_beside(const char* path, std::string& temp) {
    struct stat old;
    mode_t mode;
    if (stat(path, &old) == 0) {
        mode = old.st_mode & 07777;
    } else {
        mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    temp = std::string(path) + ".XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) return -1;
    if (fchmod(fd, mode) != 0) {
        close(fd);
        std::remove(temp.c_str());
        return -1;
    }
    return fd;
}
