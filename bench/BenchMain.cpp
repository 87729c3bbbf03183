// The store and router benchmarks, then the views' ratios to the store's edit cycle.

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

namespace vm::bench {
int printViewRatios();
}

int main(int argc, char **argv)
{
    vm::bench::ensureApplication();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return vm::bench::printViewRatios() == 0 ? 0 : 1;
}
