// The analytics service: one JSON line per event at the end of its frame,
// kept in memory too; a write that fails is logged once and the lines wait;
// a run's events stop at their limit; the dependency check answers in a
// later frame.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/base/json.h"
#include "platform/services/analytics.h"
#include "test_support.h"

namespace frost::testing {
namespace {

// Runs the analytics service inside a World and reads back the file it writes, one JSON document
// per line. worldWritingTo builds a world whose service writes to the given path; the file tests
// then log events, step the world and parse the file with linesOf. The last test uses a default
// world and looks only at when a callback runs. In the file tests the folder is declared before
// the world, so the world is destroyed first.
std::vector<Json> linesOf(const std::filesystem::path& file) {
    std::vector<Json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(Json::parse(line));
    return out;
}

// The returned reference is good only while the caller's pointer holds this world. The service
// goes into the settings first, because constructing the world consumes them.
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
    // A file that does not exist yet also reads as no lines, because getline fails on a stream
    // that did not open.
    EXPECT_TRUE(linesOf(file).empty()) << "written with the frame";
    world.step();
    const auto lines = linesOf(file);
    ASSERT_EQ(lines.size(), 2u);
    // Three frames ran before the events, so frames count from 0 and the time is 3 / 60 = 0.05.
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

// A game that keeps retrying a level keeps sending events: a run's stop at
// the limit, said once, in the file and in memory alike.
TEST(AnalyticsTest, ARunsEventsStopAtTheirLimitSaidOnce) {
    TempFolder folder;
    const auto file = folder.path() / "analytics.jsonl";
    for (const bool toFile : {true, false}) {
        std::unique_ptr<World> owner;
        World& world = worldWritingTo(owner, toFile ? file : std::filesystem::path());
        std::size_t bytes = 0;
        for (int frame = 0; bytes < 2 * Analytics::kMaxBytesPerRun; ++frame) {
            for (int n = 0; n < 1000; ++n) {
                analytics(world).logEvent("mode_1_s", "level_no_", 3);
                analytics(world).logEvent("mode_1_fail", "level_no_fail", 3);
            }
            bytes += 2000 * analytics(world).events().front().line().size();
            world.step();
        }
        std::size_t kept = 0;
        for (const AnalyticsEvent& e : analytics(world).events()) kept += e.line().size();
        EXPECT_LE(kept, Analytics::kMaxBytesPerRun);
        EXPECT_GT(kept, Analytics::kMaxBytesPerRun - 200) << "up to the limit";
        if (toFile) {
            EXPECT_EQ(std::filesystem::file_size(file), kept) << "the file holds what is kept";
            EXPECT_EQ(linesOf(file).back()["seq"], analytics(world).events().size());
        }
        EXPECT_EQ(world.log().count(LogLevel::Error), 1u);
        EXPECT_TRUE(world.log().contains(
            "analytics: this run's events have reached their limit of 4 MiB; the later ones are not kept" +
            std::string(toFile ? " nor written to " + file.string() : "")));
    }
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
