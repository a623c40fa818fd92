// Files replaced whole: the new bytes go to a temporary file in the same
// folder, NAME.XXXXXX, which is renamed over the old one only once it is
// complete and on the disk. While it is written the program holds a lock on
// it; one left behind by a program that was killed is removed at the next
// start.
#pragma once

#include <cstdio>
#include <string>

// Creates a new file beside path with path's permissions (a new file's when
// path is not there). Returns its descriptor, locked, and its name in temp,
// or -1 with nothing created.
int create_beside(const char* path, std::string& temp);
// Ends a replacement begun by create_beside: syncs and closes the temporary
// file, renames it over path and syncs the folder. written false: something
// before already failed. On failure the temporary is removed, path is as it
// was, and false returned.
bool replace_beside(int fd, bool written, const std::string& temp, const char* path);
bool replace_beside(std::FILE* f, const std::string& temp, const char* path);
// Removes from folder ("" the current one, else ending in '/') the
// temporary files of replacements that never ended: NAME.t10.XXXXXX and
// NAME.AIR.XXXXXX that no running program holds. Returns how many.
int remove_stale_beside(const char* folder);
