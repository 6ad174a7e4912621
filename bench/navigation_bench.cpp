// The navigation mesh of every level: the story scene with each level's
// template in it, and the free-play scene. Its build, in a process that has
// built no tile yet (`cold`: what the first level of a run costs) and in one
// that has built them before (`warm`: a level played again, or the next
// level over the same ground); and a Detour path query on it between points
// of the level 5 to 80 m apart, as a chase or a walk to a goal asks, and on
// a field of posts that every way has to wind through. The path figures are
// the median of the repetitions (goal: under 50 us a query).

#include <benchmark/benchmark.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/random.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/navigation/tile_build.h"
#include "platform/physics/collider.h"
#include "progress/player_pref_level_controllers.h"
#include "session/session.h"

namespace {

using frost::Vec3;
using frost::navigation::NavMesh;
using frost::navigation::NavMeshSettings;
using frost::navigation::StaticGeometry;

constexpr int kLevels = 20;
constexpr int kRoutes = 256;

struct Scene {
    NavMeshSettings settings;
    StaticGeometry geometry;
    Vec3 start;  // where the player starts
};

// The scene as a player meets it: loaded, its level cloned and started.
Scene sceneOf(const std::string& name, int level) {
    std::ostream discard(nullptr);
    frost::app::SessionOptions options;
    options.contentRoot = FROSTLINE_CONTENT_DIR;
    frost::app::Session session(options, discard);
    frost::World& world = session.world();
    PlayerPrefLevelControllers::SetCurrentLevel(level);
    world.loadScene(name);
    world.runFrames(2);
    Scene scene;
    scene.settings = NavMeshSettings::of(*world.findObjectOfType<frost::NavMeshSurface>());
    scene.geometry.collect(world);
    // Where the level puts the player (a cut scene's player is hidden).
    const auto starts = world.findObjectsNamed("PlayerStart");
    const frost::GameObject* player = world.findWithTag("Player");
    scene.start = !starts.empty() ? starts.front()->position() : player ? player->position() : Vec3{};
    return scene;
}

// A level of ground 200 m square with 150 posts of 1 to 4 m standing about.
Scene fieldOfPosts() {
    std::ostream discard(nullptr);
    frost::app::SessionOptions options;
    options.contentRoot = FROSTLINE_CONTENT_DIR;
    frost::app::Session session(options, discard);
    frost::World& world = session.world();
    auto box = [&](Vec3 at, Vec3 size) {
        frost::GameObject& o = world.createObject("Post");
        o.setPosition(at);
        o.addComponent<frost::BoxCollider>()->size = size;
    };
    box({0, -0.5f, 0}, {200, 1, 200});
    frost::Random random(7);
    for (int i = 0; i < 150; ++i)
        box({random.range(-90.0f, 90.0f), 1, random.range(-90.0f, 90.0f)},
            {random.range(1.0f, 4.0f), 2, random.range(1.0f, 4.0f)});
    Scene scene;
    scene.settings = {{-100, -10, -100}, {100, 10, 100}, 0.4f, 1.8f, 0.5f, 45};
    scene.geometry.collect(world);
    return scene;
}

const Scene& levelScene(int level) {
    static std::vector<std::unique_ptr<Scene>> scenes(kLevels + 2);
    auto& scene = scenes[static_cast<std::size_t>(level + 1)];
    if (!scene)
        scene = std::make_unique<Scene>(level == kLevels ? fieldOfPosts()
                                        : level < 0      ? sceneOf("FreePlay", 0)
                                                         : sceneOf("GamePlay", level));
    return *scene;
}

std::string nameOf(int level) {
    if (level < 0) return "free_play";
    if (level == kLevels) return "field_of_posts";
    return "level_" + std::to_string(level + 1);
}

void build(benchmark::State& state, int level, bool cold) {
    const Scene& scene = levelScene(level);
    int tiles = 0, polygons = 0;
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            frost::navigation::forgetBuiltTiles();
            state.ResumeTiming();
        }
        NavMesh mesh(scene.settings);
        const auto faults = mesh.build(scene.geometry);
        if (!faults.empty()) {
            state.SkipWithError(faults.front().c_str());
            break;
        }
        tiles = mesh.tileCount();
        polygons = mesh.polygonCount();
        benchmark::DoNotOptimize(mesh);
    }
    state.counters["tiles"] = tiles;
    state.counters["polygons"] = polygons;
}

// Pairs of walkable points 5 to 80 m apart about the player's start (the
// middle of the field), drawn with a seed of their own.
std::vector<std::pair<Vec3, Vec3>> routesOn(const NavMesh& mesh, Vec3 around) {
    frost::Random random(11);
    std::vector<std::pair<Vec3, Vec3>> routes;
    const Vec3 reach{2, 30, 2};
    while (routes.size() < kRoutes) {
        const Vec3 a = around + Vec3{random.range(-80.0f, 80.0f), 0, random.range(-80.0f, 80.0f)};
        const Vec3 b = a + Vec3{random.range(-60.0f, 60.0f), 0, random.range(-60.0f, 60.0f)};
        const auto from = mesh.nearest(a, reach), to = mesh.nearest(b, reach);
        if (!from || !to || frost::distance(*from, *to) < 5 || frost::distance(*from, *to) > 80) continue;
        routes.emplace_back(*from, *to);
    }
    return routes;
}

void pathQuery(benchmark::State& state, int level) {
    const Scene& scene = levelScene(level);
    NavMesh mesh(scene.settings);
    mesh.build(scene.geometry);
    const auto routes = routesOn(mesh, scene.start);
    frost::navigation::NavPath path;
    std::size_t next = 0, corners = 0, complete = 0, queries = 0;
    for (auto _ : state) {
        const auto& [from, to] = routes[next];
        next = (next + 1) % routes.size();
        mesh.path(from, to, path);
        corners += path.corners.size();
        complete += path.complete ? 1 : 0;
        ++queries;
        benchmark::DoNotOptimize(path.corners.data());
    }
    state.counters["corners_per_way"] = static_cast<double>(corners) / static_cast<double>(queries);
    state.counters["complete_share"] = static_cast<double>(complete) / static_cast<double>(queries);
}

void registerAll() {
    std::vector<int> levels{-1};
    for (int level = 0; level <= kLevels; ++level) levels.push_back(level);
    for (const int level : levels) {
        benchmark::RegisterBenchmark(("mesh_build_cold/" + nameOf(level)).c_str(), [level](benchmark::State& s) {
            build(s, level, true);
        })->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("mesh_build_warm/" + nameOf(level)).c_str(), [level](benchmark::State& s) {
            build(s, level, false);
        })->Unit(benchmark::kMillisecond);
    }
    for (const int level : {0, 4, 18, kLevels})
        benchmark::RegisterBenchmark(("path_query/" + nameOf(level)).c_str(),
                                     [level](benchmark::State& s) { pathQuery(s, level); })
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(9)
            ->ReportAggregatesOnly(true);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
