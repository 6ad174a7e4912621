// The game's side of `frostline serve`: a page reaches only what a player
// could, refusals say why, the testers' controls pace the frames, and the
// same commands at the same frames play the same game however often the
// pages are shown it.

#include "serve/serve_host.h"

#include <gtest/gtest.h>

#include "platform/data/dump.h"
#include "platform/ui/button.h"
#include "serve_fixture.h"
#include "snapshot_ids.h"

namespace {

using frost::Json;
using namespace frost::app::serve;

class ServeHost : public ServeWorld {
protected:
    // The id the snapshots give an object.
    ObjectId idOf(const std::string& name) { return snapshots::snapshotIdOf(host, name); }
    void expectRefusal(const Command& c, int status, const std::string& reason) {
        const Reply r = host.apply(c);
        EXPECT_EQ(r.status, status) << r.body.dump();
        EXPECT_NE(r.body.value("error", "").find(reason), std::string::npos) << r.body.dump();
    }

    GameHost host{world, false};
};

TEST_F(ServeHost, AShownButtonsPressRunsItsBoundActions) {
    start();
    const Reply r = host.apply(PressCommand{idOf("PauseButton")});
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body["did"], "pressed PauseButton");
    EXPECT_TRUE(named("PauseMenu").activeSelf());
    EXPECT_EQ(world.time().timeScale(), 0);
}

TEST_F(ServeHost, RefusesWhatAPlayerCouldNotReach) {
    start("MainMenu");
    const ObjectId card2 = [&] {
        named("LevelSelection").setActive(true);
        const ObjectId id = idOf("Level 2");
        named("LevelSelection").setActive(false);
        return id;
    }();
    expectRefusal(PressCommand{card2}, 403, "the button LevelSelection/Level 2 is not shown");
    named("LevelSelection").setActive(true);
    expectRefusal(PressCommand{card2}, 403, "the button LevelSelection/Level 2 is not interactable");
    expectRefusal(PressCommand{idOf("Title")}, 404, "Menu/Title carries no button");
    expectRefusal(PressCommand{987654}, 404, "no object has the id 987654");
    named("PlayButton").getComponent<frost::Button>()->setEnabled(false);
    expectRefusal(PressCommand{idOf("PlayButton")}, 403, "is switched off");
    expectRefusal(SlideCommand{idOf("Title"), 1}, 404, "carries no slider");
    expectRefusal(ChooseCommand{idOf("Title"), 1}, 404, "carries no drop-down");
    expectRefusal(ScenarioCommand{"call PlayerPrefLevelControllers.IncreaseCoinsCount 5000"}, 403, "--inspect");
    expectRefusal(StepCommand{}, 409, "pause it before stepping");
    EXPECT_EQ(world.activeSceneName(), "MainMenu");
}

TEST_F(ServeHost, ADisplaysBarIsShownNotDragged) {
    start();
    expectRefusal(SlideCommand{idOf("HealthBar"), 5}, 403, "is a bar of the display");
    named("PauseMenu").setActive(true);
    named("SettingsPanel").setActive(true);
    const Reply r = host.apply(SlideCommand{idOf("HorizontalSensitivity"), 9});
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body["value"], 5.0);  // held within the slider's range
}

TEST_F(ServeHost, TheTestersControlsPaceTheFrames) {
    start();
    EXPECT_EQ(host.apply(TimeCommand{true, 16}).status, 200);
    EXPECT_TRUE(host.pacing().paused);
    EXPECT_EQ(host.pacing().speed, 16);
    const auto frame = world.time().frameCount();
    const Reply r = host.apply(StepCommand{});
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body["frame"], frame + 1);
    host.apply(TimeCommand{false, std::nullopt});
    EXPECT_FALSE(host.pacing().paused);
    EXPECT_EQ(host.pacing().speed, 16);
}

TEST_F(ServeHost, ScenarioLinesRunOnlyWithInspect) {
    start();
    GameHost inspector(world, true);
    const Reply spawned = inspector.apply(ScenarioCommand{"spawn pickups/coin_pouch at 2 0 0 as Pouch"});
    EXPECT_EQ(spawned.status, 200) << spawned.body.dump();
    EXPECT_EQ(world.findObjectsNamed("Pouch").size(), 1u);
    const Reply dumped = inspector.apply(ScenarioCommand{"dump @Pouch.name"});
    EXPECT_EQ(dumped.body["output"], "\"Pouch\"\n");
    const Reply failed = inspector.apply(ScenarioCommand{"expect pref Coins 1"});
    EXPECT_EQ(failed.status, 422);
    EXPECT_NE(failed.body["error"].get<std::string>().find("expected"), std::string::npos);
}

// The game's thread answers other requests while a line's frames run: a
// slice ends with the frame that passes its budget.
TEST_F(ServeHost, AScenarioLinesFramesRunASliceAtATime) {
    using namespace std::chrono_literals;
    start();
    GameHost inspector(world, true);
    const auto frame = world.time().frameCount();
    std::optional<Reply> answered;
    inspector.apply(ScenarioCommand{"frames 3"}, [&](Reply r) { answered = std::move(r); });
    EXPECT_TRUE(inspector.running());
    inspector.runSlice(0ns);
    EXPECT_EQ(world.time().frameCount(), frame + 1);
    EXPECT_FALSE(answered);
    // Between two slices other commands are carried out, a line of frames aside.
    EXPECT_EQ(inspector.apply(ScenarioCommand{"dump @Player.name"}).body["output"], "\"Player\"\n");
    std::optional<Reply> second;
    inspector.apply(ScenarioCommand{"wait 1"}, [&](Reply r) { second = std::move(r); });
    ASSERT_TRUE(second);
    EXPECT_EQ(second->status, 409);
    inspector.runSlice(0ns);
    inspector.runSlice(0ns);
    ASSERT_TRUE(answered);
    EXPECT_EQ(answered->status, 200) << answered->body.dump();
    EXPECT_FALSE(inspector.running());
    EXPECT_EQ(world.time().frameCount(), frame + 3);
    // Run whole, a line's frames are those it would have run at once.
    EXPECT_EQ(inspector.apply(ScenarioCommand{"wait 0.5"}).status, 200);
    EXPECT_EQ(world.time().frameCount(), frame + 3 + world.framesFor(0.5));
}

// The menu's quit (or any other way to the application's quit) ends this
// session of the game; the next one names its objects with new ids.
TEST_F(ServeHost, AGameThatQuitTakesNothingButStartingAgain) {
    start("MainMenu");
    expectRefusal(StartCommand{}, 409, "the game is running");
    const ObjectId title = idOf("Title");
    world.application().quit();
    EXPECT_TRUE(Json::parse(host.snapshot({}))["quit"].get<bool>());
    expectRefusal(TimeCommand{true, std::nullopt}, 409, "the game has quit: start it again first");
    expectRefusal(PressCommand{idOf("PlayButton")}, 409, "the game has quit");
    EXPECT_FALSE(host.startAsked());
    const Reply r = host.apply(StartCommand{});
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body["did"], "started the game again");
    EXPECT_TRUE(host.startAsked());
    GameHost next(world, false, host.nextId());
    const Json s = Json::parse(next.snapshot({}));
    EXPECT_GT(snapshots::idIn(s["ui"], "Title").value_or(0), title);
}

TEST_F(ServeHost, TheInspectorsDumpIsTheScenarioDump) {
    start();
    const Reply r = host.dump(idOf("Player"));
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, frost::dumpObject(named("Player")));
    EXPECT_EQ(host.dump(424242).status, 404);
}

// A picked object is looked at again as the game runs; once its scene is
// gone the page names it as a scenario does, and it is found in the new
// scene, or said to be gone.
TEST_F(ServeHost, TheInspectorFollowsAnObjectAcrossASceneChangeOrSaysItIsGone) {
    start();
    const ObjectId player = idOf("Player");
    Reply r = host.inspect(player, "");
    ASSERT_EQ(r.status, 200) << r.body.dump();
    EXPECT_EQ(r.body["target"], "@Player");
    EXPECT_EQ(r.body["scene"], "GamePlay");
    EXPECT_EQ(r.body["dump"], frost::dumpObject(named("Player")));
    world.loadScene("GamePlay");
    world.step();
    r = host.inspect(player, "");
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(r.body["error"], "no object has the id " + std::to_string(player) + ": it is gone");
    r = host.inspect(std::nullopt, "@Player");
    ASSERT_EQ(r.status, 200) << r.body.dump();
    EXPECT_NE(r.body["id"].get<ObjectId>(), player) << "the new scene's player, by a new id";
    world.loadScene("MainMenu");
    world.step();
    r = host.inspect(std::nullopt, "@Player");
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(r.body["error"], "no object of MainMenu is @Player: it is gone");
}

TEST_F(ServeHost, TheScenarioBoxCompletesAsTheShellDoesOnlyWithInspect) {
    start();
    expectRefusal(ScenarioCommand{"mark"}, 403, "--inspect");
    EXPECT_EQ(host.complete("expect sc").status, 403);
    GameHost inspector(world, true);
    std::string asked;
    inspector.completing([&](frost::World&, std::string_view line) {
        asked = line;
        return LineCompletion{{"scene"}, false};
    });
    const Reply r = inspector.complete("expect sc");
    ASSERT_EQ(r.status, 200);
    EXPECT_EQ(r.body["words"], Json::array({"scene"}));
    EXPECT_EQ(asked, "expect sc");
}

// The same seed, and the same commands at the same frames, whether or not
// a snapshot is written after every frame.
TEST(ServeDeterminism, ShowingThePagesChangesNothingInTheGame) {
    auto play = [](bool showEveryFrame) {
        testing_support::GameWorld world(7);
        PlayerPrefLevelControllers::SetCurrentLevel(2);  // a level with an enemy group
        world.loadScene("GamePlay");
        world.step();
        GameHost host(world, false);
        for (int frame = 0; frame < 600; ++frame) {
            if (frame == 10) host.apply(InputCommand{{{"Horizontal", 1}, {"Vertical", 0.5f}}, {}, frost::Vec2{40, 10}});
            if (frame == 200) host.apply(InputCommand{{}, {{"Fire", true}}, {}});
            if (frame == 201) host.apply(InputCommand{{}, {{"Fire", false}}, {}});
            if (frame == 300) host.apply(InputCommand{{{"Horizontal", 0}}, {}, {}});
            host.frame();
            if (showEveryFrame) host.snapshot({"page-1", 1});
        }
        return frost::dumpScene(world);
    };
    EXPECT_EQ(play(true), play(false));
}

}  // namespace
