// libFuzzer target: a Top Ten file's bytes read by the loader, and the table
// written back.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/startup.h"
#include "state/city_set.h"
#include "game/topten.h"

namespace {
// The buffer holds the /tmp prefix plus a pid, and the per-process name keeps parallel fuzz jobs
// from sharing one file.
char path[64];

void write_input(const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path, "wb");
    if (!f) std::abort();
    // Empty input skips the write and leaves a zero-length file, which is also a case the loader
    // must face.
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    if (std::fclose(f) != 0) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::snprintf(path, sizeof path, "/tmp/shortway_topten_fuzz_%d.t10", (int)getpid());
    // Pointing topten_file_name at the scratch path sends the load and the save through the fuzzed
    // file.
    std::snprintf(city_set.topten_file_name, sizeof city_set.topten_file_name, "%s", path);
    // The scratch file is removed when the fuzzer process exits.
    std::atexit([] { std::remove(path); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    write_input(data, size);
    topten_load();
    for (int i = 0; i < TOPTEN_ENTRIES; i++) {
        const TopTenRecord& r = topten_table.records[i];
        float t = topten_table.topten_time[i];
        // The last byte of every record must be a terminator, so loaded text stays a C string
        // whatever bytes the file held.
        if (r.text[TOPTEN_RECORD_SIZE - 1] != 0) std::abort();
        // A loaded time must be finite and lie between 0 and TOPTEN_EMPTY_TIME, whatever the file
        // held.
        if (!std::isfinite(t) || t < 0 || t > TOPTEN_EMPTY_TIME) std::abort();
    }
    // the table goes back whole: 11 records of 43 bytes
    if (!topten_save()) std::abort();
    FILE* f = std::fopen(path, "rb");
    if (!f) std::abort();
    std::fseek(f, 0, SEEK_END);
    long written = std::ftell(f);
    std::fclose(f);
    // A save that drops or pads records fails here; by the comment's numbers, 11 × 43 = 473 bytes.
    if (written != TOPTEN_ENTRIES * TOPTEN_RECORD_SIZE) std::abort();
    return 0;
}
