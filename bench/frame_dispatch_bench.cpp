// One frame of a scene of scripted objects (1k to 1M), against a bare loop
// of virtual calls over as many objects of a component's size: the
// difference is what the frame itself costs (hook lists, clocks, the empty
// steps) on top of the calls that the scripts need anyway. Both are timed in
// the same run, frame after frame in turns, and the fastest frame of each
// is kept, so the ratio does not swing with the machine's load (pin the
// program to one core: `make bench` does).

#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <vector>

#include "allocation_count.h"
#include "plain_script.h"
#include "platform/data/type_builder.h"
#include "platform/core/world.h"

namespace {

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

// On a line of 64 bytes, as the world's frame is: where a loop this short
// falls across the processor's fetch blocks moves its cost by a cycle an
// object from one link of the program to the next.
[[gnu::noinline, gnu::aligned(64)]] void updateEach(const std::vector<frost::bench::PlainScript*>& scripts) {
    for (frost::bench::PlainScript* s : scripts) s->Update();
}

template <typename Run>
double secondsOf(Run run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void frameDispatch(benchmark::State& state) {
    const auto objects = static_cast<std::size_t>(state.range(0));
    const std::uint64_t bytesBefore = frost::bench::allocatedBytes();
    frost::World world;
    for (std::size_t i = 0; i < objects; ++i) world.createObject("ticker").addComponent<Ticker>();
    const double bytesPerObject = static_cast<double>(frost::bench::allocatedBytes() - bytesBefore) / static_cast<double>(objects);
    world.step();  // every Start has run, so every ticker is on the update list
    const frost::bench::PlainTickers bare = frost::bench::makePlainTickers(objects);
    double fastestWorld = std::numeric_limits<double>::max(), fastestBare = fastestWorld;
    const std::uint64_t before = frost::bench::allocationCount();
    for (auto _ : state) {
        const double frame = secondsOf([&] { world.step(); });
        fastestWorld = std::min(fastestWorld, frame);
        fastestBare = std::min(fastestBare, secondsOf([&] { updateEach(bare.scripts); }));
        state.SetIterationTime(frame);
    }
    state.counters["allocs_per_frame"] = frost::bench::allocationsPer(before, static_cast<double>(state.iterations()));
    const double n = static_cast<double>(objects);
    state.counters["world_ns_per_object"] = fastestWorld / n * 1e9;
    state.counters["bare_ns_per_object"] = fastestBare / n * 1e9;
    state.counters["ratio_to_bare_loop"] = fastestWorld / fastestBare;
    state.counters["bytes_per_object"] = bytesPerObject;
}
BENCHMARK(frameDispatch)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
