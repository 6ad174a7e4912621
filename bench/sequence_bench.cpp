// 10,000 to 1,000,000 timed sequences, each waiting again as soon as it
// resumes, with waits spread over 0..100 s, resumed as the frames go by. The baseline is
// the least a timed wait can cost: bare coroutine handles in a binary heap
// keyed by due time, with a clock stepped by the same frame.

#include <benchmark/benchmark.h>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <queue>
#include <vector>

#include "allocation_count.h"
#include "platform/data/type_builder.h"
#include "platform/core/world.h"

namespace {

constexpr float kLongestWait = 100;

float waitOf(std::int64_t i, std::int64_t count) { return kLongestWait * static_cast<float>(i + 1) / static_cast<float>(count); }

// Reports the time per resume and the allocations per wait (every resume
// ends in the next wait) next to the frame time, and the heap each waiting
// sequence holds.
void report(benchmark::State& state, std::uint64_t resumes, std::uint64_t allocationsBefore, std::uint64_t bytes) {
    const auto n = static_cast<double>(resumes);
    // Read the count before adding any counter: adding one allocates (a node
    // of the counters' map and its name), two allocations a run that the
    // waits were charged with when the first counter came before it.
    const benchmark::Counter perWait = frost::bench::allocationsPer(allocationsBefore, n);
    state.counters["allocs_per_wait"] = perWait;
    state.counters["bytes_per_sequence"] = static_cast<double>(bytes) / static_cast<double>(state.range(0));
    state.counters["resumes_per_frame"] = n / static_cast<double>(state.iterations());
    state.counters["time_per_resume"] = benchmark::Counter(n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

class Owner final : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo() {
        static const frost::TypeInfo type = frost::TypeBuilder<Owner>("Owner").build();
        return type;
    }
};

frost::Sequence waitForever(float seconds, std::uint64_t& resumes) {
    for (;;) {
        co_await frost::WaitForSeconds(seconds);
        ++resumes;
    }
}

void worldSequences(benchmark::State& state) {
    frost::World world;
    Owner& owner = *world.createObject("owner").addComponent<Owner>();
    std::uint64_t resumes = 0;
    const std::uint64_t bytesBefore = frost::bench::allocatedBytes();
    for (std::int64_t i = 0; i < state.range(0); ++i) owner.startSequence(waitForever(waitOf(i, state.range(0)), resumes));
    world.advance(kLongestWait);  // every sequence has resumed once: the wait lists are at their working size
    const std::uint64_t bytes = frost::bench::allocatedBytes() - bytesBefore;
    resumes = 0;
    const std::uint64_t before = frost::bench::allocationCount();
    for (auto _ : state) world.step();
    report(state, resumes, before, bytes);
}
BENCHMARK(worldSequences)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

// Owns every coroutine in it: they never end, so each is always waiting.
class Timeline {
public:
    struct Task {
        struct promise_type {
            Task get_return_object() { return {}; }
            std::suspend_never initial_suspend() noexcept { return {}; }
            std::suspend_always final_suspend() noexcept { return {}; }
            void return_void() {}
            void unhandled_exception() { std::terminate(); }
        };
    };

    struct Sleep {
        Timeline& timeline;
        double seconds;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) const { timeline.wake(h, seconds); }
        void await_resume() const noexcept {}
    };

    ~Timeline() {
        for (; !due_.empty(); due_.pop()) due_.top().handle.destroy();
    }

    Sleep sleep(double seconds) { return {*this, seconds}; }

    // Same rule as the world: resume what is due by now, earliest first,
    // equal times in the order they began waiting.
    void step(double seconds) {
        now_ += seconds;
        while (!due_.empty() && due_.top().at <= now_ + frost::kTimeEpsilon) {
            const std::coroutine_handle<> h = due_.top().handle;
            due_.pop();
            h.resume();
        }
    }

private:
    struct Entry {
        double at;
        std::uint64_t order;
        std::coroutine_handle<> handle;
        bool operator>(const Entry& other) const { return at > other.at || (at == other.at && order > other.order); }
    };

    void wake(std::coroutine_handle<> h, double seconds) { due_.push({now_ + seconds, order_++, h}); }

    double now_ = 0;
    std::uint64_t order_ = 0;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> due_;
};

Timeline::Task sleepForever(Timeline& timeline, float seconds, std::uint64_t& resumes) {
    for (;;) {
        co_await timeline.sleep(seconds);
        ++resumes;
    }
}

void heapOfHandles(benchmark::State& state) {
    const double frame = frost::WorldSettings{}.frameDuration;
    Timeline timeline;
    std::uint64_t resumes = 0;
    const std::uint64_t bytesBefore = frost::bench::allocatedBytes();
    for (std::int64_t i = 0; i < state.range(0); ++i) sleepForever(timeline, waitOf(i, state.range(0)), resumes);
    for (double t = 0; t < kLongestWait; t += frame) timeline.step(frame);
    const std::uint64_t bytes = frost::bench::allocatedBytes() - bytesBefore;
    resumes = 0;
    const std::uint64_t before = frost::bench::allocationCount();
    for (auto _ : state) timeline.step(frame);
    report(state, resumes, before, bytes);
}
BENCHMARK(heapOfHandles)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
