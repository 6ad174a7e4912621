#include "progress/save_scene_manager.h"

#include <cctype>
#include <string>

#include "flow/player_references.h"
#include "platform/data/type_builder.h"
#include "platform/core/world.h"
#include "progress/constants.h"
#include "platform/store/storage.h"

using frost::TypeBuilder;
using frost::TypeInfo;

namespace {
constexpr const char* kMainMenu = "MainMenu";
}

const TypeInfo& SaveSceneManager::typeInfo() {
    static const TypeInfo type = TypeBuilder<SaveSceneManager>("SaveSceneManager")
                                     .field("player", &SaveSceneManager::player)
                                     .field("itemManager", &SaveSceneManager::itemManager)
                                     .field("playerTemplate", &SaveSceneManager::playerTemplate)
                                     .operation("SaveScene", &SaveSceneManager::SaveScene)
                                     .operation("SaveInventory", &SaveSceneManager::SaveInventory)
                                     .operation("LoadScene", &SaveSceneManager::LoadScene)
                                     .operation("LoadSceneAfterDeath", &SaveSceneManager::LoadSceneAfterDeath)
                                     .operation("LoadInventory", &SaveSceneManager::LoadInventory)
                                     .operation("DeleteItemsFromInventory", &SaveSceneManager::DeleteItemsFromInventory)
                                     .operation("ResetInventoryAndPlayer", &SaveSceneManager::ResetInventoryAndPlayer)
                                     .build();
    return type;
}

void SaveSceneManager::Start() {
    if (world().activeSceneName() == kMainMenu) return;
    FindPlayer();
    FindItemManager();
}

// Leaving a scene saves the inventory only from the main menu, where saving
// writes nothing: the teardown never writes. Levels save at their completion.
void SaveSceneManager::OnDestroy() {
    if (world().activeSceneName() == kMainMenu) SaveInventory();
}

kits::PlayerController* SaveSceneManager::FindPlayer() {
    if (!player)
        if (auto* registry = world().findObjectOfType<PlayerReferences>(); registry && registry->player)
            player = registry->player->getComponent<kits::PlayerController>();
    return player.get();
}

kits::InventoryManager* SaveSceneManager::FindItemManager() {
    if (!itemManager)
        if (kits::PlayerController* p = FindPlayer()) itemManager = p->getComponent<kits::InventoryManager>();
    return itemManager.get();
}

void SaveSceneManager::SaveScene() {
    SavePlayer();
    SaveInventory();
}

void SaveSceneManager::SavePlayer() {
    if (kits::PlayerController* p = FindPlayer())
        saveFile(world()).saveFloat(Constants::PlayerCurrentHealth, p->GetCurrentHealth());
    else
        world().log().warning("SaveSceneManager: no player to save");
}

void SaveSceneManager::SaveInventory() {
    if (world().activeSceneName() == kMainMenu) return;
    kits::InventoryManager* manager = FindItemManager();
    if (manager == nullptr) {
        world().log().warning("SaveSceneManager: no inventory to save");
        return;
    }
    itemsInInventory = &manager->items;
    auto& prefs = frost::prefs(world());
    for (std::size_t n = 0; n < itemsInInventory->size(); ++n) {
        const int slot = static_cast<int>(n);
        prefs.setInt(Constants::ItemIdKey(slot), (*itemsInInventory)[n].id);
        prefs.setInt(Constants::ItemAmountKey(slot), (*itemsInInventory)[n].amount);
    }
    // Cleared, not destroyed: the items stay equipped until the scene goes.
    itemsInInventory->clear();
}

void SaveSceneManager::LoadInventory() {
    auto& prefs = frost::prefs(world());
    auto& log = world().log();
    int gapFrom = -1;
    for (int n = 0; n < kSlots; ++n) {
        if (!prefs.hasKey(Constants::ItemIdKey(n))) {
            if (gapFrom < 0) gapFrom = n;
            continue;
        }
        if (gapFrom >= 0) {
            log.warning("inventory slot " + std::to_string(gapFrom) + " is empty; slot " + std::to_string(n) +
                        " and the ones after it are loaded all the same");
            gapFrom = -1;
        }
        const int id = prefs.getInt(Constants::ItemIdKey(n));
        const int amount = prefs.getInt(Constants::ItemAmountKey(n));
        kits::InventoryManager* manager = FindItemManager();
        if (manager == nullptr) {
            log.warning("Item Manager Not Found.");
            continue;
        }
        if (manager->definition(id) == nullptr)
            log.warning("inventory slot " + std::to_string(n) + " holds item " + std::to_string(id) +
                        ", which the item database does not hold; it is handed on as it is");
        manager->AddItem({id, amount, true}, false);
    }
    WarnAboutUnreadRecords();
}

// Records past the last slot stay in the store but are never loaded; say so
// rather than let the items vanish without a word.
void SaveSceneManager::WarnAboutUnreadRecords() {
    const auto& values = prefs(world()).values();
    for (auto it = values.lower_bound(Constants::ItemId); it != values.end() && it->first.starts_with(Constants::ItemId);
         ++it) {
        const std::string digits = it->first.substr(Constants::ItemId.size());
        if (digits.empty() || digits.size() > 9 || digits[0] == '0' ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
            continue;
        if (std::stoi(digits) >= kSlots)
            world().log().warning("inventory slot " + digits + " lies beyond slot " + std::to_string(kSlots - 1) +
                                  " and is not loaded");
    }
}

void SaveSceneManager::LoadPlayer() {
    auto& save = saveFile(world());
    if (!save.exists(Constants::PlayerCurrentHealth)) return;
    if (kits::PlayerController* p = FindPlayer()) p->SetHealth(save.loadFloat(Constants::PlayerCurrentHealth));
}

void SaveSceneManager::DeleteItemsFromInventory() {
    kits::InventoryManager* manager = FindItemManager();
    if (manager == nullptr) return;
    itemsInInventory = &manager->items;
    // Each through the manager with its whole amount, so it also leaves its weapon slot.
    while (!itemsInInventory->empty()) manager->DestroyItem(0, itemsInInventory->front().amount);
    itemsInInventory->clear();
}

void SaveSceneManager::LoadScene() {
    DeleteItemsFromInventory();
    LoadPlayer();
    LoadInventory();
    if (kits::PlayerController* p = FindPlayer()) p->SetHealth(p->GetCurrentHealth() + 100);
}

void SaveSceneManager::LoadSceneAfterDeath() { LoadScene(); }

void SaveSceneManager::ResetInventoryAndPlayer() { ResetStoredInventoryAndPlayer(world()); }

const std::vector<std::string>& SaveSceneManager::PlayerPlaceTags() {
    static const std::vector<std::string> tags{Constants::PlayerCurrentPosition, Constants::PlayerCurrentRotation};
    return tags;
}

void SaveSceneManager::ResetStoredInventoryAndPlayer(frost::World& world, const std::vector<std::string>& tagsAfterHealth) {
    auto& prefs = frost::prefs(world);
    for (int n = 0; prefs.hasKey(Constants::ItemIdKey(n)); ++n) {
        prefs.deleteKey(Constants::ItemIdKey(n));
        prefs.deleteKey(Constants::ItemAmountKey(n));
    }
    auto& save = saveFile(world);
    if (!save.exists(Constants::PlayerCurrentHealth)) return;
    save.deleteTag(Constants::PlayerCurrentHealth);
    for (const std::string& tag : tagsAfterHealth) save.deleteTag(tag);
}

std::optional<int> SaveSceneManager::FirstFreeSlot() const {
    const auto& prefs = frost::prefs(world());
    for (int n = 0; n < kSlots; ++n)
        if (!prefs.hasKey(Constants::ItemIdKey(n))) return n;
    return std::nullopt;
}

bool SaveSceneManager::AddItemsToDataBase(int idToSet, int amountToSet) {
    if (amountToSet <= 0) return false;
    if (const auto slot = FirstFreeSlot()) {
        prefs(world()).setInt(Constants::ItemIdKey(*slot), idToSet);
        prefs(world()).setInt(Constants::ItemAmountKey(*slot), amountToSet);
        return true;
    }
    world().log().error("every inventory slot (0 to " + std::to_string(kSlots - 1) + ") is taken; item " +
                        std::to_string(idToSet) + " is not stored");
    return false;
}

void SaveSceneManager::AddItemToInventory(int id, int amount, bool autoEquip) {
    if (kits::InventoryManager* manager = FindItemManager()) manager->AddItem({id, amount, autoEquip}, false);
}
