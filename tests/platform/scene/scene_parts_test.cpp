// Scene-level parts the world scripts use: particle systems, the navigation
// agent over the walkable ground, and the camera's ray through the screen.

#include <gtest/gtest.h>

#include "test_support.h"

namespace frost::testing {
namespace {

// Checks three scene components by running a world and reading their state. The particle system is
// played, cleared and stopped against game time, the agent is sent over a square of walkable
// ground, and the camera turns a world point into a screen point and back. The first two change as
// the world advances, while the camera answers at once from its object's place and turn.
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
    world.advance(0.6);
    EXPECT_FALSE(sparks->isPlaying) << "its half second of game time is over";
    // Looping is set once the play has ended, so a new Play is needed; two seconds are then four
    // times the duration.
    sparks->loop = true;
    sparks->Play();
    world.advance(2);
    EXPECT_TRUE(sparks->isPlaying) << "a looping system plays until stopped";
    sparks->Clear();
    EXPECT_EQ(sparks->clearCount, 1);
    EXPECT_TRUE(sparks->isPlaying) << "clearing removes the particles, not the play";
    sparks->Stop();
    EXPECT_FALSE(sparks->isPlaying);
}

class NavMeshAgentTest : public ::testing::Test {
protected:
    NavMeshAgentTest() {
        // A square of 100 m about the origin at height 0, given by two opposite corners.
        world.createObject("Ground").addComponent<WalkableGround>()->regions = {{{-50, -50}, {50, 50}, 0}};
        GameObject& lion = world.createObject("Lion");
        agent = lion.addComponent<NavMeshAgent>();
        agent->speed = 6;
        // Lets the ground and the agent start before a test sends the agent anywhere.
        world.step();
    }
    World world;
    // Belongs to the lion in the world, so it is valid only while that object lives.
    NavMeshAgent* agent;
};

TEST_F(NavMeshAgentTest, TheAgentWalksAtItsSpeedOverTheGroundAndStopsAtItsDestination) {
    // 5 m above the ground is still near enough to be accepted; the height is then dropped to that
    // of the ground.
    ASSERT_TRUE(agent->SetDestination({30, 5, 0}));
    EXPECT_EQ(agent->destination, (Vec3{30, 0, 0})) << "the walkable point nearest the one it was sent to";
    world.advance(2);
    EXPECT_NEAR(agent->gameObject().position().x, 12, 0.15f) << "6 m a second";
    EXPECT_NEAR(agent->remainingDistance(), 18, 0.15f);
    // The remaining 18 m take 3 s, so there are two seconds left in which it must not overshoot.
    world.advance(5);
    EXPECT_EQ(agent->gameObject().position(), (Vec3{30, 0, 0})) << "it arrives and goes no further";
    EXPECT_NEAR(agent->gameObject().rotation().toEuler().y, 90, 1e-3) << "facing the way it went";
}

TEST_F(NavMeshAgentTest, AStoppingDistanceIsKeptAndAPointFarFromTheGroundIsRefused) {
    agent->stoppingDistance = 2;
    agent->SetDestination({10, 0, 0});
    world.advance(5);
    // 10 m less the stopping distance of 2.
    EXPECT_NEAR(agent->gameObject().position().x, 8, 1e-4);
    // The ground ends at x = 50, 450 m short of this point.
    EXPECT_FALSE(agent->SetDestination({500, 0, 0})) << "no walkable ground within reach";
    EXPECT_EQ(agent->destination, (Vec3{10, 0, 0})) << "the last destination is kept";
}

TEST(CameraTest, TheRayThroughAScreenPointPassesThroughTheWorldPointShownThere) {
    World world;
    GameObject& eye = world.createObject("Main Camera");
    eye.setPosition({0, 3, -6});
    // Turned about two axes, so a mix-up of pitch and yaw would move the point.
    eye.setRotation(Quaternion::euler({10, 20, 0}));
    auto* camera = eye.addComponent<Camera>();
    const Vec3 board{2, 4, 20};
    const Vec3 shown = camera->WorldToScreenPoint(board);
    // Only x and y go back in. The depth is lost, which is why the distance to the board is
    // supplied again further down.
    const Ray ray = camera->ScreenPointToRay({shown.x, shown.y});
    EXPECT_EQ(ray.origin, eye.position());
    // The length must be 1 for the multiplication by a distance in metres below to land on the
    // board.
    EXPECT_NEAR(ray.direction.length(), 1, 1e-5);
    const Vec3 reached = ray.origin + ray.direction * distance(eye.position(), board);
    EXPECT_NEAR(distance(reached, board), 0, 1e-3);
    const Ray centre = camera->ScreenPointToRay({960, 540});
    const Vec3 ahead = eye.rotation() * Vec3{0, 0, 1};
    EXPECT_NEAR(distance(centre.direction, ahead), 0, 1e-5) << "the screen's centre looks straight ahead";
}

}  // namespace
}  // namespace frost::testing
