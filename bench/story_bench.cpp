// The whole story, first level to the game end, played by the program's
// autopilot as fast as the runtime goes: scene loads, the game's scripts,
// sequences, delayed calls and the SQLite store together. The figure is how
// many seconds of play (the unscaled clock, what a player sits through) one
// second of wall time simulates, and one second of the process's CPU time.
//
// The store is the one `play --data-dir` uses, in a folder beside this
// program: on the disk the build lives on, never a temporary folder that may
// be memory, so its flushes cost what they cost a player. Their count is the
// figure that does not depend on the machine's disk.

#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>

#include "allocation_count.h"
#include "frame_allocations.h"
#include "platform/store/storage.h"
#include "session/session.h"
#include "autopilot/story_autopilot.h"

namespace {

constexpr int kLevels = 20;

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void wholeStory(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    std::ostream discard(nullptr);  // a stream without a buffer drops what is written to it
    const std::filesystem::path data = FROSTLINE_BENCH_DATA_DIR;
    frost::app::SessionOptions options;
    options.contentRoot = FROSTLINE_CONTENT_DIR;
    options.dataDir = data.string();
    double played = 0, wall = 0, cpu = 0, frames = 0, flushes = 0, steadyFrames = 0;
    std::uint64_t inRuns = 0, inFrames = 0, inSteadyFrames = 0;
    for (auto _ : state) {
        std::filesystem::remove_all(data);  // a fresh store: the story starts at the first level
        frost::app::Session session(options);
        frost::World& world = session.world();
        auto& counted = world.addService(std::make_unique<frost::bench::FrameAllocations>());
        const std::uint64_t before = frost::bench::allocationCount();
        const double cpuStart = cpuSeconds();
        const auto start = Clock::now();
        const int result = frost::app::StoryAutopilot(world, discard, discard, {}).run();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        cpu += cpuSeconds() - cpuStart;
        inRuns += frost::bench::allocationCount() - before;
        state.SetIterationTime(seconds);
        if (result != 0) {
            state.SkipWithError("the autopilot did not reach the game end");
            break;
        }
        played += world.time().unscaledTime();
        wall += seconds;
        frames += static_cast<double>(world.time().frameCount());
        flushes += static_cast<double>(frost::Storage::of(world).flushes());
        inFrames += counted.inFrames;
        inSteadyFrames += counted.inSteadyFrames;
        steadyFrames += static_cast<double>(counted.steadyFrames);
    }
    std::filesystem::remove_all(data);
    const double runs = static_cast<double>(state.iterations());
    state.counters["game_seconds_per_wall_second"] = wall > 0 ? played / wall : 0.0;
    state.counters["game_seconds_per_cpu_second"] = cpu > 0 ? played / cpu : 0.0;
    state.counters["cpu_ms_per_run"] = cpu / runs * 1000;
    state.counters["frames_per_run"] = frames / runs;
    state.counters["flushes_per_run"] = flushes / runs;
    state.counters["flushes_per_level"] = flushes / runs / kLevels;
    // The autopilot's own between the frames included, as the player's part.
    state.counters["allocs_per_frame"] = frames > 0 ? static_cast<double>(inRuns) / frames : 0.0;
    state.counters["allocs_in_frames_per_frame"] = frames > 0 ? static_cast<double>(inFrames) / frames : 0.0;
    state.counters["steady_frames_per_run"] = steadyFrames / runs;
    state.counters["allocs_per_steady_frame"] = steadyFrames > 0 ? static_cast<double>(inSteadyFrames) / steadyFrames : 0.0;
}
BENCHMARK(wholeStory)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// From making the session (content, store, services, the main menu) to the
// first frame of the first level: the main menu, its card chosen, the
// loading screen, the level built. On a fresh store in a temporary folder,
// as `play` (startup/0) and each run of a sweep (startup/1, with the content
// parsed once before, as the sweep does) pay it.
void startup(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    std::ostream discard(nullptr);
    frost::app::SessionOptions options;
    options.contentRoot = FROSTLINE_CONTENT_DIR;
    if (state.range(0) == 1) options.parsedContent = frost::ParsedContent::read(options.contentRoot);
    for (auto _ : state) {
        const auto start = Clock::now();
        frost::app::Session session(options);
        frost::World& world = session.world();
        double seconds = 0;
        frost::app::AutopilotOptions autopilot;
        autopilot.eachFrame = [&] {
            if (seconds > 0 || world.activeSceneName() != "GamePlay") return;
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
            world.application().quit();
        };
        frost::app::StoryAutopilot(world, discard, discard, autopilot).run();
        if (seconds == 0) {
            state.SkipWithError("the first level was never reached");
            break;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(startup)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
