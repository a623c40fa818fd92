#include "reports/file_beside.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "frame/platform/files.h"

namespace {

// fd is the file that name now names.
bool still_named(int fd, const char* name) {
    struct stat opened, named;
    return fstat(fd, &opened) == 0 && lstat(name, &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

// NAME.t10.XXXXXX or NAME.AIR.XXXXXX, as mkstemp names them.
bool temporary_name(const char* name) {
    size_t n = std::strlen(name);
    if (n < 12) return false;
    const char* tail = name + n - 7;
    if (tail[0] != '.') return false;
    for (int i = 1; i < 7; i++) {
        char c = tail[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    }
    return std::strncmp(tail - 4, ".t10", 4) == 0 || std::strncmp(tail - 4, ".AIR", 4) == 0;
}

bool finish(bool written, const std::string& temp, const char* path) {
    if (written && std::rename(temp.c_str(), path) == 0) {
        // the rename itself on the disk; the file is replaced even if this fails
        sync_folder_of(path);
        return true;
    }
    std::remove(temp.c_str());
    return false;
}

}  // namespace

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
    for (int tries = 0; tries < 10; tries++) {
        temp = std::string(path) + ".XXXXXX";
        int fd = mkostemp(temp.data(), O_CLOEXEC);
        if (fd < 0) return -1;
        // locked (where the file system can), and still ours: a start-up's
        // cleaning may have taken it between its creation and the lock
        flock(fd, LOCK_EX);
        if (!still_named(fd, temp.c_str())) {
            close(fd);
            continue;
        }
        if (fchmod(fd, mode) != 0) {
            close(fd);
            std::remove(temp.c_str());
            return -1;
        }
        return fd;
    }
    return -1;
}

bool replace_beside(int fd, bool written, const std::string& temp, const char* path) {
    if (written && fsync(fd) != 0) written = false;
    if (close(fd) != 0) written = false;
    return finish(written, temp, path);
}

bool replace_beside(std::FILE* f, const std::string& temp, const char* path) {
    return finish(close_synced(f), temp, path);
}

int remove_stale_beside(const char* folder) {
    std::string dir = *folder ? folder : "./";
    DIR* d = opendir(dir.c_str());
    if (!d) return 0;
    int removed = 0;
    while (dirent* e = readdir(d)) {
        if (!temporary_name(e->d_name)) continue;
        std::string name = dir + e->d_name;
        int fd = open_plain(name.c_str(), O_RDONLY);
        if (fd < 0) continue;
        // a program writing it holds the lock
        if (flock(fd, LOCK_EX | LOCK_NB) == 0 && still_named(fd, name.c_str()) && unlink(name.c_str()) == 0)
            removed++;
        close(fd);
    }
    closedir(d);
    return removed;
}
