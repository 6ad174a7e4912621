// The free-play routes: none shown for the first 3 seconds, then the one for
// walking; mounting the horse shows the riding route within 3 seconds, and
// getting down the walking one again.

#include "world/path_selector.h"

#include "flow/game_play_hud.h"
#include "kits/horse_controller.h"
#include "world_fixture.h"

namespace {

class PathSelectorTest : public ::testing::Test {
protected:
    PathSelectorTest() {
        world.loadScene("FreePlay");
        world.step();
        selector = world.findObjectOfType<PathSelector>();
    }
    bool shown(int route) const { return selector->path[static_cast<std::size_t>(route)]->activeSelf(); }
    testing_support::GameWorld world;
    PathSelector* selector = nullptr;
};

TEST_F(PathSelectorTest, NoRouteForTheFirstThreeSecondsAndTheSwitchWithinThreeSecondsOfAMount) {
    ASSERT_NE(selector, nullptr);
    world.advance(2.9);
    EXPECT_FALSE(shown(0));
    EXPECT_FALSE(shown(1));
    world.advance(0.2);
    EXPECT_TRUE(shown(0)) << "on foot";
    EXPECT_FALSE(shown(1));

    auto* horse = world.findObjectOfType<kits::HorseController>();
    frost::GameObject* player = world.findWithTag("Player");
    player->setPosition(horse->gameObject().position());
    horse->Mount(player);
    ASSERT_TRUE(world.findObjectOfType<GamePlayHud>()->isHorseMounted);
    world.advance(2.9);
    EXPECT_FALSE(shown(0));
    EXPECT_TRUE(shown(1)) << "riding, within 3 seconds";

    horse->Dismount();
    world.advance(3.05);
    EXPECT_TRUE(shown(0));
    EXPECT_FALSE(shown(1)) << "on foot again";
}

}  // namespace
