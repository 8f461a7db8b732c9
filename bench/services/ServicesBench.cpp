// The services' per-frame calls: an advert update with outcomes waiting but none due, and a link
// update with no opener running. Both must stay allocation-free; "allocations" counts them.
#include "bench/services/AllocationCounter.h"
#include "platform/services/AdSimulator.h"
#include "platform/services/LinkOpener.h"

#include <benchmark/benchmark.h>

namespace {

void countAllocations(benchmark::State& state, long before) {
    state.counters["allocations"] = benchmark::Counter(static_cast<double>(sq::allocationCount() - before),
                                                       benchmark::Counter::kAvgIterations);
}

void BM_AdUpdateWithNothingDue(benchmark::State& state) {
    sq::AdSimulator ads(true);
    ads.initialize("1234567", true);
    ads.update(1.0f);
    for (int unit = 0; unit < 4; ++unit) {
        ads.load("Interstitial");
    }
    const long before = sq::allocationCount();
    for (auto _ : state) {
        ads.update(0.0f);
    }
    countAllocations(state, before);
}
BENCHMARK(BM_AdUpdateWithNothingDue);

void BM_LinkUpdateWithNoOpener(benchmark::State& state) {
    sq::LinkOpener links(sq::LinkOpener::Mode::DryRun);
    const long before = sq::allocationCount();
    for (auto _ : state) {
        links.update();
    }
    countAllocations(state, before);
}
BENCHMARK(BM_LinkUpdateWithNoOpener);

} // namespace
