// The libFuzzer entry of one harness, named at compile time.
#include "fuzz/FuzzHarnesses.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::IMPAGINEX_FUZZ_HARNESS(data, size);
}
