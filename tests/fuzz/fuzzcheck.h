#pragma once

// A broken property stops the fuzzer, which keeps the input that broke it.
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition)                                               \
    do {                                                                    \
        if (!(condition)) {                                                 \
            std::fprintf(stderr, "Broken: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            std::abort();                                                   \
        }                                                                   \
    } while (false)
