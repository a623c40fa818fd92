// libFuzzer target: a .CTY file's bytes through the loader's reader and
// parser, as a chosen or named file would go.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "cities/city_loader.h"

namespace {
char text[CTY_TEXT_MAX];
SourceRecords records;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FILE* f = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (!f) return 0;
    int length = read_source_text(f, text, CTY_TEXT_MAX);
    std::fclose(f);
    if (length < 0 || length > CTY_TEXT_MAX) std::abort();
    int bad = -1;
    int result = parse_source_text(text, length, &records, &bad);
    if (records.count < 0 || records.count > MAX_CITIES) std::abort();
    if (result == SOURCE_OK) {
        // what is accepted can be installed: zones in range, numbers finite
        for (int i = 0; i < records.count; i++) {
            const CityRecord& r = records.records[i];
            if (r.zone_time < 0 || r.zone_time > 2359) std::abort();
            if (!std::isfinite(r.latitude) || !std::isfinite(r.longitude)) std::abort();
        }
    } else if (result == SOURCE_BAD_RECORD && (bad < 0 || bad > records.count)) {
        std::abort();
    }
    return 0;
}
