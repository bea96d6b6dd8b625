// One fuzzer: built once per target, FUZZ_TARGET naming the reader it feeds.
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::FUZZ_TARGET(data, size);
    return 0;
}
