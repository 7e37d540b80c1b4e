// The benchmark runner, which also runs the cold jobs of ColdProcess.h when started as one.
#include <benchmark/benchmark.h>

#include "ColdProcess.h"

int main(int argc, char** argv) {
    if (const int code = bench::RunColdJobIfAsked(argc, argv); code >= 0) return code;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
