// Files the program reads and writes: only plain files, opened so that a
// pipe, a device or a folder in their place can never block the program.
#pragma once

#include <sys/types.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>

// errno when a name is there but is not a plain file (a folder, a pipe, a
// device).
constexpr int NOT_A_PLAIN_FILE = ENODEV;

// open() for plain files only: flags as open's (O_CLOEXEC added). Returns
// the descriptor, in blocking mode, or -1 with errno set; NOT_A_PLAIN_FILE
// for anything else that has the name.
int open_plain(const char* path, int flags, mode_t mode = 0666);
// fopen() for plain files only; mode "rb", "wb" or "ab" ("r", "w", "a" too).
std::FILE* fopen_plain(const char* path, const char* mode);
// Writes every byte; false on any failure (errno set).
bool write_all(int fd, const void* bytes, size_t size);
// Flushes f and syncs it to the disk, then closes it; false when any of
// these failed (errno set). f is closed in every case.
bool close_synced(std::FILE* f);
// Syncs the folder holding path, so a rename in it is on the disk.
bool sync_folder_of(const char* path);
// A few words on why a file could not be opened or written, for a message:
// "disk full", "read-only disk", "no permission", "a folder" ...
const char* file_problem(int error);
// A new screenshot file, created only where the name is free: STEM.png, or
// the first free of STEM-2.png ... STEM-999.png (STEM null: shortway- and the
// local date and time). Returns its descriptor, with its name in `name`, or
// -1 with errno set (EEXIST: every name taken; `name` then holds the stem).
int create_screenshot_file(const char* stem, char* name, size_t name_size);
