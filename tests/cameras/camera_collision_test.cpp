// The rig's camera: at the maximum distance from its base along its own
// direction, pulled in by what stands between (short of it, never nearer
// than the minimum), easing there each frame and back out when the way is
// clear; the player's body around the base never counts.

#include "cameras/camera_collision.h"

#include "camera_rig_fixture.h"
#include "support/game_content.h"

namespace {

// The base inside the player's body, the camera behind it at `local`.
CameraCollision& rigIn(frost::World& world, frost::Vec3 local) {
    frost::GameObject& base = world.createObject("Follow Rig");
    base.setPosition({0, 1.6f, 0});
    base.addComponent<frost::CapsuleCollider>();
    frost::GameObject& camera = world.createObject("Rig Camera", &base);
    camera.setLocalPosition(local);
    return *camera.addComponent<CameraCollision>();
}

// A wall across the camera's way, its face `metres` behind the base.
frost::GameObject& wallIn(frost::World& world, float metres) {
    frost::GameObject& w = world.createObject("Wall");
    w.setPosition({0, 1.6f, -metres - 0.1f});
    w.addComponent<frost::BoxCollider>()->size = {6, 6, 0.2f};
    return w;
}

class CameraCollisionTest : public CameraRigTest {
protected:
    CameraCollision& rig(frost::Vec3 local) { return rigIn(world, local); }
    frost::GameObject& wall(float metres) { return wallIn(world, metres); }
};

TEST_F(CameraCollisionTest, TheCameraTakesItsDirectionAndDistanceFromWhereTheSceneSetIt) {
    CameraCollision& camera = rig({0, 3, -4});
    EXPECT_EQ(camera.distance, 5);
    world.time().setFrameDuration(1);  // the easing reaches its goal in one frame
    world.step();
    EXPECT_NEAR(camera.gameObject().localPosition().y, 2.4f, 1e-4) << "4 m along (0, 0.6, -0.8)";
    EXPECT_NEAR(camera.gameObject().localPosition().z, -3.2f, 1e-4);
}

TEST(CameraCollisionWallTest, AWallBetweenPullsTheWantedDistanceInToShortOfIt) {
    struct Case {
        float wallAt;  // metres behind the base; 0: no wall
        float wanted;
    };
    for (const Case c : {Case{2, 1.74f}, Case{0.5f, 1}, Case{3.9f, 3.393f}, Case{0, 4}}) {
        frost::World world;
        CameraCollision& camera = rigIn(world, {0, 0, -4});
        if (c.wallAt > 0) wallIn(world, c.wallAt);
        world.step();
        EXPECT_NEAR(camera.distance, c.wanted, 1e-4) << "a wall " << c.wallAt << " m behind";
    }
}

TEST_F(CameraCollisionTest, TheCameraEasesASixthOfTheWayEachFrameAndBackOutWhenTheWayClears) {
    CameraCollision& camera = rig({0, 0, -4});
    frost::GameObject* blocking = &wall(2);
    world.step();
    EXPECT_NEAR(camera.gameObject().localPosition().z, -4 + (4 - 1.74f) / 6, 1e-4) << "a sixth of the way in";
    world.runFrames(120);
    EXPECT_NEAR(camera.gameObject().localPosition().z, -1.74f, 1e-3);
    blocking->setActive(false);
    world.step();
    EXPECT_EQ(camera.distance, 4);
    EXPECT_NEAR(camera.gameObject().localPosition().z, -1.74f - (4 - 1.74f) / 6, 1e-3) << "a sixth of the way out";
    world.runFrames(240);
    EXPECT_NEAR(camera.gameObject().localPosition().z, -4, 1e-3);
    world.time().setFrameDuration(3);  // a long frame would ease it thirty times past its goal
    wall(2);
    world.step();
    EXPECT_NEAR(camera.gameObject().localPosition().z, -1.74f, 1e-4) << "it stops at its goal";
}

TEST_F(CameraCollisionTest, ACameraOnItsBaseHasNoDirectionAndStaysThereWithAWarning) {
    CameraCollision& camera = rig({0, 0, 0});
    EXPECT_EQ(testing_support::logged(world, "the camera sits on its base"), 1);
    world.runFrames(3);
    EXPECT_EQ(camera.gameObject().localPosition(), (frost::Vec3{0, 0, 0})) << "zero, never NaN";
}

}  // namespace
