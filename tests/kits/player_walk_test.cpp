// The kit's player controller walks the player by the on-screen stick, as
// the main camera sees the ground: at the stick's pace, turning to the way,
// over the navigation mesh (stopped by walls, on the ground's height), in
// each physics step so that trigger volumes see every step; and it drives
// the horse the same way while the player rides.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "kits/horse_controller.h"
#include "kits/player_controller.h"
#include "support/walkable_ground.h"
#include "test_support.h"

namespace {

using frost::Quaternion;
using frost::Vec3;

// Each test sets the stick and a facing on a walkable square 200 m a side, advances the world, and
// compares where the player ends up.
class PlayerWalk : public ::testing::Test {
protected:
    PlayerWalk() {
        testing_support::addWalkableGround(world, {-100, -100}, {100, 100});
        player.setTag("Player");
        controller = player.addComponent<kits::PlayerController>();
        player.addComponent<frost::Rigidbody>()->isKinematic = true;
        player.addComponent<frost::CapsuleCollider>();
        camera.setTag("MainCamera");
        camera.addComponent<frost::Camera>();
        // The journal is shared by the whole program, so entries of an earlier test would count in
        // this one's.
        frost::testing::Recorder::journal().clear();
    }
    // The axes keep their values until the next call: one call steers through several advances.
    void stick(float horizontal, float vertical) {
        frost::Input::of(world).setAxis("Horizontal", horizontal);
        frost::Input::of(world).setAxis("Vertical", vertical);
    }
    void face(frost::GameObject& o, float yaw) { o.setRotation(Quaternion::euler({0, yaw, 0})); }
    // The yaw in degrees from -180 to 180, taken from where the object's +z points: along +z is 0,
    // along +x it is atan2(1, 0), which is 90.
    float yawOf(const frost::GameObject& o) const {
        const Vec3 ahead = o.rotation() * Vec3{0, 0, 1};
        return std::atan2(ahead.x, ahead.z) * 180 / 3.14159265f;
    }
    int logged(const std::string& text) const {
        int n = 0;
        for (const frost::LogLine& line : world.log().lines()) n += line.message.find(text) != std::string::npos;
        return n;
    }

    // Declared before the player and the camera, which are created in it: members are initialised
    // in the order of their declaration.
    frost::World world;
    frost::GameObject& player = world.createObject("Player");
    frost::GameObject& camera = world.createObject("Main Camera");
    kits::PlayerController* controller;
};

TEST_F(PlayerWalk, TheStickWalksThePlayerTheWayTheCameraSeesIt) {
    struct Case {
        const char* what;
        float cameraYaw, cameraPitch;
        float horizontal, vertical;
        Vec3 way;
    };
    // The last row worked out: at yaw -90 ahead is (-1, 0, 0) and right is (0, 0, 1), so 0.8 ahead
    // and 0.6 left give (-0.8, 0, -0.6). Each stick here has length 1, so each case expects the
    // full run.
    const Case cases[] = {
        {"ahead of a camera looking along +z", 0, 0, 0, 1, {0, 0, 1}},
        {"ahead of a camera looking along +x", 90, 0, 0, 1, {1, 0, 0}},
        {"to the right of a camera looking along +x", 90, 0, 1, 0, {0, 0, -1}},
        {"back toward a camera looking down along -z", 180, 40, 0, -1, {0, 0, 1}},
        {"ahead and left of a camera looking along -x", -90, 0, -0.6f, 0.8f, {-0.8f, 0, -0.6f}},
    };
    for (const Case& c : cases) {
        camera.setRotation(Quaternion::euler({c.cameraPitch, c.cameraYaw, 0}));
        player.setPosition({0, 0, 0});
        face(player, std::atan2(c.way.x, c.way.z) * 180 / 3.14159265f);  // already facing the way
        stick(c.horizontal, c.vertical);
        world.advance(1);
        // Coasting after the release would count in the distance: 0.2 s more at 5 m/s is 1 m, far
        // beyond the tolerance.
        stick(0, 0);
        world.advance(0.2);  // let go: the player stands
        const Vec3 moved = player.position();
        // A physics step covers 0.1 m at the run, so the tolerance forgives one step more or less.
        EXPECT_NEAR(moved.x, c.way.x * controller->runSpeed, 0.11f) << c.what;
        EXPECT_NEAR(moved.z, c.way.z * controller->runSpeed, 0.11f) << c.what;
        EXPECT_EQ(moved.y, 0) << c.what;
    }
}

TEST_F(PlayerWalk, TheTiltSetsThePaceWalkingUpToHalfRunningBeyond) {
    struct Case {
        float tilt;
        float metresASecond;
    };
    const float walk = controller->walkSpeed, run = controller->runSpeed;
    // Two straight stretches meet at half tilt: a quarter gives half the walk, three quarters the
    // middle between walk and run.
    const Case cases[] = {{0, 0}, {0.25f, walk / 2}, {0.5f, walk}, {0.75f, (walk + run) / 2}, {1, run}};
    for (const Case& c : cases) {
        player.setPosition({0, 0, 0});
        face(player, 0);
        stick(0, c.tilt);
        world.advance(1);
        EXPECT_NEAR(player.position().z, c.metresASecond, 0.11f * std::max(c.tilt, 0.1f)) << "tilt " << c.tilt;
    }
}

TEST_F(PlayerWalk, ThePlayerTurnsToTheWayAtTheTurningSpeedAndGoesSlowerWhileTurned) {
    face(player, 0);
    // The camera still looks along +z, so the stick's right is +x, yaw 90.
    stick(1, 0);  // a right angle off
    world.advance(0.02);
    EXPECT_NEAR(yawOf(player), controller->turnSpeed * 0.02f, 0.01f) << "one step's turn";
    world.advance(0.5);
    EXPECT_NEAR(yawOf(player), 90, 1e-3) << "turned to the way, and no further";
    // The bound is a full run over all 0.52 s, less the 0.1 m of one physics step.
    EXPECT_LT(player.position().x, controller->runSpeed * 0.52f - 0.1f) << "slower while turning";

    player.setPosition({0, 0, 0});
    face(player, -90);
    stick(1, 0);  // right behind the player
    world.advance(0.02);
    EXPECT_EQ(player.position(), (Vec3{0, 0, 0})) << "facing away, the first step turns on the spot";
}

TEST_F(PlayerWalk, AWallStopsThePlayerWhoSlidesAlongItWhenPushedAslant) {
    testing_support::addWall(world, {5, 0, -20}, {6, 3, 20});
    face(player, 90);
    stick(1, 0);
    world.advance(3);
    EXPECT_LT(player.position().x, 5 - 0.4f) << "stopped before the wall";
    // The lower bound shows that the player got to the wall and did not stop early.
    EXPECT_GT(player.position().x, 3.5f);
    const float z = player.position().z;
    // Half of the push goes into the wall; the other half must still carry the player along +z.
    stick(1, 1);
    world.advance(1);
    EXPECT_LT(player.position().x, 5 - 0.4f);
    EXPECT_GT(player.position().z, z + 2) << "sliding along it";
}

TEST_F(PlayerWalk, ThePlayerFollowsTheGroundUpAStep) {
    testing_support::addWall(world, {3, -1, -5}, {12, 0.5f, 5}, "Platform");
    face(player, 90);
    stick(1, 0);
    // About 10 m in 2 s ends on the platform, which spans x from 3 to 12 with its top at 0.5.
    world.advance(2);
    EXPECT_GT(player.position().x, 8);
    EXPECT_NEAR(player.position().y, 0.5f, 0.25f) << "on the platform, within a cell's height";
}

TEST_F(PlayerWalk, ATriggerVolumeSeesThePlayerWalkInEvenBetweenLongFrames) {
    // A volume 0.1 m deep across the way, and a player 0.2 m across: a frame
    // of 0.1 s carries the running player 0.5 m, a physics step 0.1 m.
    player.getComponent<frost::CapsuleCollider>()->radius = 0.1f;
    frost::GameObject& line = world.createObject("Line");
    // The volume spans x from 3.2 to 3.3, so this player touches it between 3.1 and 3.4. Frames
    // end at about 3.0 and 3.5: a look once a frame would miss it.
    line.setPosition({3.25f, 1, 0});
    auto* box = line.addComponent<frost::BoxCollider>();
    box->isTrigger = true;
    box->size = {0.1f, 2, 10};
    line.addComponent<frost::testing::Recorder>();
    world.time().setFrameDuration(0.1f);
    face(player, 90);
    stick(1, 0);
    world.advance(2);
    EXPECT_GT(player.position().x, 5);
    EXPECT_EQ(std::ranges::count(frost::testing::Recorder::journal(), "Line.enter:Player"), 1);
}

TEST_F(PlayerWalk, APlayerOffTheMeshOrDeadDoesNotWalk) {
    player.setPosition({300, 0, 0});
    stick(0, 1);
    world.advance(1);
    EXPECT_EQ(player.position(), (Vec3{300, 0, 0}));
    EXPECT_EQ(logged("stands off the navigation mesh; the stick moves nothing"), 1) << "told once";

    player.setPosition({0, 0, 0});
    // The stick is still held and the player is back on the mesh, so death alone is left to stop
    // the walk.
    controller->SetHealth(0);
    world.advance(1);
    EXPECT_EQ(player.position(), (Vec3{0, 0, 0}));
}

TEST_F(PlayerWalk, RidingTheStickDrivesTheHorseWithTheRiderInTheSaddle) {
    frost::GameObject& horseObject = world.createObject("Horse");
    horseObject.setPosition({1, 0, 0});
    auto* horse = horseObject.addComponent<kits::HorseController>();
    testing_support::addWall(world, {-20, 0, 20}, {20, 3, 21});
    world.step();
    horse->Mount(&player);
    ASSERT_TRUE(horse->isMounted());

    stick(0, 1);
    world.advance(1);
    EXPECT_NEAR(horseObject.position().z, horse->runSpeed, 0.25f) << "at the horse's gallop, not the player's run";
    EXPECT_EQ(player.position(), horseObject.position());
    world.advance(2);
    EXPECT_LT(horseObject.position().z, 20 - 0.4f) << "the wall stops the horse";
    EXPECT_GT(horseObject.position().z, 18.5f);

    horse->Dismount();
    const Vec3 left = horseObject.position();
    stick(0, -1);
    world.advance(1);
    // The horse must stay exactly where it was while the stick moves the player: dismounting ends
    // the stick's hold on the horse.
    EXPECT_EQ(horseObject.position(), left) << "dismounted, the stick walks the player alone";
    EXPECT_LT(player.position().z, left.z - 1);
}

}  // namespace
