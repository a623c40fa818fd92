// Cost of reading and parsing a city source file: a full one of 190 records
// in memory, and a generated file of a few thousand lines on disk, read as
// the loader reads it (which keeps what 190 records fill).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "cities/city_loader.h"

static std::string source_of(int records) {
    std::string s = "SHORTWAY";
    char line[200];
    for (int i = 0; i < records; i++) {
        char numbers[32];
        // The widest numbers, such as "-90.00 -45.00 2300", fit in 32 bytes. Each formatted line
        // is 104 characters, which fits in line[200].
        std::snprintf(numbers, sizeof numbers, "%d.%02d %d.%02d %d", i % 180 - 90, i % 60, i % 90 - 45, (7 * i) % 60,
                      100 * (i % 24));
        std::snprintf(line, sizeof line, "%-12.12s %-22.22s%-55.55s%-12.12s\r\n", ("City" + std::to_string(i)).c_str(),
                      numbers, "A described place with a fair amount of text", "Nation");
        s += line;
    }
    return s;
}

static void read_and_parse(benchmark::State& state) {
    std::string bytes = source_of(MAX_CITIES);
    // The buffers are static, so they are kept off the stack and reused by every run.
    static char text[CTY_TEXT_MAX];
    static SourceRecords records;
    for (auto _ : state) {
        // fmemopen reads the bytes straight from memory, so no disk time is counted. The mode only
        // reads, so the dropped const is never written through.
        FILE* f = fmemopen((void*)bytes.data(), bytes.size(), "rb");
        int n = read_source_text(f, text, CTY_TEXT_MAX);
        std::fclose(f);
        int bad = -1;
        benchmark::DoNotOptimize(parse_source_text(text, n, &records, &bad));
    }
    // Items count the records in the source; bytes count its length in memory.
    state.SetItemsProcessed(state.iterations() * MAX_CITIES);
    state.SetBytesProcessed(state.iterations() * (int64_t)bytes.size());
}
BENCHMARK(read_and_parse);

// A file of 5000 lines in a temporary folder; range(0): 1 also parses.
static void big_file(benchmark::State& state) {
    // mkdtemp replaces the XXXXXX in dir itself, so dir holds the folder's real name for the
    // cleanup at the end.
    char dir[] = "/tmp/bench_cty.XXXXXX";
    if (!mkdtemp(dir)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    std::string path = std::string(dir) + "/BIG.CTY";
    std::string bytes = source_of(5000);
    FILE* out = std::fopen(path.c_str(), "wb");
    // The file counts as written only when every byte was written and fclose succeeds, since
    // fclose flushes what is still buffered.
    bool written = out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    if (out && std::fclose(out) != 0) written = false;
    static char text[CTY_TEXT_MAX];
    static SourceRecords records;
    if (!written) {
        state.SkipWithError("cannot write the file");
    } else {
        for (auto _ : state) {
            FILE* f = std::fopen(path.c_str(), "rb");
            if (!f) {
                state.SkipWithError("cannot open the file");
                break;
            }
            int n = read_source_text(f, text, CTY_TEXT_MAX);
            std::fclose(f);
            benchmark::DoNotOptimize(n);
            if (state.range(0)) {
                int bad = -1;
                benchmark::DoNotOptimize(parse_source_text(text, n, &records, &bad));
            }
        }
        // Each read counts CTY_TEXT_MAX bytes, the most the reader keeps, not the size of the
        // 5000-line file.
        state.SetBytesProcessed(state.iterations() * (int64_t)CTY_TEXT_MAX);
    }
    // The file goes first because rmdir removes only an empty folder.
    std::remove(path.c_str());
    rmdir(dir);
}
// Arg 0 only reads the file; arg 1 reads it and parses it.
BENCHMARK(big_file)->Arg(0)->Arg(1);
