#pragma once
// Stops the run with a message when a property of the fuzzed code fails, so
// that libFuzzer records the input as a crash.
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition, ...)                                                                   \
    do {                                                                                             \
        if (!(condition)) {                                                                          \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d): ", #condition, __FILE__, __LINE__); \
            std::fprintf(stderr, __VA_ARGS__);                                                       \
            std::fputc('\n', stderr);                                                                \
            std::abort();                                                                            \
        }                                                                                            \
    } while (false)
