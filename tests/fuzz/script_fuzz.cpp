// libFuzzer target: the headless runner's script parser.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "frame/platform/host_testing.h"

// The host is reset once per process, before any input, so the first script is parsed from a reset
// state.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform_reset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    int rc = headless_load_script(text.c_str());
    // Only 0 and 2 count as normal outcomes; any other code aborts so libFuzzer records the input
    // as a crash.
    if (rc != 0 && rc != 2) std::abort();
    return 0;
}
