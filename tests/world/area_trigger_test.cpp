// The area scripts: distance markers, slow motion, boxes, bottles, bomb
// spots, switch volumes, 2D respawn, and the final point.

#include "world/area_triggers.h"

#include "flow/level_controller.h"
#include "world/level_triggers.h"
#include "world_fixture.h"
#include "platform/data/content_library.h"

namespace {

using AreaTest = WorldScriptTest;

// The expected sizes fit the whole metres divided by 40 and capped at 1: 80 gives 1, 20 gives 20 /
// 40 = 0.5, and 0.7 counts as 0 metres and so gives 0. The cases take the player to stand at the
// origin, so the marker's x is its distance.
TEST_F(AreaTest, TheDestinationMarkerShowsWholeMetresAndShrinksOverTheLastForty) {
    frost::GameObject& marker = world.createObject("Marker");
    marker.addComponent<frost::TextLabel>();
    marker.addComponent<DistanceIdentifier>()->DestinationPoint = true;
    struct Case {
        float metres;
        const char* text;
        float size;
    };
    for (const Case c : {Case{80, "80 m", 1}, Case{20, "20 m", 0.5f}, Case{0.7f, "0 m", 0}}) {
        marker.setPosition({c.metres, 0, 0});
        world.step();
        EXPECT_EQ(marker.getComponent<frost::TextLabel>()->text, c.text);
        EXPECT_FLOAT_EQ(marker.localScale().x, c.size) << c.metres << " m";
    }
    // The last case left the label at "0 m", which is the text that must still be there once the
    // player is gone.
    world.destroy(*player);
    world.step();
    world.step();
    EXPECT_EQ(marker.localScale(), (frost::Vec3{0, 0, 0})) << "no player: the marker vanishes";
    EXPECT_EQ(marker.getComponent<frost::TextLabel>()->text, "0 m") << "and its text stays";
}

// Without DestinationPoint set on the script, the object it sits on is not the goal; the goal is
// found by its tag. It is created only after a step that found none, so the script has to keep
// looking. The 123.9 metres are cut to 123, not rounded to 124.
TEST_F(AreaTest, TheDistanceLabelMeasuresToTheTaggedDestination) {
    frost::GameObject& label = world.createObject("Label");
    label.addComponent<frost::TextLabel>();
    label.addComponent<DistanceIdentifier>();
    world.step();
    EXPECT_EQ(label.getComponent<frost::TextLabel>()->text, "") << "nothing while there is no destination";
    frost::GameObject& goal = world.createObject("Fort");
    goal.setTag("DestinationPoint");
    goal.setPosition({0, 0, 123.9f});
    world.step();
    EXPECT_EQ(label.getComponent<frost::TextLabel>()->text, "123 m");
}

// The zone changes the time scale and the physics step together and must put both back when the
// player leaves. The label is optional wiring that the test adds to see how the scale is printed.
TEST_F(AreaTest, SlowMotionHalvesTheGameAndItsPhysicsStepUntilThePlayerLeaves) {
    auto& zone = volume<SlowMotion>("Bridge", {50, 0, 0});
    frost::GameObject& label = world.createObject("Scale");
    zone.textUI = label.addComponent<frost::TextLabel>();
    world.step();
    player->setPosition({50, 0, 0});
    world.advance(0.1);
    EXPECT_FLOAT_EQ(world.time().timeScale(), 0.5f);
    // 0.02 x 0.5 = 0.01: with both halved, physics runs as many steps per real second as before.
    EXPECT_FLOAT_EQ(world.time().fixedDeltaTime(), 0.01f);
    EXPECT_TRUE(zone.doSlowMo);
    EXPECT_EQ(zone.textUI->text, "1") << "0.5 without decimals rounds away from zero";
    player->setPosition({0, 0, 0});
    world.advance(0.1);
    EXPECT_FLOAT_EQ(world.time().timeScale(), 1);
    EXPECT_FLOAT_EQ(world.time().fixedDeltaTime(), 0.02f);
    EXPECT_FALSE(zone.doSlowMo);
}

// Entering and leaving set the same animator trigger, so one visit leaves two equal entries in the
// list. Each move is followed by 0.1 seconds so that physics steps can notice the overlap begin or
// end.
TEST_F(AreaTest, WalkingIntoABoxAndOutAgainTogglesItTwice) {
    auto& box = volume<OpenCloseBOx>("Box", {10, 0, 0});
    auto* animator = box.gameObject().addComponent<frost::Animator>();
    world.step();
    player->setPosition({10, 0, 0});
    world.advance(0.1);
    player->setPosition({0, 0, 0});
    world.advance(0.1);
    EXPECT_EQ(animator->triggers(), (std::vector<std::string>{"ToggleBox", "ToggleBox"}));
}

TEST_F(AreaTest, ABottleBreaksOnce) {
    frost::GameObject& bottle = world.createObject("Bottle");
    bottle.setTag("Bottle");
    bottle.setPosition({3, 1, 2});
    auto* breakable = bottle.addComponent<BreakBottle>();
    breakable->bottleToInstantiate = content(world).loadTemplate("props/broken_bottle");
    world.step();
    // Both calls come before the next step, while the bottle object is still there, so the script
    // itself has to ignore the second one. Otherwise two broken bottles would appear.
    breakable->CallBreakBottle();
    breakable->CallBreakBottle();
    world.step();
    // The name search matches whole names: "Broken Bottle" exists by now and is not found as
    // "Bottle".
    EXPECT_TRUE(world.findObjectsNamed("Bottle").empty());
    const auto broken = world.findObjectsNamed("Broken Bottle");
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_EQ(broken[0]->position(), (frost::Vec3{3, 1, 2})) << "in the bottle's place, not under it";
}

class LevelAreaTest : public WorldScriptTest {
protected:
    // Gives the level exactly one of two ways to end: by picking up `count` items, or by reaching
    // the final point. itemsToPickCount is what remains to be done, so it counts down.
    LevelController& level(bool pickups, int count) {
        auto* l = world.createObject("Level").addComponent<LevelController>();
        l->dependOnPickups = pickups;
        l->itemsToPickCount = count;
        l->dependOnFinalPointArrival = !pickups;
        return *l;
    }
};

TEST_F(LevelAreaTest, ABombSpotCountsOneTaskOnce) {
    LevelController& l = level(true, 3);
    volume<BombCounter>("Spot", {10, 0, 0});
    // bombCount is static and outlives a single test's world, so the test compares it with its
    // value beforehand rather than with zero.
    const int before = BombCounter::bombCount;
    world.step();
    // The player visits the spot twice, but only the first visit may count: the tasks left go from
    // 3 to 2, not to 1.
    for (int i = 0; i < 2; ++i) {
        player->setPosition({10, 0, 0});
        world.advance(0.1);
        player->setPosition({0, 0, 0});
        world.advance(0.1);
    }
    EXPECT_EQ(l.itemsToPickCount, 2);
    EXPECT_EQ(BombCounter::bombCount, before + 1);
}

// With horseCondition set, the player's arrival must neither end the level nor use the point up,
// or the companion's later arrival could not end it. The companion is recognised by its tag; its
// body is kinematic so that it stays where the test puts it.
TEST_F(LevelAreaTest, AFinalPointWithTheHorseConditionWaitsForTheCompanion) {
    LevelController& l = level(false, 0);
    auto& point = volume<FinalPointAndOtherConditions>("Final", {30, 0, 0});
    point.horseCondition = true;
    frost::GameObject& jeb = world.createObject("Jeb");
    jeb.setTag("CompanionAI");
    jeb.addComponent<frost::Rigidbody>()->isKinematic = true;
    jeb.addComponent<frost::SphereCollider>();
    world.step();
    player->setPosition({30, 0, 0});
    world.advance(0.1);
    EXPECT_FALSE(l.ended()) << "the player's arrival alone does nothing";
    jeb.setPosition({30, 0, 0});
    world.advance(0.1);
    EXPECT_TRUE(l.ended());
}

TEST_F(AreaTest, AFinalPointWithoutALevelIsSpentAtTheFirstArrival) {
    auto& point = volume<FinalPointAndOtherConditions>("Final", {30, 0, 0});
    world.step();
    player->setPosition({30, 0, 0});
    world.advance(0.1);
    // The flag is read through the type's field table, where write() gives the field's value out
    // instead of setting it. It must be true even though there was no level to tell.
    EXPECT_EQ(point.type().field("flag")->write(point), true);
}

TEST_F(AreaTest, ASwitchVolumeShowsItsObjectAndTurnsItsSphereOff) {
    frost::GameObject& fire = world.createObject("Campfire");
    fire.setActive(false);
    frost::GameObject& o = world.createObject("Camp");
    o.setPosition({20, 0, 0});
    auto* sphere = o.addComponent<frost::SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = 3;
    o.addComponent<EnableByTrigger>()->objectToActive = &fire;
    world.step();
    player->setPosition({20, 0, 0});
    world.advance(0.1);
    EXPECT_TRUE(fire.activeSelf());
    EXPECT_TRUE(sphere->enabled());
    world.advance(0.6);
    EXPECT_FALSE(sphere->enabled());
}

TEST_F(AreaTest, ARespawnVolumeMovesWhatFallsIntoIt) {
    frost::GameObject& top = world.createObject("Top");
    top.setPosition({0, 4, 0});
    frost::GameObject& floor = world.createObject("Floor");
    floor.setPosition({0, -1, 0});
    auto* trigger = floor.addComponent<frost::BoxCollider2D>();
    trigger->isTrigger = true;
    // Centred at y = -1 and 1 high, the floor reaches from -1.5 to -0.5, which is where the -1.5
    // limit below comes from.
    trigger->size = {4, 1};
    floor.addComponent<Respawn>()->RespawnNode = &top;
    frost::GameObject& chip = world.createObject("Chip");
    chip.setPosition({0, 1, 0});
    chip.addComponent<frost::CircleCollider2D>()->radius = 0.2f;
    chip.addComponent<frost::Rigidbody>();
    float lowest = 10;
    int respawns = 0;
    for (int frame = 0; frame < 120; ++frame) {
        const float before = chip.position().y;
        world.step();
        lowest = std::min(lowest, chip.position().y);
        // Falling only lowers the chip, so a rise of more than 1 within one frame can only be the
        // move up to the node at y = 4.
        respawns += chip.position().y > before + 1;
    }
    EXPECT_GT(lowest, -1.5f) << "it never fell through the floor";
    EXPECT_GE(respawns, 1) << "it went back to the top";
}

}  // namespace
