/*
 * Wraps libFuzzer's raw bytes in a ByteReader and passes it to the target's fuzzOneInput.
 */
#include "fuzz_entry.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    molven::fuzz::ByteReader in({bytes, size});
    molven::fuzz::fuzzOneInput(in);
    return 0;
}
