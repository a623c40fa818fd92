// Files replaced whole: the new bytes go to a temporary file in the same
// folder, which is renamed over the old one only once it is complete.
#pragma once

#include <string>

// Creates a new file beside path with path's permissions (a new file's when
// path is not there). Returns its descriptor and its name in temp, or -1
// with nothing created.
int create_beside(const char* path, std::string& temp);
