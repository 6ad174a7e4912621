// Enemy groups: scattering, spawning near the player, death reports, and
// the kill counter of destroyed enemies.

#include "world/ai_group.h"

#include <filesystem>
#include <fstream>

#include "kits/squad_agent.h"
#include "platform/data/type_builder.h"
#include "platform/data/content_error.h"
#include "progress/player_pref_level_controllers.h"
#include "support/bad_scene.h"
#include "support/walkable_ground.h"
#include "world/enemy_scripts.h"
#include "world_fixture.h"
#include "platform/data/content_library.h"

namespace {

// The fixture's player stands at the origin until a test moves them, so a group's x is also its
// distance from the player.
class EnemyGroupTest : public WorldScriptTest {
protected:
    AIGroup& group(frost::Vec3 at, const char* templatePath = "enemies/bandit") {
        frost::GameObject& o = world.createObject("Gang");
        o.setPosition(at);
        auto* g = o.addComponent<AIGroup>();
        // The templates are set before the test runs its first frame, so the group has them when
        // it first spawns.
        g->m_AgentTemplates = {content(world).loadTemplate(templatePath)};
        return *g;
    }
};

TEST_F(EnemyGroupTest, APlayerNearTheGroupAtStartMeetsThreeEnemiesAtOnce) {
    // The ground is raised to 2 while the group stands at 0, so a point left at the group's own
    // height would be caught.
    testing_support::addWalkableGround(world, {-100, -100}, {100, 100}, 2);
    AIGroup& g = group({20, 0, 0});
    world.step();
    ASSERT_EQ(g.m_AliveAgents.size(), 3u);
    ASSERT_EQ(g.m_SpawnPoints.size(), 3u);
    for (const auto& point : g.m_SpawnPoints) {
        EXPECT_EQ(point.y, 2) << "points are put on the walkable ground";
        // Points may lie up to 10 m off along x and z alike, so the farthest is a corner at 10
        // times the root of 2, about 14.142; the factor is rounded up. Height is left out because
        // the ground is above the group.
        EXPECT_LE(frost::distance({point.x, 0, point.z}, {20, 0, 0}), 10 * 1.4143f);
    }
    for (const auto& agent : g.m_AliveAgents) {
        EXPECT_EQ(agent->gameObject().parent(), &g.gameObject());
        EXPECT_EQ(agent->aiGroupReference.get(), &g.gameObject());
    }
    // It has had a frame to set off after the player.
    const float frameOfWalking = g.m_AliveAgents[0]->getComponent<frost::NavMeshAgent>()->speed / 60;
    // Only the first agent can be matched to a point. The allowance is one frame's walk at 60
    // frames a second, plus a little for rounding.
    EXPECT_LE(frost::distance(g.m_AliveAgents[0]->gameObject().position(), g.m_SpawnPoints[0]), frameOfWalking + 1e-4f)
        << "the first spawn can only use the first point";
}

TEST_F(EnemyGroupTest, AFarPlayerMeetsNoneUntilNearThenOneEveryInterval) {
    AIGroup& g = group({100, 0, 0});
    world.step();
    EXPECT_TRUE(g.m_AliveAgents.empty());
    world.advance(5);
    EXPECT_TRUE(g.m_AliveAgents.empty());
    // This brings the player from 100 m to 10 m away. Only one enemy comes, not the three of a
    // group that starts with the player near.
    player->setPosition({90, 0, 0});
    world.step();
    EXPECT_EQ(g.m_AliveAgents.size(), 1u) << "the last spawn time is 0, so the first comes at once";
    world.advance(29.9);
    EXPECT_EQ(g.m_AliveAgents.size(), 1u);
    // The two advances add up to 30.1 seconds since the first spawn, just past the interval of 30.
    world.advance(0.2);
    EXPECT_EQ(g.m_AliveAgents.size(), 2u);
}

TEST_F(EnemyGroupTest, ADeadEnemyIsReplacedNoSoonerThanAnIntervalAfterTheLastSpawn) {
    AIGroup& g = group({10, 0, 0});
    world.step();
    ASSERT_EQ(g.m_AliveAgents.size(), 3u);
    world.advance(10);
    // The death comes 10 seconds after the last spawn. The replacement is due at 30 seconds from
    // that spawn, not from the death: none at 29.9, one at 30.1.
    g.m_AliveAgents[1]->Die();
    EXPECT_EQ(g.m_AliveAgents.size(), 2u);
    world.advance(19.9);
    EXPECT_EQ(g.m_AliveAgents.size(), 2u);
    world.advance(0.2);
    EXPECT_EQ(g.m_AliveAgents.size(), 3u);
    player->setPosition({500, 0, 0});
    g.m_AliveAgents[0]->Die();
    // Sixty seconds is two whole intervals, so a group that ignored the distance would have
    // refilled its empty place.
    world.advance(60);
    EXPECT_EQ(g.m_AliveAgents.size(), 2u) << "only while the player is near";
}

TEST_F(EnemyGroupTest, ATemplateWithoutAnAgentIsSpawnedEveryIntervalWithoutLimit) {
    AIGroup& g = group({10, 0, 0}, "props/broken_bottle");
    world.step();
    // Spawns fall at 30, 60 and 90 seconds, so 95 takes in three of them and stops well short of
    // the fourth.
    world.advance(95);
    EXPECT_TRUE(g.m_AliveAgents.empty());
    EXPECT_EQ(g.gameObject().children().size(), 6u) << "three at start, then one every 30 s: none counts as alive";
}

// Counts the death reports that reach it.
class ReportCounter : public frost::Component, public kits::SquadGroupListener {
public:
    static const frost::TypeInfo& typeInfo() {
        static const frost::TypeInfo t = frost::TypeBuilder<ReportCounter>("ReportCounter").build();
        return t;
    }
    // Every call counts, whichever object it names, so a repeated report for the same enemy would
    // show.
    void On_AgentDeath(frost::GameObject*) override { ++reports; }
    int reports = 0;
};

TEST_F(EnemyGroupTest, AnEnemyThatDiesTwiceReportsOnce) {
    frost::GameObject& listener = world.createObject("Listener");
    auto* counter = listener.addComponent<ReportCounter>();
    auto* agent = world.createObject("Bandit").addComponent<kits::SquadAgent>();
    // The reference is to an object, not to an AIGroup: a listener component on that object is
    // enough to get the report.
    agent->aiGroupReference = &listener;
    agent->Die();
    agent->Die();
    EXPECT_EQ(counter->reports, 1);
    EXPECT_TRUE(agent->onDeadFlag);
}

TEST_F(EnemyGroupTest, AnEnemyPlacedWithoutAGroupReportsToNobodyButCountsAKill) {
    frost::GameObject* enemy = world.instantiate(content(world).loadTemplate("enemies/bandit"), {5, 0, 0}, {});
    world.step();
    enemy->getComponent<kits::SquadAgent>()->Die();
    // The flag records that a death was reported to a group, so it stays false for an enemy that
    // has none, dead or not.
    EXPECT_FALSE(enemy->getComponent<kits::SquadAgent>()->onDeadFlag);
    world.advance(3.1);  // the kit removes the body
    EXPECT_EQ(PlayerPrefLevelControllers::GetTotalKills(), 1);
}

TEST(EnemyGroupContentTest, AGroupWithoutTemplatesIsAContentErrorNamingIt) {
    // No game world is built here, so the types are registered by hand before the scene text names
    // AIGroup.
    registerGameTypes();
    const auto error = testing_support::sceneErrorOf(
        R"({"objects": [{"name": "Ford Bandits", "components": [{"type": "AIGroup"}]}]})");
    ASSERT_TRUE(error) << "no error";
    EXPECT_NE(error->find("objects[0].components[0]: the enemy group \"Ford Bandits\" has no enemy templates"),
              std::string::npos)
        << *error;
}

}  // namespace
