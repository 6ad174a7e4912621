// The analytics service: one JSON line per event at the end of its frame,
// kept in memory too; a write that fails is logged once and the lines wait;
// the dependency check answers in a later frame.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/json.h"
#include "platform/services/analytics.h"
#include "test_support.h"

namespace frost::testing {
namespace {

std::vector<Json> linesOf(const std::filesystem::path& file) {
    std::vector<Json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(Json::parse(line));
    return out;
}

World& worldWritingTo(std::unique_ptr<World>& world, const std::filesystem::path& file) {
    WorldSettings settings;
    settings.services.add(std::make_unique<Analytics>(file));
    world = std::make_unique<World>(std::move(settings));
    return *world;
}

TEST(AnalyticsTest, EachEventIsOneLineWrittenAtTheEndOfItsFrame) {
    TempFolder folder;
    const auto file = folder.path() / "analytics.jsonl";
    std::unique_ptr<World> owner;
    World& world = worldWritingTo(owner, file);
    world.runFrames(3);
    analytics(world).logEvent("mode_1_s", "level_no_", 4);
    analytics(world).logEvent("pausepressed__level_4");
    EXPECT_TRUE(linesOf(file).empty()) << "written with the frame";
    world.step();
    const auto lines = linesOf(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], Json::parse(R"({"seq": 1, "frame": 3, "time": 0.05, "scene": "", "event": "mode_1_s",
                                                  "parameters": {"level_no_": 4}})"));
    EXPECT_EQ(lines[1]["event"], "pausepressed__level_4");
    EXPECT_EQ(lines[1]["parameters"], Json::object());
    EXPECT_EQ(analytics(world).count("mode_1_s"), 1);
}

TEST(AnalyticsTest, AFailedWriteIsLoggedOnceAndItsLinesWaitForTheNext) {
    TempFolder folder;
    const auto file = folder.path() / "analytics.jsonl";
    std::unique_ptr<World> owner;
    World& world = worldWritingTo(owner, file);
    // In the file's way, even for root; once the game has started, as it
    // refuses to start with one there.
    std::filesystem::create_directory(file);
    analytics(world).logEvent("mode_1_s", "level_no_", 1);
    world.step();
    analytics(world).logEvent("mode_1_win", "level_no_win", 1);
    world.step();
    EXPECT_EQ(world.log().count(LogLevel::Error), 1u);
    std::filesystem::remove(file);
    world.step();
    const auto lines = linesOf(file);
    ASSERT_EQ(lines.size(), 2u) << "nothing lost";
    EXPECT_EQ(lines[1]["event"], "mode_1_win");
}

TEST(AnalyticsTest, TheDependencyCheckAnswersInALaterFrame) {
    World world;
    analytics(world).simulation.dependencies = DependencyStatus::UnavailableUpdating;
    std::optional<DependencyStatus> answer;
    analytics(world).checkDependencies([&](DependencyStatus s) { answer = s; });
    EXPECT_FALSE(answer);
    world.step();
    EXPECT_EQ(answer, DependencyStatus::UnavailableUpdating);
}

}  // namespace
}  // namespace frost::testing
