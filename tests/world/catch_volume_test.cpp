// The catch volume under the landscape and the kill counter, in the story
// scene itself.

#include "flow/game_play_hud.h"
#include "flow/level_controller.h"
#include "kits/squad_agent.h"
#include "progress/player_pref_level_controllers.h"
#include "world/ai_group.h"
#include "world/level_triggers.h"
#include "world_fixture.h"

namespace {

using P = PlayerPrefLevelControllers;

class StorySceneTest : public ::testing::Test {
protected:
    // The level has to be stored before the scene loads, because the scene picks its level from
    // the stored number, which counts from 0. The step then runs the first frame, so that the
    // tests find the level's objects in place.
    void start(int level) {
        P::SetCurrentLevel(level);
        world.loadScene("GamePlay");
        world.step();
    }
    // A body that falls with gravity or is moved by hand, with one sphere.
    frost::GameObject& body(const std::string& name, const std::string& tag, int layer, frost::Vec3 at, bool moving) {
        frost::GameObject& o = world.createObject(name);
        o.setTag(tag);
        o.setLayer(layer);
        o.setPosition(at);
        o.addComponent<frost::SphereCollider>();
        o.addComponent<frost::Rigidbody>()->isKinematic = !moving;
        return o;
    }
    int logged(const std::string& text) const { return testing_support::logged(world, text); }
    frost::GameObject& player() { return *world.findObjectsWithTag("Player").at(0); }

    testing_support::GameWorld world;
};

// A point inside the catch volume but clear of its solid part. Kinematic bodies placed here stay
// put, so what happens to them comes from the volume and not from a fall.
constexpr frost::Vec3 kInTheVolume{300, -60, 0};

TEST_F(StorySceneTest, FallenThingsAreDestroyedButWeaponsAndLayerElevenStay) {
    struct Case {
        const char* tag;
        int layer;
        bool destroyed;
    };
    start(0);
    const Case cases[] = {{"Enemy", 9, true}, {"Untagged", 0, true}, {"Weapon", 0, false}, {"Untagged", 11, false}};
    // A Ref turns false once its object is destroyed, so the loop below can ask about each body
    // without touching a dead one.
    std::vector<frost::Ref<frost::GameObject>> fallen;
    for (const Case& c : cases) fallen.emplace_back(&body(c.tag, c.tag, c.layer, kInTheVolume, false));
    world.advance(0.1);
    for (std::size_t i = 0; i < fallen.size(); ++i)
        EXPECT_EQ(!fallen[i], cases[i].destroyed) << cases[i].tag << " on layer " << cases[i].layer;
    EXPECT_EQ(logged("LevelFailAnalytics"), 0) << "only the player or the companion fails the level";
}

TEST_F(StorySceneTest, ACatchVolumeWithItsFlagSetDestroysNothingButStillFailsTheLevel) {
    start(0);
    // The flag is set on each catch volume in the scene, so that no other one can destroy the rock
    // in its place.
    for (auto* volume : world.findObjectsOfType<CollidePlayerUnderScene>()) volume->flag = true;
    frost::Ref<frost::GameObject> rock = &body("Rock", "Untagged", 0, kInTheVolume, false);
    world.advance(0.1);
    EXPECT_TRUE(rock) << "the flag keeps what falls in";
    player().setPosition(kInTheVolume);
    world.advance(0.1);
    EXPECT_EQ(logged("LevelFailAnalytics(1)"), 1) << "the flag does not stop the failure";
}

TEST_F(StorySceneTest, ThePlayerFallingOutFailsTheLevelOnceAndStays) {
    start(0);
    frost::GameObject& p = player();
    // The foot gives the player a second collider under the same body. Both enter the volume in
    // the same move, yet the failure may be logged only once.
    frost::GameObject& foot = world.createObject("Foot", &p);
    foot.setLocalPosition({0, -0.5f, 0});
    foot.addComponent<frost::SphereCollider>();
    p.setPosition(kInTheVolume);
    world.advance(0.1);
    EXPECT_EQ(logged("LevelFailAnalytics(1)"), 1) << "however many of its colliders enter";
    EXPECT_TRUE(world.findObjectOfType<LevelController>()->ended());
    EXPECT_EQ(world.findObjectsWithTag("Player").size(), 1u) << "the player is on layer 11";
    // The kill test below gives a completed level the same 4.1 seconds to leave the scene. After a
    // failure the scene must still be there and the stored level unchanged.
    world.advance(4.1);
    EXPECT_EQ(world.activeSceneName(), "GamePlay");
    EXPECT_EQ(P::GetCurrentLevel(), 0);
}

TEST_F(StorySceneTest, TheCompanionFallingOutFailsTheLevelLikeThePlayer) {
    start(0);
    body("Jeb", "CompanionAI", 0, kInTheVolume, false);
    world.advance(0.1);
    EXPECT_EQ(logged("LevelFailAnalytics(1)"), 1);
}

// A falling body with the player's tag is enough, so the real player need not be moved. It starts
// at y = -73, lower than the other tests' point, to reach the solid part within the second; the
// count of scene loads shows the reload.
TEST_F(StorySceneTest, ThePlayerTouchingTheSolidPartReloadsTheScene) {
    start(0);
    body("Stunt Double", "Player", 0, {300, -73, 0}, true);
    const auto loads = world.sceneLoads();
    world.advance(1);
    EXPECT_GT(world.sceneLoads(), loads);
}

TEST_F(StorySceneTest, EachDestroyedEnemyCountsAKillAndATaskOfAKillLevel) {
    start(2);  // "Bandits at the Ford": four kills, a group near the start
    LevelController& level = *world.findObjectOfType<LevelController>();
    AIGroup& gang = *world.findObjectOfType<AIGroup>();
    ASSERT_EQ(gang.m_AliveAgents.size(), 3u);
    gang.m_AliveAgents[0]->Die();
    // The kill counts when the body is destroyed, not at the moment of Die(), so the test waits
    // for the body to go. The four kills to make then become three.
    world.advance(3.1);
    EXPECT_EQ(level.enemiesToKillCount, 3);
    EXPECT_EQ(P::GetTotalKills(), 1);
    // Ending the level unloads the scene and destroys the two agents left, which brings the total
    // from 1 to 1 + 2 = 3.
    level.FinalPositionArrived();  // leave with two enemies alive
    world.advance(4.1);
    EXPECT_EQ(P::GetTotalKills(), 3) << "those destroyed with the scene count too";
}

// Picking the crate up destroys it, so one touch moves two counts: the items left go from 3 to 2,
// and the kill total from 0 to 1.
TEST_F(StorySceneTest, ACollectedItemCountsATaskOfAPickupLevel) {
    start(3);  // "Winter Supplies": three crates
    LevelController& level = *world.findObjectOfType<LevelController>();
    frost::GameObject& crate = *world.findObjectsNamed("Supply Crate 1").at(0);
    player().setPosition(crate.position());
    world.advance(0.1);
    EXPECT_EQ(level.itemsToPickCount, 2);
    EXPECT_EQ(P::GetTotalKills(), 1) << "the counter counts a destruction, whatever it destroyed";
}

}  // namespace
