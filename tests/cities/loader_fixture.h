// Building .CTY texts and running the loader in a scratch directory.
#pragma once
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// One record line: 102 characters and the line end.
inline std::string cty_record(const std::string& name, const std::string& numbers,
                              const std::string& description = "", const std::string& nation = "",
                              const char* line_end = "\n") {
    // Name, numbers, description and nation are padded or cut to 12, 22, 55 and 12 characters,
    // with a blank after the name: 102 characters in all. Longer arguments are cut, so the
    // 200-byte buffer is never overrun.
    char line[200];
    std::snprintf(line, sizeof line, "%-12.12s %-22.22s%-55.55s%-12.12s", name.c_str(), numbers.c_str(),
                  description.c_str(), nation.c_str());
    return std::string(line) + line_end;
}

inline std::string cty_text(int records, const char* line_end = "\n") {
    // The signature has no line end; the first record follows it directly.
    std::string s = "SHORTWAY";
    for (int i = 0; i < records; i++)
        s += cty_record("City" + std::to_string(i), std::to_string(i % 80) + ".30 " + std::to_string(i % 60) + ".15 " +
                                                       std::to_string(100 * (i % 24)),
                        "", "", line_end);
    return s;
}

// A fresh current directory for the test, removed afterwards.
class ScratchDirectory {
public:
    ScratchDirectory() {
        // mkdtemp fills in the XXXXXX and creates the directory. The test then runs inside it, and
        // the destructor restores the old directory before removing the tree.
        char pattern[] = "/tmp/shortway_cty_XXXXXX";
        path_ = mkdtemp(pattern);
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }
    ~ScratchDirectory() {
        std::filesystem::current_path(old_);
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    void write(const char* name, const std::string& text) const {
        // Binary mode writes CR LF and other bytes exactly as given.
        FILE* f = std::fopen(name, "wb");
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }

private:
    std::string path_;
    std::filesystem::path old_;
};
