// The enemy side's small scripts: the squad setter, the enemy pointer and
// the melee enemies' sensor.

#include "kits/squad_agent.h"
#include "world/enemy_scripts.h"
#include "world_fixture.h"
#include "platform/data/content_library.h"

namespace {

using EnemyScriptTest = WorldScriptTest;

TEST_F(EnemyScriptTest, TheCaptainHoldsTheSettersOwnListOfMembers) {
    frost::GameObject* level = world.instantiate(content(world).loadTemplate("levels/level_19"));
    world.step();
    auto* setter = level->getComponentInChildren<SquadMemberSetter>();
    ASSERT_NE(setter, nullptr);
    kits::SquadCaptain& captain = *setter->captain;
    ASSERT_EQ(captain.squadMembers.size(), 2u);
    EXPECT_TRUE(captain.squadMembers.sharedWith(setter->squadMembers)) << "the same list, not a copy";
    frost::GameObject& recruit = world.createObject("Recruit");
    // The captain's count can only follow if both hold one list; a copy taken at start would stay
    // at 2.
    setter->squadMembers.push_back(recruit.addComponent<kits::FormationFollower>());
    EXPECT_EQ(captain.squadMembers.size(), 3u) << "a member added through the setter is the captain's too";

    frost::GameObject* second = world.instantiate(content(world).loadTemplate("levels/level_19"));
    auto* other = second->getComponentInChildren<SquadMemberSetter>();
    // Cloned from the same template after the recruit joined: had the clone shared the first
    // setter's list, it would show 3 members here, not 2.
    EXPECT_FALSE(other->squadMembers.sharedWith(setter->squadMembers)) << "each clone has a list of its own";
    EXPECT_EQ(other->squadMembers.size(), 2u);
}

TEST_F(EnemyScriptTest, ThePointerTurnsTowardItsEnemyAndStaysOnceItIsGone) {
    frost::GameObject& enemy = world.createObject("Bandit");
    enemy.setPosition({10, 0, 0});
    frost::GameObject& arrow = world.createObject("Arrow");
    arrow.addComponent<OffScreenEnemyPointer>()->targetEnemy = &enemy;
    world.step();
    // Turning the forward axis (0, 0, 1) by the arrow's rotation gives the way it faces: x near 1
    // is toward the enemy at +x, and further down z near -1 is toward -z.
    EXPECT_NEAR((arrow.rotation() * frost::Vec3{0, 0, 1}).x, 1, 1e-5f) << "forward points at the enemy";
    enemy.setPosition({0, 0, -10});
    world.step();
    EXPECT_NEAR((arrow.rotation() * frost::Vec3{0, 0, 1}).z, -1, 1e-5f);
    world.destroy(enemy);
    world.step();
    // Read a step after the destruction, so both compared frames are ones in which the enemy is
    // already gone.
    const frost::Quaternion kept = arrow.rotation();
    world.step();
    EXPECT_EQ(arrow.rotation(), kept);
}

TEST_F(EnemyScriptTest, TheMeleeSensorTakesThePlayerWithinItsRadiusAndKeepsThem) {
    frost::GameObject& enemy = world.createObject("Brawler");
    enemy.setPosition({5, 0, 0});
    enemy.addComponent<frost::SphereCollider>()->radius = 3;
    enemy.getComponent<frost::SphereCollider>()->isTrigger = true;
    auto& sensor = *enemy.addComponent<SphereSensor>();
    player->setPosition({-50, 0, 0});
    world.step();
    EXPECT_EQ(sensor.distance, 3) << "the radius of its sphere, read at start";
    EXPECT_TRUE(sensor.targetsInArea.empty());
    player->setPosition({3, 0, 0});
    // The player is now 2 m from the enemy at x = 5, inside the radius of 3. Several frames are
    // run, so a target added once per frame would show as more than one.
    world.runFrames(3);
    ASSERT_EQ(sensor.targetsInArea.size(), 1u) << "within 3 m, and only once";
    EXPECT_EQ(sensor.targetsInArea[0].get(), player);
    // Changed while the player is still inside: the exit below removes them though their tag is no
    // longer listed, and only the new entry is refused.
    sensor.tagsToDetect = {"Horse"};
    player->setPosition({-50, 0, 0});
    world.runFrames(3);
    EXPECT_EQ(sensor.targetsInArea.size(), 0u) << "the kit's own trigger exit removes them";
    player->setPosition({3, 0, 0});
    world.runFrames(3);
    EXPECT_TRUE(sensor.targetsInArea.empty()) << "a tag it does not detect is not taken";
}

// Nearest first every frame, those as near as each other in the order they came.
TEST_F(EnemyScriptTest, TheMeleeSensorKeepsItsTargetsNearestFirst) {
    frost::GameObject& enemy = world.createObject("Brawler");
    auto& sensor = *enemy.addComponent<SphereSensor>();
    player->setPosition({-50, 0, 0});
    const auto at = [&](const char* name, frost::Vec3 where) {
        frost::GameObject& o = world.createObject(name);
        o.setPosition(where);
        return &o;
    };
    frost::GameObject* first = at("First", {4, 0, 0});
    frost::GameObject* nearest = at("Nearest", {0, 0, 1});
    frost::GameObject* alsoFour = at("Also four", {0, 0, -4});
    frost::GameObject* far = at("Far", {9, 0, 0});
    // Put in by hand, as this enemy has no collider to fill the list. The distances in this order
    // are 9, 4, 1 and 4; First stands before Also four, so the tie must leave it ahead.
    sensor.targetsInArea = {far, first, nearest, alsoFour};
    world.step();
    ASSERT_EQ(sensor.targetsInArea.size(), 4u);
    const std::vector<frost::GameObject*> expected{nearest, first, alsoFour, far};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(sensor.targetsInArea[i].get(), expected[i]) << i;
    // At 20 m it passes Far at 9. No trigger event touches the list, so the move alone must
    // reorder it.
    nearest->setPosition({20, 0, 0});
    world.step();
    EXPECT_EQ(sensor.targetsInArea.back().get(), nearest) << "moved away, it comes last";
    EXPECT_EQ(sensor.targetsInArea.front().get(), first);
}

}  // namespace
