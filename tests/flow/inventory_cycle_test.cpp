// The inventory and health that a completed level saves arrive in the next
// level, through both of the level start's restores.

#include "flow/player_references.h"
#include "kits/inventory_manager.h"
#include "progress/constants.h"
#include "support/story_fixture.h"
#include "platform/store/storage.h"

namespace {

using CycleTest = StoryTest;

TEST_F(CycleTest, ACompletedLevelsInventoryAndHealthArriveInTheNext) {
    finalPointLevel(3);
    finalPointLevel(4);
    startLevel(3);
    auto* inventory = player().getComponent<kits::InventoryManager>();
    inventory->items = {{3, 1}, {4, 30}, {10, 2}};
    player().SetHealth(72);
    level().FinalPositionArrived();
    EXPECT_EQ(saveFile(world).loadFloat(Constants::PlayerCurrentHealth), 72);
    EXPECT_EQ(prefs(world).getInt("ItemId1"), 4);
    EXPECT_EQ(prefs(world).getInt("ItemAmount1"), 30);
    play(4.1);
    ASSERT_EQ(PlayerPrefLevelControllers::GetCurrentLevel(), 4);

    play(0.6);  // past both restores: the level's at 0.3 s and the session's at 0.5 s
    inventory = player().getComponent<kits::InventoryManager>();
    ASSERT_EQ(inventory->items.size(), 3u);
    EXPECT_EQ(inventory->amountOf(3), 1);
    EXPECT_EQ(inventory->amountOf(4), 30);
    EXPECT_EQ(inventory->amountOf(10), 2);
    EXPECT_EQ(player().health, 172) << "the saved 72, and 100 on top at every restore";
}

}  // namespace
