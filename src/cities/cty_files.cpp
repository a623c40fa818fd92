/*
 * Opens city source files by name with letter case ignored, and lists the .cty files of the
 * current directory by stem. open_city_source tries the path exactly, then scans the path's folder
 * for a name equal to it apart from ASCII case, reporting the name it used and the first real open
 * error. find_city_sources walks the current directory, turns each qualifying file name into a
 * stem through city_source_stem and inserts it into a sorted array capped at CTY_LIST_MAX.
 */
#include "cities/cty_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "frame/platform/files.h"

namespace fs = std::filesystem;

namespace {

// ASCII-only lowering; bytes outside A..Z are unchanged.
int lower(int c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

// Stops at the end of either string; the two match only if both end together, so ".ct" does not
// match ".cty".
bool same_ignoring_case(const char* a, const char* b) {
    for (; *a && *b; a++, b++)
        if (lower((unsigned char)*a) != lower((unsigned char)*b)) return false;
    return *a == *b;
}

bool has_cty_extension(const std::string& name) {
    size_t n = name.size();
    // n > 4 demands at least one character before the suffix, so a file named just ".cty" is not
    // counted.
    return n > 4 && same_ignoring_case(name.c_str() + n - 4, ".cty");
}

}  // namespace

FILE* open_city_source(const char* path, char* found, int found_size) {
    // Failures that find no file at all leave errno at ENOENT.
    errno = ENOENT;
    if (!path || !*path) return nullptr;
    int problem = ENOENT;   // why a name that is there could not be read
    auto opened = [&](const std::string& name) -> FILE* {
        // A name that would not fit in found with its terminator counts as not found, without
        // touching errno or problem.
        if ((int)name.size() >= found_size) return nullptr;
        FILE* f = fopen_plain(name.c_str(), "rb");
        if (f) std::snprintf(found, (size_t)found_size, "%s", name.c_str());
        else if (errno != ENOENT && problem == ENOENT) problem = errno;
        return f;
    };
    if (FILE* f = opened(path)) return f;
    const char* slash = std::strrchr(path, '/');
    // dir keeps its trailing slash, so dir + entry names the file; with no slash the current
    // directory is scanned.
    std::string dir = slash ? std::string(path, (size_t)(slash - path + 1)) : "";
    const char* base = slash ? slash + 1 : path;
    // A path ending in '/' has no base name and skips the scan.
    if (*base) {
        std::error_code ec;
        // An iteration error just ends the scan.
        for (fs::directory_iterator it(dir.empty() ? "." : dir, ec), end; !ec && it != end; it.increment(ec)) {
            std::string entry = it->path().filename().string();
            // The exact name was already tried, so only case variants are opened; the first one
            // the iterator yields wins.
            if (entry == base || !same_ignoring_case(entry.c_str(), base)) continue;
            if (FILE* f = opened(dir + entry)) return f;
        }
    }
    errno = problem;
    return nullptr;
}

int city_source_stem(const char* file_name, char stem[CTY_STEM_LENGTH + 1]) {
    int length = (int)std::strlen(file_name);
    // For example "Europe.CTY" gives stem "Europe" and returns 6.
    if (length <= 4 || !same_ignoring_case(file_name + length - 4, ".cty")) return -1;
    int n = length - 4;
    // Stems longer than CTY_STEM_LENGTH (8) or starting with '.' are refused.
    if (n > CTY_STEM_LENGTH || file_name[0] == '.') return -1;
    for (int i = 0; i < n; i++) {
        unsigned char c = (unsigned char)file_name[i];
        // Blanks, control bytes and bytes from 127 up make the name unlistable.
        if (c <= 32 || c >= 127) return -1;
        stem[i] = (char)c;
    }
    stem[n] = 0;
    return n;
}

int find_city_sources(char stems[CTY_LIST_MAX][CTY_STEM_LENGTH + 1]) {
    int count = 0;
    std::error_code ec;
    for (fs::directory_iterator it(".", ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (entry.empty() || entry[0] == '.' || !has_cty_extension(entry)) continue;
        std::error_code kind;
        // An error while checking the type counts as not a regular file.
        if (!it->is_regular_file(kind)) continue;
        char stem[CTY_STEM_LENGTH + 1];
        if (city_source_stem(entry.c_str(), stem) < 0) continue;
        // keep the list sorted; a full list drops its last name
        int at = 0;
        while (at < count && std::strcmp(stems[at], stem) < 0) at++;
        // Equal stems, as from x.cty and x.CTY, are listed once; strcmp is case-sensitive, so X
        // and x are both kept.
        if (at < count && std::strcmp(stems[at], stem) == 0) continue;
        // A full list whose names all sort before this one leaves it out.
        if (at == CTY_LIST_MAX) continue;
        // When the list is full, shifting starts from the last slot, so the name there is dropped;
        // inserting at 5 moves 5..28 to 6..29.
        int last = count < CTY_LIST_MAX ? count : CTY_LIST_MAX - 1;
        for (int k = last; k > at; k--) std::memcpy(stems[k], stems[k - 1], CTY_STEM_LENGTH + 1);
        std::memcpy(stems[at], stem, CTY_STEM_LENGTH + 1);
        if (count < CTY_LIST_MAX) count++;
    }
    return count;
}
