// The whole story, first level to the game end, played by the program's
// autopilot as fast as the runtime goes: scene loads, the game's scripts,
// sequences, delayed calls and the SQLite store together. The figure is how
// many seconds of play (the unscaled clock, what a player sits through) one
// second of wall time simulates.

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <ostream>

#include "allocation_count.h"
#include "session.h"
#include "story_autopilot.h"

namespace {

void wholeStory(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    std::ostream discard(nullptr);  // a stream without a buffer drops what is written to it
    frost::app::SessionOptions options;
    options.contentRoot = FROSTLINE_CONTENT_DIR;
    double played = 0;
    double wall = 0;
    double frames = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        frost::app::Session session(options);  // a fresh store: the story starts at the first level
        frost::World& world = session.world();
        const std::uint64_t before = frost::bench::allocationCount();
        const auto start = Clock::now();
        const int result = frost::app::StoryAutopilot(world, discard, discard, {}).run();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        allocations += frost::bench::allocationCount() - before;
        state.SetIterationTime(seconds);
        if (result != 0) {
            state.SkipWithError("the autopilot did not reach the game end");
            break;
        }
        played += world.time().unscaledTime();
        wall += seconds;
        frames += static_cast<double>(world.time().frameCount());
    }
    state.counters["game_seconds_per_wall_second"] = wall > 0 ? played / wall : 0.0;
    state.counters["frames_per_run"] = frames / static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = frames > 0 ? static_cast<double>(allocations) / frames : 0.0;
}
BENCHMARK(wholeStory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
