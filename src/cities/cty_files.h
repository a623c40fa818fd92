// City source files: opening a name the way DOS would (letter case ignored)
// and listing the *.cty files of the current directory.
#pragma once
#include <cstdio>

constexpr int CTY_LIST_MAX = 30;
constexpr int CTY_STEM_LENGTH = 8;

// Opens path for binary reading; when no file has exactly that name, a file
// of the same folder whose name differs only in letter case is used. Only
// plain files are opened. The path as opened (the name as it is on disk) goes
// to found. Null when neither exists (errno ENOENT), or when a file of that
// name is there but cannot be read (errno says why: no permission, a folder,
// not a plain file).
FILE* open_city_source(const char* path, char* found, int found_size);

// The name the chooser lists for a file named NAME.CTY (any letter case):
// NAME itself, when it has 1 to CTY_STEM_LENGTH printable characters (no
// blanks) and does not start with "."; the file is then loaded again by
// NAME and ".cty". Returns the length, or -1 when the file cannot be listed.
int city_source_stem(const char* file_name, char stem[CTY_STEM_LENGTH + 1]);

// Lists the stems of the plain files named *.cty (any letter case), hidden
// files and directories left out, in alphabetical order; the first
// CTY_LIST_MAX in that order are kept. Returns how many were stored.
int find_city_sources(char stems[CTY_LIST_MAX][CTY_STEM_LENGTH + 1]);
