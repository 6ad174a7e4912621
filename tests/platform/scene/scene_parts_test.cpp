// Scene-level parts the world scripts use: particle systems and the
// camera's ray through the screen.

#include <gtest/gtest.h>

#include "test_support.h"

namespace frost::testing {
namespace {

// Checks two scene components against a bare world with no content. The particle test drives play,
// loop, clear and stop, and lets game time pass between them to see when playing ends. The camera
// test projects a world point to the screen and sends a ray back through it, so the two
// conversions are checked against each other.
TEST(ParticleSystemTest, APlayRunsForItsDurationAndAPlayingSystemGoesOnWhenAskedAgain) {
    World world;
    auto* sparks = world.createObject("Sparks").addComponent<ParticleSystem>();
    sparks->duration = 0.5f;
    world.step();
    EXPECT_FALSE(sparks->isPlaying);
    sparks->Play();
    sparks->Play();
    EXPECT_TRUE(sparks->isPlaying);
    EXPECT_EQ(sparks->playCount, 1) << "the second play found it playing";
    // 0.6 seconds outlasts the 0.5 second duration, so the play has ended by itself.
    world.advance(0.6);
    EXPECT_FALSE(sparks->isPlaying) << "its half second of game time is over";
    sparks->loop = true;
    sparks->Play();
    // Two seconds is four times the duration, so only looping can keep the system playing.
    world.advance(2);
    EXPECT_TRUE(sparks->isPlaying) << "a looping system plays until stopped";
    sparks->Clear();
    EXPECT_EQ(sparks->clearCount, 1);
    EXPECT_TRUE(sparks->isPlaying) << "clearing removes the particles, not the play";
    sparks->Stop();
    EXPECT_FALSE(sparks->isPlaying);
}

TEST(CameraTest, TheRayThroughAScreenPointPassesThroughTheWorldPointShownThere) {
    World world;
    GameObject& eye = world.createObject("Main Camera");
    eye.setPosition({0, 3, -6});
    eye.setRotation(Quaternion::euler({10, 20, 0}));
    auto* camera = eye.addComponent<Camera>();
    const Vec3 board{2, 4, 20};
    const Vec3 shown = camera->WorldToScreenPoint(board);
    const Ray ray = camera->ScreenPointToRay({shown.x, shown.y});
    EXPECT_EQ(ray.origin, eye.position());
    EXPECT_NEAR(ray.direction.length(), 1, 1e-5);
    // The direction has unit length, so scaling it by the distance from eye to board should land
    // on the board itself. The tolerance is wider than for the direction because an angular error
    // grows with that distance.
    const Vec3 reached = ray.origin + ray.direction * distance(eye.position(), board);
    EXPECT_NEAR(distance(reached, board), 0, 1e-3);
    // Half of 1920 by 1080, so this holds only while the world's default screen has that size.
    const Ray centre = camera->ScreenPointToRay({960, 540});
    const Vec3 ahead = eye.rotation() * Vec3{0, 0, 1};
    EXPECT_NEAR(distance(centre.direction, ahead), 0, 1e-5) << "the screen's centre looks straight ahead";
}

}  // namespace
}  // namespace frost::testing
