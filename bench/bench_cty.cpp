// Cost of reading and parsing a full city source file of 190 records.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "cities/city_loader.h"

static std::string full_source() {
    std::string s = "SHORTWAY";
    char line[200];
    for (int i = 0; i < MAX_CITIES; i++) {
        char numbers[32];
        std::snprintf(numbers, sizeof numbers, "%d.%02d %d.%02d %d", i % 180 - 90, i % 60, i % 90 - 45, (7 * i) % 60,
                      100 * (i % 24));
        std::snprintf(line, sizeof line, "%-12.12s %-22.22s%-55.55s%-12.12s\r\n", ("City" + std::to_string(i)).c_str(),
                      numbers, "A described place with a fair amount of text", "Nation");
        s += line;
    }
    return s;
}

static void read_and_parse(benchmark::State& state) {
    std::string bytes = full_source();
    static char text[CTY_TEXT_MAX];
    static SourceRecords records;
    for (auto _ : state) {
        FILE* f = fmemopen((void*)bytes.data(), bytes.size(), "rb");
        int n = read_source_text(f, text, CTY_TEXT_MAX);
        std::fclose(f);
        int bad = -1;
        benchmark::DoNotOptimize(parse_source_text(text, n, &records, &bad));
    }
    state.SetItemsProcessed(state.iterations() * MAX_CITIES);
    state.SetBytesProcessed(state.iterations() * (int64_t)bytes.size());
}
BENCHMARK(read_and_parse);
