// The kit's third-person camera as the player sees it: it keeps the place
// and framing the level gave it from its target and walks with the target,
// turns about it by swipes in swipe mode and swings round behind it in auto
// mode, with its easing and its tilt limits, and takes a new target without
// a jump.

#include <gtest/gtest.h>

#include <cmath>

#include "kits/third_person_camera.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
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

TEST_F(ThirdPersonCameraTest, TiltLimitsOutOfOrderAreRefused) {
    const auto error = testing_support::loadErrorOf(R"({"type": "ThirdPersonCamera", "minTilt": 30, "maxTilt": 10})");
    ASSERT_TRUE(error);
    EXPECT_NE(error->find("minTilt (30) must not lie above maxTilt (10)"), std::string::npos) << *error;
}

}  // namespace
