// City source files in the current directory: opening a name the way DOS
// would (letter case ignored) and listing the *.cty files.
#pragma once
#include <cstdio>

constexpr int CTY_LIST_MAX = 30;
constexpr int CTY_STEM_LENGTH = 8;

// Opens name for binary reading; when no file has exactly that name, a file
// of the current directory whose name differs only in letter case is used.
// Null when neither exists.
FILE* open_city_source(const char* name);

// The part of a file name that the chooser lists: its characters up to the
// first one coded 46 or less, or 128 or more. Returns the length, or -1 when
// that part is empty or longer than CTY_STEM_LENGTH (such a file could not be
// named again by the stem and ".cty").
int city_source_stem(const char* file_name, char stem[CTY_STEM_LENGTH + 1]);

// Lists the stems of the plain files named *.cty (any letter case), hidden
// files and directories left out, in alphabetical order; the first
// CTY_LIST_MAX in that order are kept. Returns how many were stored.
int find_city_sources(char stems[CTY_LIST_MAX][CTY_STEM_LENGTH + 1]);
