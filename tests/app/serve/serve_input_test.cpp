// The page's virtual input as the game's: the axes are the on-screen stick,
// which the kit walks the player by, and the buttons are the runtime's
// virtual buttons the kit fires, swings the knife and throws on, and the
// HUD's mount button, as a player presses them; the mapping moves nothing.

#include "serve/serve_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "flow/game_play_hud.h"
#include "kits/inventory_manager.h"

#include "kits/horse_controller.h"
#include "kits/player_controller.h"
#include "kits/third_person_camera.h"
#include "kits/weapons.h"
#include "platform/input/input.h"
#include "autopilot/player_view.h"
#include "bots/seat/seat.h"
#include "serve_fixture.h"

namespace {

using frost::Vec3;
using frost::app::serve::InputCommand;
using frost::app::serve::InputMapping;

class ServeInput : public ServeWorld {
protected:
    void SetUp() override { start(); }
    frost::GameObject& player() { return *frost::app::PlayerView(world).player(); }
    void frames(int n) { world.runFrames(n); }
    std::string press(const std::string& button) {
        const std::string did = input.apply({{}, {{button, true}}, {}});
        input.apply({{}, {{button, false}}, {}});
        return did;
    }

    InputMapping input{world};
};

TEST_F(ServeInput, TheAxesAreTheStickThatTheKitWalksThePlayerBy) {
    input.apply({{{"Horizontal", -0.5f}, {"Vertical", 1}}, {}, {}});
    EXPECT_EQ(frost::Input::of(world).axis("Horizontal"), -0.5f);
    EXPECT_EQ(frost::Input::of(world).axis("Vertical"), 1);
    input.release();
    EXPECT_EQ(frost::Input::of(world).axis("Horizontal"), 0) << "let go, the stick is centred";
    EXPECT_EQ(frost::Input::of(world).axis("Vertical"), 0);

    // The level's camera looks along +z, as the player does: full Vertical
    // runs them ahead at the kit's running speed, in game time.
    const kits::PlayerController& kit = *player().getComponent<kits::PlayerController>();
    const Vec3 from = player().position();
    input.apply({{{"Vertical", 1}}, {}, {}});
    frames(60);
    input.release();
    frames(10);  // let go: the player stands
    EXPECT_NEAR(player().position().z - from.z, kit.runSpeed, 0.11f);
    EXPECT_NEAR(player().position().x, from.x, 1e-4);
}

// The axes are the runtime's stick, which a scenario's `expect axis` reads,
// and what the mapping does is told in the scenario language's words; the
// kit walks the player by the stick, so no step of theirs is told.
TEST_F(ServeInput, TheStickIsTheRuntimesAndWhatTheMappingDoesIsToldAsScenarioLines) {
    std::vector<std::string> told;
    input.noting([&](std::string line) { told.push_back(std::move(line)); });
    player().setPosition({0, 0, 0});
    input.apply({{{"Horizontal", 0.5f}, {"Vertical", 0}}, {}, {}});
    EXPECT_EQ(frost::Input::of(world).axis("Horizontal"), 0.5f);
    EXPECT_EQ(told, std::vector<std::string>{"axis Horizontal 0.5"}) << "an axis that stays is not told";
    told.clear();
    input.apply({{{"Horizontal", 0.5f}}, {}, {}});
    EXPECT_TRUE(told.empty()) << "the same tilt again is not told";
    input.apply({{}, {{"Throw", true}}, {}});
    input.apply({{}, {{"Throw", false}}, {}});
    input.apply({{}, {}, {}, frost::Vec2{0.25f, -0.5f}});
    EXPECT_EQ(told, (std::vector<std::string>{"press Throw", "release Throw", "swipe 0.25 -0.5"}));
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
    EXPECT_GT(player().position().x, -150);
    EXPECT_LT(player().position().x, -148.5f);
}

TEST_F(ServeInput, ThePlayerFacesWhereTheyWalkAndTheKitTurnsThemToTheAimToFire) {
    input.apply({{{"Horizontal", 1}}, {}, {}});
    frames(30);
    EXPECT_NEAR(player().rotation().toEuler().y, 90, 0.01);
    input.release();
    input.apply({{}, {{"Fire", true}}, frost::Vec2{player().position().x, player().position().z - 10}});
    EXPECT_NEAR(player().rotation().toEuler().y, 90, 0.01) << "the mapping turns no one";
    frames(1);
    EXPECT_NEAR(std::abs(player().rotation().toEuler().y), 180, 0.01) << "the kit turns the player to shoot";
}

// Fire, Melee and Throw are the runtime's buttons, Mount the HUD's button,
// each told as the line that presses it; Fire rests the crosshair first.
TEST_F(ServeInput, TheButtonsArePressedAsAPlayerPressesThemAndToldSo) {
    std::vector<std::string> told;
    input.noting([&](std::string line) { told.push_back(std::move(line)); });
    player().setPosition({0, 0, 0});
    input.apply({{}, {{"Fire", true}}, frost::Vec2{0, 20}});
    EXPECT_TRUE(frost::Input::of(world).held("Fire"));
    EXPECT_EQ(frost::Input::of(world).aim(), (Vec3{0, 1.1f, 20}));
    input.apply({{}, {{"Fire", false}, {"AimHigh", true}}, {}});
    input.apply({{}, {{"Fire", true}}, {}});
    EXPECT_EQ(frost::Input::of(world).aim(), (Vec3{0, 1.7f, 20})) << "held AimHigh aims at the head";
    input.apply({{}, {{"Melee", true}}, {}});
    input.apply({{}, {{"Mount", true}}, {}});
    input.release();
    EXPECT_EQ(told,
              (std::vector<std::string>{"aim 0 1.1 20", "press Fire", "release Fire", "aim 0 1.7 20", "press Fire",
                                        "press Melee", "press @MountButton", "release Fire", "release Melee"}));
    EXPECT_FALSE(frost::Input::of(world).held("Fire"));
    EXPECT_FALSE(frost::Input::of(world).held("Melee"));
}

TEST_F(ServeInput, ASwipeTurnsTheCameraAboutThePlayerInTheNextFrames) {
    auto& camera = *named("Main Camera").getComponent<kits::ThirdPersonCamera>();
    const Vec3 before = named("Main Camera").position();
    InputCommand swipe;
    swipe.swipe = frost::Vec2{0.5f, 0};  // half the screen's height to the right
    input.apply(swipe);
    input.apply(swipe);
    frames(120);
    EXPECT_NEAR(camera.yaw, 2 * 0.5f * camera.sensitivityHorizontal * kits::ThirdPersonCamera::kDegreesPerSwipe, 0.01)
        << "the two swipes before the frame add up";
    EXPECT_NE(named("Main Camera").position(), before);
    EXPECT_NEAR(distance(named("Main Camera").position(), player().position()), distance(before, player().position()),
                1e-3)
        << "turned about the player, at the same distance";
}

TEST_F(ServeInput, ThrowHoldsTheButtonTheKitThrowsAGrenadeOn) {
    auto& controller = *player().getComponent<kits::PlayerController>();
    controller.SetThrowableCount(1);
    EXPECT_EQ(input.apply({{}, {{"Throw", true}}, {}}), "threw a grenade");
    frames(1);
    EXPECT_EQ(controller.throwableCount, 0);
    input.apply({{}, {{"Throw", false}}, {}});
    EXPECT_FALSE(frost::Input::of(world).held("Throw"));
    EXPECT_EQ(press("Throw"), "no grenade left to throw");
    controller.SetThrowableCount(2);
    press("Throw");
    frames(1);
    EXPECT_EQ(controller.throwableCount, 1) << "a second press throws again";
}

TEST_F(ServeInput, FireShootsTheKitsGunAtTheAimOncePerPress) {
    auto& gun = *player().getComponent<kits::PlayerGun>();
    const int rounds = gun.RoundsLeft();
    ASSERT_GT(rounds, 0);
    EXPECT_EQ(input.apply({{}, {{"Fire", true}}, frost::Vec2{0, 20}}), "fired");
    frames(1);
    EXPECT_EQ(gun.RoundsLeft(), rounds - 1);
    // Held down, it does not fire again; let go and pressed again, it does.
    EXPECT_EQ(input.apply({{}, {{"Fire", true}}, {}}), "");
    frames(1);
    EXPECT_EQ(gun.RoundsLeft(), rounds - 1);
    input.apply({{}, {{"Fire", false}}, {}});
    frames(1);
    EXPECT_EQ(input.apply({{}, {{"Fire", true}}, {}}), "fired");
    frames(1);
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
    frames(1);
    EXPECT_TRUE(world.findObjectsOfType<kits::Projectile>().empty());
}

TEST_F(ServeInput, MountPressesTheHudsMountButton) {
    auto& horse = *world.findObjectOfType<kits::HorseController>();
    player().setPosition(horse.gameObject().position() + Vec3{20, 0, 0});
    EXPECT_EQ(press("Mount"), "Horse is too far away to mount");
    EXPECT_FALSE(horse.isMounted());

    player().setPosition(horse.gameObject().position() + Vec3{1, 0, 0});
    EXPECT_EQ(press("Mount"), "mounted Horse");
    EXPECT_EQ(horse.rider.get(), &player());
    EXPECT_EQ(named("HUD").getComponent<GamePlayHud>()->isHorseMounted, true);
    // On horseback the same second of the stick goes as far as the horse runs.
    const float z = player().position().z;
    input.apply({{{"Vertical", 1}}, {}, {}});
    frames(60);
    EXPECT_NEAR(player().position().z - z, horse.runSpeed, 0.25f);
    EXPECT_EQ(horse.gameObject().position(), player().position()) << "the rider in the saddle";
    input.release();
    EXPECT_EQ(press("Mount"), "got down from Horse");
    EXPECT_FALSE(horse.isMounted());
}

TEST_F(ServeInput, WithoutTheHudsMountButtonMountDoesNothing) {
    auto& horse = *world.findObjectOfType<kits::HorseController>();
    player().setPosition(horse.gameObject().position() + Vec3{1, 0, 0});
    named("MountButton").setActive(false);
    EXPECT_EQ(press("Mount"), "the HUD's mount button is not shown");
    EXPECT_FALSE(horse.isMounted());
}

TEST_F(ServeInput, PickUpIsNoButtonAndMovesNothingAndWalkingOntoAPickupCollectsIt) {
    const Vec3 jerky = named("Jerky").position();
    player().setPosition({jerky.x + 2, 0, jerky.z});
    EXPECT_EQ(press("PickUp"), InputMapping::kPickUpRefusal);
    EXPECT_EQ(player().position(), (Vec3{jerky.x + 2, 0, jerky.z}));
    input.apply({{{"Horizontal", -1}}, {}, {}});
    frames(60);
    input.release();
    const auto lying = frost::app::bots::Seat(world).foods();
    EXPECT_TRUE(std::none_of(lying.begin(), lying.end(), [](const auto& s) { return s.name == "Jerky"; }))
        << "walked onto, it was collected";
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
