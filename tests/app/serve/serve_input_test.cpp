// The page's virtual input as the game's: the axes walk the player over the
// walkable ground, and the buttons fire, mount, pick up and swing the knife
// through what the runtime and the kits offer.

#include "serve/serve_input.h"

#include <gtest/gtest.h>

#include <cmath>

#include "flow/game_play_hud.h"
#include "kits/inventory_manager.h"

#include "kits/horse_controller.h"
#include "kits/player_controller.h"
#include "kits/weapons.h"
#include "platform/input/input.h"
#include "autopilot/player_actions.h"
#include "serve_fixture.h"

namespace {

using frost::Vec3;
using frost::app::serve::InputCommand;
using frost::app::serve::InputMapping;

class ServeInput : public ServeWorld {
protected:
    void SetUp() override { start(); }
    frost::GameObject& player() { return *frost::app::PlayerActions(world).player(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            input.drive();
            world.step();
        }
    }
    std::string press(const std::string& button) {
        const std::string did = input.apply({{}, {{button, true}}, {}});
        input.apply({{}, {{button, false}}, {}});
        return did;
    }

    InputMapping input{world};
};

TEST_F(ServeInput, TheAxesWalkThePlayerAtTheWalkingSpeedOfGameTime) {
    struct Case {
        float horizontal, vertical;
        Vec3 after;  // where a second of holding them takes the player from the start
    };
    const float d = InputMapping::kWalkSpeed / std::sqrt(2.0f);
    const Case cases[] = {
        {1, 0, {5, 0, 0}},
        {0, -1, {0, 0, -5}},
        {1, 1, {d, 0, d}},          // a diagonal is no faster
        {-0.5f, 0, {-2.5f, 0, 0}},  // half a stick, half the speed
    };
    for (const Case& c : cases) {
        player().setPosition({0, 0, 0});
        input.apply({{{"Horizontal", c.horizontal}, {"Vertical", c.vertical}}, {}, {}});
        frames(60);
        input.release();
        frames(10);  // let go: the player stands
        const Vec3 at = player().position();
        EXPECT_NEAR(at.x, c.after.x, 0.01f) << c.horizontal << ", " << c.vertical;
        EXPECT_NEAR(at.z, c.after.z, 0.01f) << c.horizontal << ", " << c.vertical;
        EXPECT_FLOAT_EQ(at.y, 0);
    }
}

// The axes are the runtime's stick, which a scenario's `expect axis` reads,
// and what the mapping does is told in the scenario language's words.
TEST_F(ServeInput, TheStickIsTheRuntimesAndWhatTheMappingDoesIsToldAsScenarioLines) {
    std::vector<std::string> told;
    input.noting([&](std::string line) { told.push_back(std::move(line)); });
    player().setPosition({0, 0, 0});
    input.apply({{{"Horizontal", 0.5f}, {"Vertical", 0}}, {}, {}});
    EXPECT_EQ(frost::Input::of(world).axis("Horizontal"), 0.5f);
    EXPECT_EQ(told, std::vector<std::string>{"axis Horizontal 0.5"}) << "an axis that stays is not told";
    told.clear();
    input.drive();
    EXPECT_EQ(told, (std::vector<std::string>{"set field PlayerReferences.player.position [0.041666668, 0, 0]",
                                              "set field PlayerReferences.player.rotation [0, 90, 0]"}));
    told.clear();
    input.drive();
    ASSERT_EQ(told.size(), 1u) << "the player faces the same way";
    input.release();
    EXPECT_EQ(frost::Input::of(world).axis("Horizontal"), 0);
    EXPECT_EQ(told.back(), "axis Horizontal 0");
}

TEST_F(ServeInput, APausedGameDoesNotWalkAndTheGroundsEdgeHoldsThePlayer) {
    world.time().setTimeScale(0);
    input.apply({{{"Horizontal", 1}}, {}, {}});
    frames(30);
    EXPECT_FLOAT_EQ(player().position().x, 0);

    world.time().setTimeScale(1);
    player().setPosition({-149, 0, 0});  // the ground ends at x -150
    input.apply({{{"Horizontal", -1}}, {}, {}});
    frames(60);
    EXPECT_FLOAT_EQ(player().position().x, -150);
}

TEST_F(ServeInput, ThePlayerFacesTheAimOrWhereTheyWalk) {
    input.apply({{{"Horizontal", 1}}, {}, {}});
    frames(1);
    EXPECT_NEAR(player().rotation().toEuler().y, 90, 0.01);
    input.apply({{}, {}, frost::Vec2{player().position().x, player().position().z - 10}});
    frames(1);
    EXPECT_NEAR(std::abs(player().rotation().toEuler().y), 180, 0.01);
}

TEST_F(ServeInput, FireShootsTheKitsGunAtTheAimOncePerPress) {
    auto& gun = *player().getComponent<kits::PlayerGun>();
    const int rounds = gun.RoundsLeft();
    ASSERT_GT(rounds, 0);
    EXPECT_EQ(input.apply({{}, {{"Fire", true}}, frost::Vec2{0, 20}}), "fired");
    EXPECT_EQ(gun.RoundsLeft(), rounds - 1);
    // Held down, it does not fire again; let go and pressed again, it does.
    EXPECT_EQ(input.apply({{}, {{"Fire", true}}, {}}), "");
    EXPECT_EQ(gun.RoundsLeft(), rounds - 1);
    input.apply({{}, {{"Fire", false}}, {}});
    EXPECT_EQ(input.apply({{}, {{"Fire", true}}, {}}), "fired");
    EXPECT_EQ(gun.RoundsLeft(), rounds - 2);
    ASSERT_EQ(world.findObjectsOfType<kits::Projectile>().size(), 2u);
    // The shot flies toward the aim at chest height.
    const kits::Projectile& shot = *world.findObjectsOfType<kits::Projectile>().front();
    EXPECT_GT(shot.velocity.z, 0);
    EXPECT_NEAR(shot.velocity.x, 0, 1e-3);
    EXPECT_LT(shot.velocity.y, 0);  // from the muzzle down to the chest
}

TEST_F(ServeInput, FireWithoutRoundsSaysSo) {
    player().getComponent<kits::InventoryManager>()->items.clear();
    EXPECT_EQ(press("Fire"), "nothing to fire: no rounds for an equipped firearm");
    EXPECT_TRUE(world.findObjectsOfType<kits::Projectile>().empty());
}

TEST_F(ServeInput, MountAsksTheHorseKitAndTheHudHearsIt) {
    auto& horse = *world.findObjectOfType<kits::HorseController>();
    player().setPosition(horse.gameObject().position() + Vec3{20, 0, 0});
    EXPECT_EQ(press("Mount"), "Horse is too far away to mount");
    EXPECT_FALSE(horse.isMounted());

    player().setPosition(horse.gameObject().position() + Vec3{1, 0, 0});
    EXPECT_EQ(press("Mount"), "mounted Horse");
    EXPECT_EQ(horse.rider.get(), &player());
    EXPECT_EQ(named("HUD").getComponent<GamePlayHud>()->isHorseMounted, true);
    // On horseback the same second of the axis goes further.
    const float x = player().position().x;
    input.apply({{{"Horizontal", 1}}, {}, {}});
    frames(60);
    EXPECT_NEAR(player().position().x - x, InputMapping::kRideSpeed, 0.01f);
    EXPECT_EQ(press("Mount"), "got down from Horse");
    EXPECT_FALSE(horse.isMounted());
}

TEST_F(ServeInput, PickUpStepsOntoTheNearestPickupWithinReach) {
    const Vec3 jerky = named("Jerky").position();
    player().setPosition(jerky + Vec3{InputMapping::kReach + 1, 0, 0});
    EXPECT_EQ(press("PickUp"), "nothing to pick up within 3 m");

    player().setPosition({jerky.x + 2, 0, jerky.z});
    EXPECT_EQ(press("PickUp"), "stepped onto Jerky");
    EXPECT_FLOAT_EQ(player().position().x, jerky.x);
    frames(3);
    EXPECT_EQ(press("PickUp"), "nothing to pick up within 3 m");  // it was collected
}

TEST_F(ServeInput, ADeadPlayerDoesNothing) {
    player().getComponent<kits::PlayerController>()->SetHealth(0);
    EXPECT_EQ(press("Fire"), "the player is dead");
    const Vec3 at = player().position();
    input.apply({{{"Vertical", 1}}, {}, {}});
    frames(10);
    EXPECT_EQ(player().position(), at);
}

}  // namespace
