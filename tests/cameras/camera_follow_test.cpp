// The follow rig's base: turned by the stick at twice the sensitivity, its
// pitch stopped at the clamp angle, carried to its target without passing it.

#include "cameras/camera_follow.h"

#include "camera_rig_fixture.h"
#include "cameras/camera_collision.h"
#include "support/bad_scene.h"

namespace {

// Drives a follow rig through simulated frames, sixty to the second, and checks its yaw, pitch and
// position against worked figures. The fixture builds the rig and its target in a new world for
// each test with no frame run yet, so a test can set the stick, the target or the rig's rotation
// before the first one. Results are read from the rig's own fields and from its object's
// transform.
class CameraFollowTest : public CameraRigTest {
protected:
    CameraFollowTest() {
        frost::GameObject& base = world.createObject("Follow Rig");
        rig = base.addComponent<CameraFollow>();
        frost::GameObject& target = world.createObject("Player");
        rig->CameraFollowObj = &target;
    }
    CameraFollow* rig;
};

TEST_F(CameraFollowTest, FullRightStickTurnsTheRigThreeHundredDegreesASecond) {
    // One unit on the axis counts twice, so finalInputX is 2 and the yaw gains 5 degrees a frame:
    // 60 frames give 300.
    stick(1, 0);
    world.runFrames(60);
    EXPECT_NEAR(rig->rotY, 300, 0.01f);
    EXPECT_EQ(rig->finalInputX, 2) << "the stick's reading and the second reading add up";
    EXPECT_EQ(rig->rotX, 0);
    EXPECT_NEAR(rig->gameObject().rotation().toEuler().y, 300, 0.01f);
    world.runFrames(60);
    EXPECT_NEAR(rig->rotY, 600, 0.02f) << "the yaw is not wrapped";
}

TEST_F(CameraFollowTest, FullUpStickLowersThePitchUntilItStopsAtTheClampAngle) {
    stick(0, 1);
    world.runFrames(6);
    EXPECT_NEAR(rig->rotX, -30, 0.01f) << "300 degrees a second";
    EXPECT_EQ(rig->finalInputZ, -2);
    EXPECT_EQ(rig->mouseY, -1);
    // Unclamped, 60 more frames at 5 degrees would reach -330; the pitch must hold at exactly -80,
    // which the Euler reading gives as 360 - 80 = 280.
    world.runFrames(60);
    EXPECT_EQ(rig->rotX, -80);
    EXPECT_NEAR(rig->gameObject().rotation().toEuler().x, 280, 0.01f) << "-80 degrees";
    stick(0, -1);
    world.runFrames(120);
    EXPECT_EQ(rig->rotX, 80) << "and the other way";
}

TEST_F(CameraFollowTest, AFarTargetIsClosedAtTheRigsSpeedWithoutOvershoot) {
    rig->CameraFollowObj->setPosition({200, 0, 0});
    world.runFrames(60);
    EXPECT_NEAR(rig->gameObject().position().x, 120, 0.01f);
    // 119 frames at 2 m each would cover 238 m, so the last move has to be cut to the distance
    // left.
    world.runFrames(59);
    EXPECT_EQ(rig->gameObject().position(), (frost::Vec3{200, 0, 0})) << "it arrives exactly";
    world.runFrames(5);
    EXPECT_EQ(rig->gameObject().position(), (frost::Vec3{200, 0, 0}));
    world.time().setFrameDuration(5);  // one long frame would carry it 600 m
    rig->CameraFollowObj->setPosition({0, 0, 0});
    world.step();
    EXPECT_EQ(rig->gameObject().position(), (frost::Vec3{0, 0, 0}));
}

TEST_F(CameraFollowTest, TheRigBeginsLevelWhateverTheSceneTurnedIt) {
    rig->gameObject().setRotation(frost::Quaternion::euler({30, 45, 0}));
    world.step();
    EXPECT_EQ(rig->gameObject().rotation(), frost::Quaternion::euler({0, 0, 0}));
}

// What a scene keeps on the rig beside what the rig reads: every setting
// loads, and each starts empty.
TEST_F(CameraFollowTest, TheSettingsNoScriptReadsLoadFromTheSceneAndStartEmpty) {
    EXPECT_EQ(testing_support::loadErrorOf(R"({"type": "CameraFollow", "CameraObj": "Thing", "PlayerObj": "Thing",
        "camDistanceXToPlayer": 1.5, "camDistanceYToPlayer": -2, "camDistanceZToPlayer": 6, "smoothX": 0.3,
        "smoothY": 0.4}, {"type": "CameraCollision", "dollyDirAdjusted": [0, 0.5, -1]})"),
              std::nullopt);
    // This rig was made in code, not loaded from the JSON above, so it shows the defaults.
    EXPECT_FALSE(rig->CameraObj);
    EXPECT_FALSE(rig->PlayerObj);
    EXPECT_EQ(rig->camDistanceXToPlayer, 0);
    EXPECT_EQ(rig->camDistanceYToPlayer, 0);
    EXPECT_EQ(rig->camDistanceZToPlayer, 0);
    EXPECT_EQ(rig->smoothX, 0);
    EXPECT_EQ(rig->smoothY, 0);
    EXPECT_EQ(world.createObject("Rig Camera").addComponent<CameraCollision>()->dollyDirAdjusted,
              (frost::Vec3{0, 0, 0}));
}

}  // namespace
