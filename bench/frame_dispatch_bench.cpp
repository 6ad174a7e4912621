// One frame of a scene of 10,000 scripted objects, against a bare loop of
// virtual calls over as many heap objects: the difference is what the frame
// itself costs (hook lists, clocks, the empty steps) on top of the calls
// that the scripts need anyway.

#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>
#include <vector>

#include "allocation_count.h"
#include "plain_script.h"
#include "platform/data/type_builder.h"
#include "platform/core/world.h"

namespace {

constexpr int kObjects = 10'000;

// The cheapest script that still does something each frame.
class Ticker final : public frost::Component {
public:
    void Update() override { ++ticks_; }

    static const frost::TypeInfo& typeInfo() {
        static const frost::TypeInfo type = frost::TypeBuilder<Ticker>("Ticker").build();
        return type;
    }

private:
    std::uint64_t ticks_ = 0;
};

void worldFrame(benchmark::State& state) {
    frost::World world;
    for (int i = 0; i < kObjects; ++i) world.createObject("ticker").addComponent<Ticker>();
    world.step();  // every Start has run, so every ticker is on the update list
    const std::uint64_t before = frost::bench::allocationCount();
    for (auto _ : state) world.step();
    state.counters["allocs_per_frame"] = frost::bench::allocationsPer(before, static_cast<double>(state.iterations()));
}
BENCHMARK(worldFrame)->Unit(benchmark::kMicrosecond);

void virtualCallLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<frost::bench::PlainScript>> owned;
    std::vector<frost::bench::PlainScript*> scripts;
    for (int i = 0; i < kObjects; ++i) scripts.push_back(owned.emplace_back(frost::bench::makePlainTicker()).get());
    const std::uint64_t before = frost::bench::allocationCount();
    for (auto _ : state)
        for (frost::bench::PlainScript* s : scripts) s->Update();
    state.counters["allocs_per_frame"] = frost::bench::allocationsPer(before, static_cast<double>(state.iterations()));
}
BENCHMARK(virtualCallLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
