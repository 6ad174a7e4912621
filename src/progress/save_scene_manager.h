#pragma once
// Carries the player's inventory and health from one gameplay scene to the
// next: a completed level writes them down (inventory as numbered records in
// the preference store, health in the save file) and the next level starts
// the player with them. The main menu's shop appends bought items as records.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "kits/inventory_manager.h"
#include "kits/player_controller.h"
#include "platform/core/component.h"
#include "platform/core/template.h"

namespace frost {
class World;
}

class SaveSceneManager : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    // Inventory records are read back from slots 0 to 260.
    static constexpr int kSlots = 261;
    // The largest amount a stored record may hold: 261 records of one item
    // still add up within 32 bits.
    static constexpr int kMaxStoredAmount = 8'000'000;
    // The largest stored health: it rises by 100 at every level's start.
    static constexpr float kMaxStoredHealth = 1e9f;

    frost::Ref<kits::PlayerController> player;
    frost::Ref<kits::InventoryManager> itemManager;
    frost::Template playerTemplate;

    void Start() override;
    void OnDestroy() override;

    void SaveScene();
    void SaveInventory();
    void LoadScene();
    void LoadSceneAfterDeath();
    void LoadInventory();
    void DeleteItemsFromInventory();
    void ResetInventoryAndPlayer();
    // Appends a bought item in the first free slot. With every slot taken
    // nothing is written and false is returned: a record beyond slot 260
    // would never be read back.
    bool AddItemsToDataBase(int idToSet, int amountToSet);
    // The first slot from 0 to 260 without a record, if any.
    std::optional<int> FirstFreeSlot() const;
    void AddItemToInventory(int id, int amount, bool autoEquip);
    // How much of an item the stored records hold, as the next level's start
    // will load them (up to the first empty slot; faulty records left out,
    // and read without a word, as a shop's window reads them).
    int StoredAmountOf(int id) const;

    // The save-file tags of the player's place, which the gameplay reset
    // deletes after the health tag.
    static const std::vector<std::string>& PlayerPlaceTags();
    // The reset's work on the stores, for callers without a save manager in
    // their scene: the inventory records up to the first empty slot and, when
    // the save file holds the player's health, the health tag and then
    // `tagsAfterHealth`, in that order.
    static void ResetStoredInventoryAndPlayer(frost::World& world,
                                              const std::vector<std::string>& tagsAfterHealth = PlayerPlaceTags());

private:
    void SavePlayer();
    void LoadPlayer();
    kits::PlayerController* FindPlayer();
    kits::InventoryManager* FindItemManager();
    void WarnAboutUnreadRecords();
    // The record of a slot that holds an item id, when it is one the game
    // could have written; else the fault is reported.
    std::optional<kits::InventoryItem> StoredRecord(int slot);
    std::variant<kits::InventoryItem, std::string> ReadRecord(int slot) const;

    std::vector<kits::InventoryItem>* itemsInInventory = nullptr;
};
