#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "tests/support/ArtCheck.h"

// main() of a benchmark that draws: it refuses to run without the art, whose pictures are what
// it measures.
#define DRAWING_BENCHMARK_MAIN()                                          \
    int main(int argc, char** argv) {                                     \
        std::string missing = game::testing::missingArt();                \
        if (!missing.empty()) {                                           \
            std::fprintf(stderr, "%s: %s\n", argv[0], missing.c_str());   \
            return 1;                                                     \
        }                                                                 \
        benchmark::Initialize(&argc, argv);                               \
        if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1; \
        benchmark::RunSpecifiedBenchmarks();                              \
        benchmark::Shutdown();                                            \
        return 0;                                                         \
    }
