// The services' per-frame calls: an advert update with outcomes waiting but none due, and a link
// update with no opener running. Both must stay allocation-free; "allocations" counts them.
#include "platform/services/AdSimulator.h"
#include "platform/services/LinkOpener.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace {

void countAllocations(benchmark::State& state, const sq::AllocationCounter& allocations) {
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(allocations.count()), benchmark::Counter::kAvgIterations);
}

void BM_AdUpdateWithNothingDue(benchmark::State& state) {
    sq::AdSimulator ads(true);
    ads.initialize("1234567", true);
    ads.update(1.0f);
    for (int unit = 0; unit < 4; ++unit) {
        ads.load("Interstitial");
    }
    const sq::AllocationCounter allocations;
    for (auto _ : state) {
        ads.update(0.0f);
    }
    countAllocations(state, allocations);
}
BENCHMARK(BM_AdUpdateWithNothingDue);

void BM_LinkUpdateWithNoOpener(benchmark::State& state) {
    sq::LinkOpener links(sq::LinkOpener::Mode::DryRun);
    const sq::AllocationCounter allocations;
    for (auto _ : state) {
        links.update();
    }
    countAllocations(state, allocations);
}
BENCHMARK(BM_LinkUpdateWithNoOpener);

} // namespace
