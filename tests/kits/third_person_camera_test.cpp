// The kit's third-person camera as the player sees it: it keeps the place
// and framing the level gave it from its target and walks with the target,
// turns about it by swipes in swipe mode and swings round behind it in auto
// mode, with its easing and its tilt limits, takes a new target without
// a jump, and comes in before a wall between it and its target's head.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "kits/third_person_camera.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "support/bad_scene.h"

namespace {

using frost::Quaternion;
using frost::Vec3;

class ThirdPersonCameraTest : public ::testing::Test {
protected:
    // Placed as a level places it: 6 m behind the player, 3 m up, looking
    // down at the player's chest.
    ThirdPersonCameraTest() {
        frost::GameObject& o = world.createObject("Main Camera");
        o.setPosition({160, 3, -6});
        o.setRotation(Quaternion::euler({14, 0, 0}));
        camera = o.addComponent<kits::ThirdPersonCamera>();
        camera->mainTarget = &player;
        player.setPosition({160, 0, 0});
    }
    Vec3 at() const { return camera->gameObject().position(); }
    Vec3 looking() const { return camera->gameObject().rotation() * Vec3{0, 0, 1}; }
    void swipe(float right, float up) { frost::Input::of(world).swipe({right, up}); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step();
    }

    frost::World world;
    frost::GameObject& player = world.createObject("Player");
    kits::ThirdPersonCamera* camera;
};

void expectNear(Vec3 actual, Vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3) << what;
}

TEST_F(ThirdPersonCameraTest, KeepsThePlaceAndFramingItWasGivenAndWalksWithItsTarget) {
    world.step();
    EXPECT_EQ(at(), (Vec3{160, 3, -6})) << "exactly where the level put it";
    EXPECT_EQ(camera->gameObject().rotation(), Quaternion::euler({14, 0, 0}));
    player.setPosition({170, 0, 4});
    world.step();
    EXPECT_EQ(at(), (Vec3{170, 3, -2})) << "carried along, not turned, by the target's walk";
    EXPECT_EQ(camera->gameObject().rotation(), Quaternion::euler({14, 0, 0}));

    camera->mainTarget = nullptr;
    camera->gameObject().setPosition({0, 0, 0});
    world.step();
    EXPECT_EQ(at(), (Vec3{})) << "without a target the camera stays where it is put";
}

TEST_F(ThirdPersonCameraTest, SwipesTurnItAboutItsTargetBySensitivityEasedBySmoothing) {
    world.step();
    swipe(0.5f, 0);  // half the screen's height to the right
    world.step();
    EXPECT_FLOAT_EQ(camera->wantedYaw, 0.5f * 2 * kits::ThirdPersonCamera::kDegreesPerSwipe);
    // At 60 frames a second and a smoothing of 6 a frame covers a tenth of the way.
    EXPECT_NEAR(camera->yaw, 9, 1e-3);
    frames(120);
    EXPECT_NEAR(camera->yaw, 90, 0.01) << "eased all the way";
    expectNear(at(), {154, 3, 0}, "a quarter round its target, to its west");
    expectNear(looking(), Quaternion::euler({14, 90, 0}) * Vec3{0, 0, 1}, "still looking at the target");

    camera->sensitivityHorizontal = 1;
    swipe(-1, 0);
    frames(240);
    EXPECT_NEAR(camera->yaw, 0, 0.01) << "a whole screen height back at sensitivity 1";
}

TEST_F(ThirdPersonCameraTest, TiltStaysWithinItsLimitsAndSwipingUpLooksUp) {
    world.step();
    struct Case {
        float up;
        float tilt;
    };
    // Sensitivity 2: a screen height is 180 degrees, far past either limit.
    for (const Case c : {Case{-0.1f, 18}, Case{-1, 45}, Case{1, -25}}) {
        swipe(0, c.up);
        frames(300);
        EXPECT_NEAR(camera->tilt, c.tilt, 0.01) << "after a swipe of " << c.up;
    }
    EXPECT_LT(at().y, 3) << "looking up, the camera is lower than it was put";
    EXPECT_NEAR(distance(at(), player.position()), std::hypot(3.0f, 6.0f), 1e-3) << "at the same distance";
}

TEST_F(ThirdPersonCameraTest, LockedItSwingsRoundBehindItsTargetAndTakesNoSwipes) {
    world.step();
    camera->lockCamera = true;
    camera->rotationSmoothing = 1;
    player.setRotation(Quaternion::euler({0, 270, 0}));  // faces west
    swipe(1, 1);
    world.step();
    EXPECT_NEAR(camera->wantedYaw, -90, 1e-3) << "the short way round, not three quarters";
    EXPECT_NEAR(camera->tilt, 0, 1e-6) << "swipes do nothing in auto mode";
    frames(600);
    expectNear(at(), {166, 3, 0}, "behind the target's back, to its east");
}

TEST_F(ThirdPersonCameraTest, ANewTargetIsFollowedFromWhereTheCameraStands) {
    world.step();
    swipe(0.5f, 0);
    frames(200);
    const Vec3 before = at();
    frost::GameObject& horsePoint = world.createObject("HorseCamPoint");
    horsePoint.setPosition({163, 2, 1});
    camera->mainTarget = &horsePoint;
    world.step();
    expectNear(at(), before, "no jump to the new target");
    horsePoint.setPosition({173, 2, 1});
    world.step();
    expectNear(at(), before + Vec3{10, 0, 0}, "then carried along with it");
    swipe(-0.5f, 0);
    frames(200);
    EXPECT_NEAR(camera->yaw, 0, 0.01);
    expectNear(at(), {174, 3, -8}, "turned back about the new target, 9 m behind and 1 m to the east");
}

// Made as a scene makes it, the camera has its target before any start
// runs: a start that moves only the target (free play's start point) has the
// camera follow it there with the scene's framing; a start that places the
// camera too (a level's start point) has it framed from where it was put.
TEST(ThirdPersonCameraSceneTest, TheSceneFramesItAndAStartThatPlacesItFramesItAnew) {
    struct Case {
        const char* what;
        Vec3 playerTo;
        std::optional<Vec3> cameraTo;
        Vec3 expected;
    };
    for (const Case c : {Case{"the target moved", {410, 12, -25}, std::nullopt, {410, 15, -31}},
                         Case{"both placed", {410, 12, -25}, Vec3{400, 14, -25}, {400, 14, -25}},
                         Case{"nothing moved", {}, std::nullopt, {0, 3, -6}}}) {
        frost::World world;
        frost::GameObject& player = world.createObject("Player");
        frost::GameObject& authored = world.createObject("Main Camera");
        authored.setActive(false);
        authored.addComponent<kits::ThirdPersonCamera>()->mainTarget = &player;
        frost::GameObject& camera = *world.instantiate(authored, {0, 3, -6}, Quaternion::euler({14, 0, 0}));
        camera.setActive(true);
        player.setPosition(c.playerTo);
        if (c.cameraTo) camera.setPosition(*c.cameraTo);
        world.step();
        expectNear(camera.position(), c.expected, c.what);
        player.setPosition(c.playerTo + Vec3{5, 0, 0});
        world.step();
        expectNear(camera.position(), c.expected + Vec3{5, 0, 0}, c.what);
    }
}

// A wall across the camera's way, its face `face` metres south of the
// player (the camera stands 6 m south, 3 m up).
frost::GameObject& wallSouthOf(frost::World& world, float face, bool trigger = false) {
    frost::GameObject& w = world.createObject("Wall");
    w.setPosition({160, 1.5f, -face - 0.1f});
    auto* box = w.addComponent<frost::BoxCollider>();
    box->size = {8, 3, 0.2f};
    box->isTrigger = trigger;
    return w;
}

TEST(ThirdPersonCameraWallTest, AWallBetweenPullsTheCameraInShortOfItOnTheLineFromTheHead) {
    const Vec3 head{160, 1.6f, 0}, orbit{160, 3, -6};
    const Vec3 along = frost::normalized(orbit - head);
    const float whole = distance(head, orbit);
    const float alongSouth = 6 / whole;  // of a metre along the line, how much goes south
    struct Case {
        const char* what;
        float face;  // metres south of the player; 0: no wall
        bool trigger;
        float fromHead;
    };
    for (const Case c :
         {Case{"no wall", 0, false, whole}, Case{"a wall halfway", 3, false, 3 / alongSouth * 0.87f},
          Case{"a wall at the player's back", 0.3f, false, kits::ThirdPersonCamera::kMinDistance},
          Case{"a trigger volume halfway", 3, true, whole}, Case{"a wall behind the camera", 7, false, whole}}) {
        frost::World world;
        frost::GameObject& player = world.createObject("Player");
        player.setPosition({160, 0, 0});
        player.addComponent<frost::CapsuleCollider>()->center = {0, 1, 0};  // its own body never counts
        frost::GameObject& o = world.createObject("Main Camera");
        o.setPosition(orbit);
        o.setRotation(Quaternion::euler({14, 0, 0}));
        o.addComponent<kits::ThirdPersonCamera>()->mainTarget = &player;
        if (c.face > 0) wallSouthOf(world, c.face, c.trigger);
        world.step();
        expectNear(o.position(), head + along * c.fromHead, c.what);
        EXPECT_EQ(o.rotation(), Quaternion::euler({14, 0, 0})) << c.what << ": it still looks the same way";
    }
}

TEST_F(ThirdPersonCameraTest, PulledInItComesInAtOnceAndEasesBackOutWhenTheWayClears) {
    world.step();
    frost::GameObject& wall = wallSouthOf(world, 3);
    world.step();
    const Vec3 pulled = at();
    EXPECT_GT(pulled.z, -3) << "before the wall in the first frame it stands there";
    wall.setActive(false);
    world.step();
    EXPECT_LT(at().z, pulled.z) << "going back out";
    EXPECT_GT(at().z, -6) << "eased, not at once";
    frames(300);
    EXPECT_EQ(at(), (Vec3{160, 3, -6})) << "back where the level put it";
}

TEST_F(ThirdPersonCameraTest, TiltLimitsOutOfOrderAreRefused) {
    const auto error = testing_support::loadErrorOf(R"({"type": "ThirdPersonCamera", "minTilt": 30, "maxTilt": 10})");
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("minTilt (30) must not lie above maxTilt (10)"), std::string::npos) << *error;
}

}  // namespace
