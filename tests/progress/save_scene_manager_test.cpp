// The inventory records and the saved health, across a save and a load.

#include "progress/save_scene_manager.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "flow/player_references.h"
#include "game/game_types.h"
#include "platform/core/world.h"
#include "progress/constants.h"
#include "support/game_content.h"
#include "platform/data/content_library.h"
#include "platform/store/storage.h"
#include "support/case_name.h"

namespace {

using kits::InventoryItem;

// Each test gets a world of its own, so nothing stored or logged in one test is seen by another.
// The three raw pointers refer to components that the world owns; they last only as long as their
// objects do.
class SaveSceneManagerTest : public ::testing::Test {
protected:
    // The inventory and the controller sit on the same Player object, so destroying that object
    // takes both away. The step comes last, once all the objects the manager works with exist;
    // create a further object before it if the manager has to find that one too.
    SaveSceneManagerTest() {
        frost::GameObject& p = world.createObject("Player");
        controller = p.addComponent<kits::PlayerController>();
        inventory = p.addComponent<kits::InventoryManager>();
        inventory->itemDatabase = content(world).loadTemplate("items/item_database");
        world.createObject("Registry").addComponent<PlayerReferences>()->player = &p;
        manager = world.createObject("Save").addComponent<SaveSceneManager>();
        world.step();
    }
    // Writes a slot's two keys directly, past the manager, so a test can lay out records in any
    // order and with gaps.
    void store(int slot, int id, int amount) {
        prefs(world).setInt(Constants::ItemIdKey(slot), id);
        prefs(world).setInt(Constants::ItemAmountKey(slot), amount);
    }
    // Replaces the live list only. Nothing is equipped by this, which is why a test that needs a
    // weapon in hand sets `equipped` itself.
    void hold(std::vector<InventoryItem> items) { inventory->items = std::move(items); }
    // Keeps the order of the live list, so comparisons with it check the order of loading as well
    // as the content. Amounts are left out.
    std::vector<int> ids() const {
        std::vector<int> out;
        for (const auto& i : inventory->items) out.push_back(i.id);
        return out;
    }
    // The tests compare this number with 1 after two loads, to tell a fault that is logged once
    // from one that is logged at every load.
    int logged(const std::string& text) const { return testing_support::logged(world, text); }

    testing_support::GameWorld world;
    kits::PlayerController* controller;
    kits::InventoryManager* inventory;
    SaveSceneManager* manager;
};

TEST_F(SaveSceneManagerTest, ASmallerSaveLeavesTheLaterRecordsOfAnEarlierOne) {
    // Five records fill slots 0 to 4, so item 4 lands in slot 3 and item 9 in slot 4.
    hold({{1, 1}, {2, 24}, {3, 1}, {4, 10}, {9, 2}});
    manager->SaveScene();
    EXPECT_TRUE(inventory->items.empty()) << "the live list is emptied by the save";
    // Three records overwrite slots 0 to 2 and nothing clears the rest. The load then reads 5, 6,
    // 7 from this save, and 4, 9 from the one before.
    hold({{5, 1}, {6, 8}, {7, 3}});
    manager->SaveInventory();
    EXPECT_EQ(prefs(world).getInt("ItemId2"), 7);
    EXPECT_EQ(prefs(world).getInt("ItemId3"), 4) << "slot 3 of the first save stays";
    EXPECT_EQ(prefs(world).getInt("ItemAmount4"), 2);
    manager->LoadInventory();
    EXPECT_EQ(ids(), (std::vector<int>{5, 6, 7, 4, 9}));
}

TEST_F(SaveSceneManagerTest, AGapDoesNotStopTheLoadButStopsTheReset) {
    // Slots 0, 1 and 3 are filled and slot 2 is left empty. The load passes over the gap, while
    // the reset walks up from slot 0 and ends at it, so the two differ on slot 3 alone.
    store(0, 1, 1);
    store(1, 2, 24);
    store(3, 9, 2);
    manager->LoadInventory();
    EXPECT_EQ(ids(), (std::vector<int>{1, 2, 9}));
    EXPECT_TRUE(world.log().contains("inventory slot 2 is empty; slot 3 and the ones after it are loaded"));
    manager->ResetInventoryAndPlayer();
    EXPECT_FALSE(prefs(world).hasKey("ItemId0"));
    EXPECT_FALSE(prefs(world).hasKey("ItemAmount1"));
    EXPECT_TRUE(prefs(world).hasKey("ItemId3")) << "the reset stops at the first empty slot";
}

TEST_F(SaveSceneManagerTest, AMenuPurchaseTakesTheFirstFreeSlot) {
    store(0, 1, 1);
    store(1, 2, 24);
    store(3, 9, 2);
    // Slot 2 is the first one without a record, so the purchase goes into the gap and not behind
    // slot 3. After it the next free slot is 4, which is why the refused purchase of amount 0 is
    // checked against ItemId4.
    EXPECT_TRUE(manager->AddItemsToDataBase(11, 2));
    EXPECT_EQ(prefs(world).getInt("ItemId2"), 11);
    EXPECT_EQ(prefs(world).getInt("ItemAmount2"), 2);
    EXPECT_FALSE(manager->AddItemsToDataBase(11, 0)) << "nothing of nothing is stored";
    EXPECT_FALSE(prefs(world).hasKey("ItemId4"));
}

TEST_F(SaveSceneManagerTest, WithEverySlotTakenAPurchaseIsRefusedNotLost) {
    // Fills slots 0 to 260. A purchase stored one past the end would show up as ItemId261, the key
    // checked below.
    for (int n = 0; n < SaveSceneManager::kSlots; ++n) store(n, 9, 1);
    EXPECT_FALSE(manager->AddItemsToDataBase(11, 1));
    EXPECT_FALSE(prefs(world).hasKey("ItemId261"));
    EXPECT_TRUE(world.log().contains("every inventory slot (0 to 260) is taken"));
}

TEST_F(SaveSceneManagerTest, SavingAnEmptyInventoryWritesNothing) {
    store(0, 1, 1);
    // The whole store is compared, so a key added, changed or removed would all be noticed. The
    // record in slot 0 also survives: saving an empty list does not clear what an earlier save
    // wrote.
    const auto before = prefs(world).values();
    manager->SaveInventory();
    EXPECT_EQ(prefs(world).values(), before);
}

// Uses no fixture, because the manager under test is the one that the MainMenu scene brings along.
TEST(SaveInMainMenuTest, SavingTheInventoryInTheMainMenuWritesNothing) {
    testing_support::GameWorld world;
    world.loadScene("MainMenu");
    world.step();
    auto* manager = world.findObjectOfType<SaveSceneManager>();
    ASSERT_NE(manager, nullptr);
    auto* inventory = world.createObject("Carried").addComponent<kits::InventoryManager>();
    inventory->items = {{3, 2}, {7, 1}};
    // The manager is handed a filled inventory by hand. Without it, an empty store at the end
    // could simply mean that there was nothing to save.
    manager->itemManager = inventory;
    manager->SaveInventory();
    // In the fixture's world this call empties the live list; in the menu it must neither write
    // nor empty, or the carried items would be lost.
    manager->SaveScene();
    EXPECT_FALSE(prefs(world).hasKey(Constants::ItemIdKey(0)));
    EXPECT_EQ(inventory->items.size(), 2u) << "and the live list is left as it is";
}

TEST_F(SaveSceneManagerTest, LoadSceneRestoresHealthThenAddsAHundred) {
    // The load sets the health to the saved 60 and then adds 100, which gives 160 whatever the
    // player had before.
    saveFile(world).saveFloat(Constants::PlayerCurrentHealth, 60);
    store(0, 3, 1);
    hold({{1, 1}, {2, 24}});
    // Item 1 is equipped by hand, so the check below can tell a replaced weapon from one that was
    // added beside the old one.
    inventory->equipped = {1};
    manager->LoadScene();
    EXPECT_EQ(controller->health, 160);
    EXPECT_EQ(ids(), std::vector<int>{3}) << "exactly the stored inventory";
    EXPECT_EQ(inventory->equipped, std::vector<int>{3}) << "the old weapon left its slot; the loaded one is equipped";

    saveFile(world).deleteTag(Constants::PlayerCurrentHealth);
    // With the tag gone the current health is the base: 160 from the load before, plus 100, makes
    // 260.
    manager->LoadScene();
    EXPECT_EQ(controller->health, 260) << "without a saved health the 100 are added all the same";
}

TEST_F(SaveSceneManagerTest, TheResetRemovesTheTagsOnlyWhenTheHealthTagIsThere) {
    auto& save = saveFile(world);
    // The health tag decides whether the reset touches the position and the rotation. The first
    // reset runs without it and leaves both; the second runs with it and removes all three. Only
    // the presence of the tags is checked, so the numbers stored do not matter.
    save.saveFloat(Constants::PlayerCurrentPosition, 1);
    save.saveFloat(Constants::PlayerCurrentRotation, 2);
    manager->ResetInventoryAndPlayer();
    EXPECT_TRUE(save.exists(Constants::PlayerCurrentPosition));
    EXPECT_TRUE(save.exists(Constants::PlayerCurrentRotation));
    save.saveFloat(Constants::PlayerCurrentHealth, 80);
    save.saveFloat(Constants::PlayerHunger, 5);
    manager->ResetInventoryAndPlayer();
    EXPECT_FALSE(save.exists(Constants::PlayerCurrentHealth));
    EXPECT_FALSE(save.exists(Constants::PlayerCurrentPosition));
    EXPECT_FALSE(save.exists(Constants::PlayerCurrentRotation));
    EXPECT_TRUE(save.exists(Constants::PlayerHunger)) << "only the main menu's reset removes the other tags";
}

TEST_F(SaveSceneManagerTest, BadRecordsAreLoadedOrSkippedWithAWarningNamingTheSlot) {
    // Two faults with different outcomes: an id missing from the database is warned about and
    // still loaded, while a record past the last slot is warned about and left out.
    store(0, 999, 1);
    store(300, 9, 1);
    manager->LoadInventory();
    EXPECT_EQ(ids(), std::vector<int>{999}) << "an unknown id is handed on as it is";
    EXPECT_TRUE(world.log().contains("inventory slot 0 holds item 999, which the item database does not hold"));
    EXPECT_TRUE(world.log().contains("inventory slot 300 lies beyond slot 260 and is not loaded"));
}

// What a store the game wrote holds is taken as it is, without a word.
TEST_F(SaveSceneManagerTest, AStoreTheGameWroteLoadsWithoutWarnings) {
    // The values lie at the edges of what is accepted: 1900 plus the usual 100 makes 2000, and an
    // amount of 0 loads without a warning, although AddItemsToDataBase refuses to store it.
    saveFile(world).saveFloat(Constants::PlayerCurrentHealth, 1900);
    hold({{1, 1}, {2, 240}, {3, 1}, {4, 10}, {5, 0}});  // an item of none, picked up or bought, is saved too
    manager->SaveInventory();
    manager->LoadScene();
    EXPECT_EQ(ids(), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(controller->health, 2000);
    EXPECT_EQ(world.log().count(frost::LogLevel::Warning), 0u);
}

// A hand-edited or damaged store: each fault is logged once however often
// the inventory is loaded, names the keys and values, and the record stays
// in the store without being loaded.
struct BadRecord {
    const char* what;
    // An empty optional means that the key is not written at all, which is a different case from a
    // stored 0.
    std::optional<frost::PrefValue> id, amount;
    // Matched as a part of the logged line, so a case may give only the piece that matters to it.
    const char* warning;
};

// The first base sets up the world and the second supplies the parameter, so the test body has
// both the helpers and GetParam.
class BadRecordTest : public SaveSceneManagerTest, public ::testing::WithParamInterface<BadRecord> {};

TEST_P(BadRecordTest, IsLeftOutWithOneWarningNamingItsKeys) {
    const BadRecord& r = GetParam();
    // The visit restores each value under the type it holds, so text or a fraction can sit under a
    // key that `store` could only fill with a whole number. The capture `key = key` makes a plain
    // copy, because C++17 does not let a lambda capture a structured binding directly.
    for (const auto& [key, value] : {std::pair{"ItemId0", r.id}, std::pair{"ItemAmount0", r.amount}})
        if (value) std::visit([&, key = key](const auto& v) { prefs(world).restore(key, v); }, *value);
    // Slot 1 holds the same item id as most of the bad records, so anything taken from slot 0
    // would change the amount: with -3 stacked on it, the 5 would become 2.
    store(1, 4, 5);
    manager->LoadScene();
    // The second load checks two things: the warning is not repeated, and the amount stays 5
    // instead of growing to 10.
    manager->LoadScene();
    EXPECT_EQ(ids(), std::vector<int>{4}) << "the good record is loaded";
    EXPECT_EQ(inventory->amountOf(4), 5);
    EXPECT_EQ(logged(r.warning), 1) << r.what;
    EXPECT_TRUE(prefs(world).hasKey("ItemId0")) << "the record stays in the store";
}

INSTANTIATE_TEST_SUITE_P(
    Records, BadRecordTest,
    ::testing::Values(
        BadRecord{"no amount", 4, std::nullopt,
                  "inventory slot 0 (ItemId0 4, ItemAmount0 nothing): it has an item id but no amount; the record is not loaded"},
        BadRecord{"a negative amount", 4, -3,
                  "inventory slot 0 (ItemId0 4, ItemAmount0 -3): its amount is not a whole number from 0 to 8000000"},
        // Stacked on slot 1's five, this one would overflow the kit's count.
        BadRecord{"an amount past the limit", 4, 2147483647, "(ItemId0 4, ItemAmount0 2147483647): its amount is not"},
        BadRecord{"an amount with a fraction", 4, 2.5f, "(ItemId0 4, ItemAmount0 2.5): its amount is not a whole number"},
        BadRecord{"an id that is text", std::string("rifle"), 1,
                  "inventory slot 0 (ItemId0 \"rifle\", ItemAmount0 1): its item id is not a whole number"}),
    testing_support::CaseNamedByWhat());

TEST_F(SaveSceneManagerTest, AGapOrAnUnknownItemIsReportedOnceAndLoaded) {
    // Slot 1 is the gap. Unlike the bad records above, both of these are loaded, and the second
    // load repeats neither the warnings nor the entries.
    store(0, 999, 1);
    store(2, 4, 1);
    manager->LoadScene();
    manager->LoadScene();
    EXPECT_EQ(ids(), (std::vector<int>{999, 4}));
    EXPECT_EQ(logged("inventory slot 0 holds item 999, which the item database does not hold"), 1);
    EXPECT_EQ(logged("inventory slot 1 is empty; slot 2 and the ones after it are loaded"), 1);
}

class BadHealthTest : public SaveSceneManagerTest, public ::testing::WithParamInterface<float> {};

TEST_P(BadHealthTest, IsLeftOutWithOneWarningAndThePlayerKeepsTheirs) {
    // The parameter goes into the save file as it is. NaN compares false with every bound, so it
    // is refused only if the check asks whether the value lies inside the range. Negative zero
    // compares equal to 0 and counts as 0.
    saveFile(world).saveFloat(Constants::PlayerCurrentHealth, GetParam());
    manager->LoadScene();
    // The player starts with 100, so 200 means that the saved value was ignored. Had -5 been
    // taken, the result would be 95.
    EXPECT_EQ(controller->health, 200) << "the health the player started with, and the 100 of every start";
    manager->LoadScene();
    // The tag's name is matched letter by letter, so keep the spelling here equal to the one that
    // is logged.
    EXPECT_EQ(logged("save file tag PlayerCurrentHalth holds "), 1);
    EXPECT_EQ(logged("not a health above 0 and up to 1000000000; the player keeps the health they start with"), 1);
}

// 1e300 in the store's file reads as an infinity (the save file holds floats).
// A health of 0 or below would leave the player dead on arrival, and the
// level retried for ever.
INSTANTIATE_TEST_SUITE_P(Healths, BadHealthTest,
                         ::testing::Values(std::numeric_limits<float>::infinity(), -5.0f, 0.0f, -0.0f, 2e9f,
                                           std::numeric_limits<float>::quiet_NaN()));

TEST_F(SaveSceneManagerTest, WithoutAnInventoryManagerEachRecordIsSkippedWithAWarning) {
    // This destroys the Player object and with it the controller, so the fixture's `inventory` and
    // `controller` must not be used from here on. The manager's own two pointers are cleared below
    // for the same reason.
    world.destroy(inventory->gameObject());
    world.step();
    manager->itemManager = nullptr;
    manager->player = nullptr;
    store(0, 1, 1);
    store(1, 2, 5);
    manager->LoadInventory();
    int warnings = 0;
    // Compares the whole message, and each match adds 1. Two records give two warnings here,
    // unlike the faults that are logged only once.
    for (const auto& line : world.log().lines()) warnings += line.message == "Item Manager Not Found.";
    EXPECT_EQ(warnings, 2);
    EXPECT_TRUE(prefs(world).hasKey("ItemId1")) << "the records stay in the store";
}

TEST_F(SaveSceneManagerTest, AShopItemIsLiveAtOnceAndStoredOnlyAtTheNextSave) {
    // This changes the live list and leaves the store alone, the opposite of AddItemsToDataBase,
    // which writes a slot at once.
    manager->AddItemToInventory(3, 1, true);
    EXPECT_EQ(inventory->amountOf(3), 1);
    EXPECT_EQ(inventory->equipped, std::vector<int>{3});
    EXPECT_FALSE(prefs(world).hasKey("ItemId0"));
}

}  // namespace
