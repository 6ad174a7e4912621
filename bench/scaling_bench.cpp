// How costs grow with the scene: a level of n scripted objects with
// colliders cloned, started, stepped and torn down again (1k to 1M groups),
// the same with a delayed call waiting on each script, one shot made and
// destroyed in a scene that holds a level (1k to 1M groups), and n colliders
// moving among each other (100 to 10k). The figures are per object (per
// shot), so a flat line is constant cost per object and a line that grows
// with log n is n log n in all.

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "allocation_count.h"
#include "platform/base/random.h"
#include "platform/core/world.h"
#include "platform/data/content_library.h"
#include "platform/platform_types.h"
#include "platform/data/type_builder.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace {

// A script of a level's enemy group: asks where it stands every frame.
class Lookout final : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo() {
        static const frost::TypeInfo type = frost::TypeBuilder<Lookout>("Lookout").build();
        return type;
    }
    void Update() override { seen_ += gameObject().position().x; }

private:
    float seen_ = 0;
};

// The same, and at its start it calls for reinforcements a few frames on
// (by then the level is gone and the call is passed over).
class Sentry final : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo() {
        static const frost::TypeInfo type =
            frost::TypeBuilder<Sentry>("Sentry").operation("Reinforce", &Sentry::Reinforce).build();
        return type;
    }
    void Start() override { invoke("Reinforce", 0.1f); }
    void Update() override { seen_ += gameObject().position().x; }
    void Reinforce() { ++reinforcements_; }

private:
    float seen_ = 0;
    int reinforcements_ = 0;
};

// A level's prototype: n groups in a grid, each a trigger volume with a
// script and a child, under one root, as a level template holds them.
template <class Script>
frost::GameObject& levelOf(frost::World& world, std::int64_t groups) {
    frost::GameObject& root = world.createObject("Level");
    const auto side = static_cast<std::int64_t>(std::ceil(std::sqrt(static_cast<double>(groups))));
    for (std::int64_t i = 0; i < groups; ++i) {
        frost::GameObject& group = world.createObject("Group", &root);
        group.setLocalPosition({static_cast<float>(i % side) * 4, 0, static_cast<float>(i / side) * 4});
        auto* volume = group.addComponent<frost::BoxCollider>();
        volume->size = {3, 2, 3};
        volume->isTrigger = true;
        group.addComponent<Script>();
        world.createObject("Spawn Point", &group).setLocalPosition({0, 0, 1});
    }
    frost::setActive(&root, false);  // a prototype takes no part in the frames
    return root;
}

// The phases are timed apart as well (a clock read around each one costs
// nothing beside them), so a phase whose cost per object grows with the
// level shows which one it is.
template <class Script>
void playLevels(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    frost::World world;
    const frost::GameObject& prototype = levelOf<Script>(world, state.range(0));
    world.step();
    Clock::duration load{}, start{}, frames{}, teardown{};
    const auto playLevel = [&] {
        const Clock::time_point t0 = Clock::now();
        frost::GameObject* level = world.instantiate(prototype, {}, {});
        const Clock::time_point t1 = Clock::now();
        frost::setActive(level, true);
        world.step();  // started, in physics, one frame of its scripts
        const Clock::time_point t2 = Clock::now();
        world.step();
        const Clock::time_point t3 = Clock::now();
        world.destroy(*level);
        world.step();  // torn down
        const Clock::time_point t4 = Clock::now();
        load += t1 - t0;
        start += t2 - t1;
        frames += t3 - t2;
        teardown += t4 - t3;
    };
    // A game loads level after level: the first load of a size also takes
    // the memory from the system, which the ones after it reuse.
    playLevel();
    load = start = frames = teardown = {};
    for (auto _ : state) playLevel();
    const double objects = static_cast<double>(state.range(0)) * 2;
    const auto perObject = [&](Clock::duration d) {
        return benchmark::Counter(std::chrono::duration<double, std::nano>(d).count() / objects, benchmark::Counter::kAvgIterations);
    };
    state.counters["ns_per_object"] =
        benchmark::Counter(objects, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["load_ns"] = perObject(load);
    state.counters["start_ns"] = perObject(start);
    state.counters["frame_ns"] = perObject(frames);
    state.counters["teardown_ns"] = perObject(teardown);
}
void levelLoadAndTeardown(benchmark::State& state) { playLevels<Lookout>(state); }
BENCHMARK(levelLoadAndTeardown)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

// Each group's script waits for a delayed call when the level goes: the
// teardown does not search the waiting calls for each one.
void levelWithWaitingCalls(benchmark::State& state) { playLevels<Sentry>(state); }
BENCHMARK(levelWithWaitingCalls)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// One object made and destroyed (a shot) in a scene that holds a level of n
// groups: what one destruction costs must not grow with the scene.
void shotInALevel(benchmark::State& state) {
    frost::World world;
    levelOf<Lookout>(world, state.range(0));
    world.step();
    for (auto _ : state) {
        frost::GameObject& shot = world.createObject("Shot");
        shot.addComponent<Lookout>();
        world.step();
        world.destroy(shot);
        world.step();
    }
}
BENCHMARK(shotInALevel)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

// A scout post of a level's group: knows the spawn point of its group.
class Post final : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo() {
        static const frost::TypeInfo type = frost::TypeBuilder<Post>("Post").field("spawn", &Post::spawn).build();
        return type;
    }
    frost::Ref<frost::GameObject> spawn;
};

// A level template of n groups read from its file into a fresh library:
// each group's post names its own spawn point by path, as groups that
// share their parts' names do.
void levelTemplateRead(benchmark::State& state) {
    frost::registerPlatformTypes();  // the types a file may name
    frost::TypeRegistry::global().add<Post>();
    const std::filesystem::path root = FROSTLINE_BENCH_CONTENT_DIR;
    std::filesystem::create_directories(root / "templates");
    {
        std::ofstream out(root / "templates" / "level.json");
        out << R"({"name": "Level", "active": false, "children": [)";
        for (std::int64_t i = 0; i < state.range(0); ++i) {
            const std::string group = "Group " + std::to_string(i);
            out << (i ? "," : "") << R"({"name": ")" << group << R"(", "position": [)" << i % 100 * 4 << ", 0, "
                << i / 100 * 4 << R"(], "components": [{"type": "BoxCollider", "isTrigger": true, "size": [3, 2, 3]},)"
                << R"({"type": "Post", "spawn": "Level/)" << group << R"(/Spawn Point"}],)"
                << R"("children": [{"name": "Spawn Point", "position": [0, 0, 1]}]})";
        }
        out << "]}";
    }
    for (auto _ : state) {
        frost::WorldSettings settings;
        settings.services.add(std::make_unique<frost::ContentLibrary>(root));
        frost::World world(std::move(settings));
        benchmark::DoNotOptimize(frost::ContentLibrary::of(world).loadTemplate("level").prototype.get());
    }
    std::filesystem::remove_all(root);
    state.counters["ns_per_object"] = benchmark::Counter(static_cast<double>(state.range(0)) * 2,
                                                         benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
}
// Up to the loader's limits: a list of 10,000 groups (docs/content.md).
BENCHMARK(levelTemplateRead)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

// Balls riding on circles through a field of them, each pushed along every
// step by its kinematic body, in an area that keeps about as many
// neighbours per ball at every count.
void movingColliders(benchmark::State& state) {
    frost::World world;
    const std::int64_t n = state.range(0);
    const float across = std::sqrt(static_cast<float>(n)) * 3;
    frost::Random random(7);
    std::vector<frost::GameObject*> balls;
    for (std::int64_t i = 0; i < n; ++i) {
        frost::GameObject& ball = world.createObject("Ball");
        ball.setPosition({random.range(0.0f, across), 0, random.range(0.0f, across)});
        ball.addComponent<frost::SphereCollider>()->isTrigger = i % 2 == 0;
        ball.addComponent<frost::Rigidbody>()->isKinematic = true;
        balls.push_back(&ball);
    }
    frost::Physics& physics = frost::Physics::of(world);
    float angle = 0;
    const std::uint64_t before = frost::bench::allocationCount();
    std::uint64_t steps = 0;
    for (auto _ : state) {
        angle += 0.05f;
        for (std::size_t i = 0; i < balls.size(); ++i) {
            const frost::Vec3 p = balls[i]->position();
            const float turn = angle + static_cast<float>(i);
            balls[i]->setPosition({p.x + std::cos(turn) * 0.2f, 0, p.z + std::sin(turn) * 0.2f});
        }
        physics.step(0.02f);
        ++steps;
    }
    state.counters["allocs_per_step"] = frost::bench::allocationsPer(before, static_cast<double>(steps));
    state.counters["ns_per_collider"] = benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                                                        benchmark::Counter::kInvert);
}
BENCHMARK(movingColliders)->Arg(100)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
