/*
 * Opens, writes and syncs files so that a pipe, a device or a folder standing at a name is refused
 * rather than left to block. open_plain is the base: fopen_plain wraps its descriptor in a binary
 * stdio stream, and create_screenshot_file calls it with O_EXCL to claim a free name. write_all,
 * close_synced and sync_folder_of carry written data through to the disk. Each failure returns
 * with errno set, so a caller can hand errno to file_problem for a message.
 */
#include "frame/platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

int open_plain(const char* path, int flags, mode_t mode) {
    // a pipe without a writer (or reader) and a device both open at once
    // with O_NONBLOCK, and are then refused
    int fd = open(path, flags | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0) {
        if (errno == ENXIO) errno = NOT_A_PLAIN_FILE;   // a pipe nobody reads
        return -1;
    }
    struct stat st;
    int error = 0;
    if (fstat(fd, &st) != 0) error = errno;
    else if (S_ISDIR(st.st_mode)) error = EISDIR;
    else if (!S_ISREG(st.st_mode)) error = NOT_A_PLAIN_FILE;
    // close may change errno, so the error chosen above is put back after it.
    if (error) {
        close(fd);
        errno = error;
        return -1;
    }
    // O_NONBLOCK is only wanted for the open itself; it is cleared so later reads and writes on
    // the file wait as usual.
    int fl = fcntl(fd, F_GETFL);
    if (fl < 0 || fcntl(fd, F_SETFL, fl & ~O_NONBLOCK) != 0) {
        error = errno;
        close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

std::FILE* fopen_plain(const char* path, const char* mode) {
    int flags;
    const char* fmode;
    switch (mode[0]) {
    // Only the first letter of mode counts: "r", "rb" and "r+" all open read-only.
    case 'r': flags = O_RDONLY; fmode = "rb"; break;
    case 'w': flags = O_WRONLY | O_CREAT | O_TRUNC; fmode = "wb"; break;
    case 'a': flags = O_WRONLY | O_CREAT | O_APPEND; fmode = "ab"; break;
    default: errno = EINVAL; return nullptr;
    }
    int fd = open_plain(path, flags);
    if (fd < 0) return nullptr;
    std::FILE* f = fdopen(fd, fmode);
    // No stream owns the descriptor yet, so it is closed here; fdopen's errno is kept across the
    // close.
    if (!f) {
        int error = errno;
        close(fd);
        errno = error;
    }
    return f;
}

bool write_all(int fd, const void* bytes, size_t size) {
    const char* p = static_cast<const char*>(bytes);
    size_t off = 0;
    while (off < size) {
        ssize_t n = write(fd, p + off, size - off);
        // A write cut short by a signal is retried; a short write just moves the offset on.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        // A write of zero bytes with no error would leave the offset where it is and loop for
        // ever, so it is reported as EIO.
        if (n == 0) {
            errno = EIO;
            return false;
        }
        off += (size_t)n;
    }
    return true;
}

bool close_synced(std::FILE* f) {
    bool ok = std::fflush(f) == 0 && !std::ferror(f) && fsync(fileno(f)) == 0;
    // The first failing step's errno is saved because fclose still has to run; if fclose itself
    // fails, its own errno stands instead.
    int error = errno;
    if (std::fclose(f) != 0) return false;
    errno = error;
    return ok;
}

bool sync_folder_of(const char* path) {
    const char* slash = std::strrchr(path, '/');
    // Example: "a/b.png" gives "a", "/b.png" gives "/", and "b.png" gives ".", the current folder.
    std::string folder = !slash ? "." : slash == path ? "/" : std::string(path, (size_t)(slash - path));
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    // some file systems cannot sync a folder; the rename stands all the same
    bool ok = fsync(fd) == 0 || errno == EINVAL || errno == EROFS;
    close(fd);
    return ok;
}

const char* file_problem(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return "disk full";
    case EROFS: return "read-only disk";
    case EACCES:
    case EPERM: return "no permission";
    case EISDIR: return "a folder";
    case NOT_A_PLAIN_FILE: return "not a file";
    case ENOENT:
    case ENOTDIR: return "no such folder";
    case ENAMETOOLONG: return "name too long";
    case EMFILE:
    case ENFILE: return "too many files open";
    default: return "disk error";
    }
}

int create_screenshot_file(const char* stem, char* name, size_t name_size) {
    char stamp[64];
    if (stem) {
        std::snprintf(stamp, sizeof stamp, "%s", stem);
    } else {
        std::time_t t = std::time(nullptr);
        std::tm tm = *std::localtime(&t);
        std::strftime(stamp, sizeof stamp, "shortway-%Y%m%d-%H%M%S", &tm);
    }
    for (int n = 1; n < 1000; n++) {
        if (n == 1) std::snprintf(name, name_size, "%s.png", stamp);
        else std::snprintf(name, name_size, "%s-%d.png", stamp, n);
        // created only when the name is free: whatever has it stays untouched
        int fd = open_plain(name, O_WRONLY | O_CREAT | O_EXCL, 0644);
        // Any error other than EEXIST ends the search at once: -1 with that errno, and `name`
        // holds the name that failed.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    std::snprintf(name, name_size, "%s", stamp);
    errno = EEXIST;
    return -1;
}
