/*
 * Moves the player's health and items between the live scene and two stores: health in the save
 * file, items as numbered id and amount pairs in the preference store. SaveScene writes both and
 * empties the live list; LoadScene empties the list, restores both and adds 100 health. Live
 * access goes through FindPlayer and FindItemManager, which cache what they find. Reading goes
 * through ReadRecord, which judges a record without logging, so loading can report a fault that
 * StoredAmountOf passes over in silence. AddItemsToDataBase and the static reset work on the
 * stores alone and need no player in the scene.
 */
#include "progress/save_scene_manager.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "flow/player_references.h"
#include "platform/data/type_builder.h"
#include "platform/core/world.h"
#include "progress/constants.h"
#include "progress/stored_value_report.h"
#include "platform/store/storage.h"

using frost::TypeBuilder;
using frost::TypeInfo;

namespace {
// In the scene of this name Start looks nothing up and SaveInventory returns before it touches the
// list or the store.
constexpr const char* kMainMenu = "MainMenu";

// Ten significant digits and no trailing zeros: 1e9 prints as 1000000000, and 0.5 as 0.5. A float
// is widened first, so 0.1f prints as 0.1000000015. Even the longest result, with sign and
// exponent, fits the 32 characters.
std::string shown(double number) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", number);
    return text;
}
}  // namespace

// Built once, at the first call, and shared afterwards. The strings are separate from the C++
// names: renaming a method leaves its registered name as it was.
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
                                     .operation("AddItemsToDataBase", &SaveSceneManager::AddItemsToDataBase)
                                     .operation("AddItemToInventory", &SaveSceneManager::AddItemToInventory)
                                     .build();
    return type;
}

// Fills both references ahead of use. Finding nothing here is no error, since each later use calls
// the finders again.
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

// A reference that is already set wins; the registry is searched only while it is empty. The
// result is null when there is no registry, no registered player or no controller on it, so each
// caller tests it.
kits::PlayerController* SaveSceneManager::FindPlayer() {
    if (!player)
        if (auto* registry = world().findObjectOfType<PlayerReferences>(); registry && registry->player)
            player = registry->player->getComponent<kits::PlayerController>();
    return player.get();
}

// The inventory manager is looked for on the player's own object, so without a player there is
// none either, unless the field was already set.
kits::InventoryManager* SaveSceneManager::FindItemManager() {
    if (!itemManager)
        if (kits::PlayerController* p = FindPlayer()) itemManager = p->getComponent<kits::InventoryManager>();
    return itemManager.get();
}

void SaveSceneManager::SaveScene() {
    SavePlayer();
    SaveInventory();
}

// Without a player the health tag is left untouched, so an earlier saved value stays in the file.
void SaveSceneManager::SavePlayer() {
    if (kits::PlayerController* p = FindPlayer())
        saveFile(world()).saveFloat(Constants::PlayerCurrentHealth, p->GetCurrentHealth());
    else
        world().log().warning("SaveSceneManager: no player to save");
}

void SaveSceneManager::SaveInventory() {
    // Comes before the lookup, so a menu without a player logs no warning, and the records the
    // shop has added stay as they are.
    if (world().activeSceneName() == kMainMenu) return;
    kits::InventoryManager* manager = FindItemManager();
    if (manager == nullptr) {
        world().log().warning("SaveSceneManager: no inventory to save");
        return;
    }
    // Points at the manager's own list, not at a copy: the clear at the end empties the live
    // inventory. A second save straight after it finds no items and leaves the records just
    // written alone.
    itemsInInventory = &manager->items;
    auto& prefs = frost::prefs(world());
    // An item's place in the list becomes its slot number: three items go to slots 0, 1 and 2,
    // whatever slots they were loaded from.
    for (std::size_t n = 0; n < itemsInInventory->size(); ++n) {
        const int slot = static_cast<int>(n);
        prefs.setInt(Constants::ItemIdKey(slot), (*itemsInInventory)[n].id);
        prefs.setInt(Constants::ItemAmountKey(slot), (*itemsInInventory)[n].amount);
    }
    // Cleared, not destroyed: the items stay equipped until the scene goes.
    itemsInInventory->clear();
}

// A record as the game writes it: an id and an amount, both whole numbers,
// the amount not below 0 (an item of none can be picked up or bought, and is
// saved as it is). Anything else is reported and left in the store.
// The record of a slot that holds an item id, or what is wrong with it.
std::variant<kits::InventoryItem, std::string> SaveSceneManager::ReadRecord(int slot) const {
    // The caller must have checked that the slot's id key exists, since the id is dereferenced
    // below without a test. Both callers do so with hasKey; the amount may be missing and is
    // tested here.
    const auto& prefs = frost::prefs(world());
    const std::string idKey = Constants::ItemIdKey(slot), amountKey = Constants::ItemAmountKey(slot);
    const auto id = prefs.value(idKey), amount = prefs.value(amountKey);
    // Words a stored value for the fault message: a missing one as "nothing", a string in quotes,
    // so that the text "5" can be told from the number 5.
    const auto text = [](const std::optional<frost::PrefValue>& v) {
        if (!v) return std::string("nothing");
        if (const int* i = std::get_if<int>(&*v)) return std::to_string(*i);
        if (const float* f = std::get_if<float>(&*v)) return shown(*f);
        return "\"" + std::get<std::string>(*v) + "\"";
    };
    // The order of the tests matters: the amount is looked into only once it is known to exist,
    // and its range only once it is known to be an int. The first fault found is the one named.
    std::string fault;
    if (!std::holds_alternative<int>(*id))
        fault = "its item id is not a whole number";
    else if (!amount)
        fault = "it has an item id but no amount";
    else if (!std::holds_alternative<int>(*amount) || std::get<int>(*amount) < 0 || std::get<int>(*amount) > kMaxStoredAmount)
        fault = "its amount is not a whole number from 0 to " + std::to_string(kMaxStoredAmount);
    if (!fault.empty())
        return "inventory slot " + std::to_string(slot) + " (" + idKey + " " + text(id) + ", " + amountKey + " " +
               text(amount) + "): " + fault + "; the record is not loaded";
    return kits::InventoryItem{std::get<int>(*id), std::get<int>(*amount)};
}

std::optional<kits::InventoryItem> SaveSceneManager::StoredRecord(int slot) {
    auto record = ReadRecord(slot);
    if (auto* item = std::get_if<kits::InventoryItem>(&record)) return *item;
    // Spelled out only for a faulty record: every level's start reads them all.
    reportStoredValue(world(), std::get<std::string>(record));
    return std::nullopt;
}

// The total cannot overflow an int: 261 records of at most 8,000,000 make 2,088,000,000, below the
// limit of 2,147,483,647. The same item in several slots is added up.
int SaveSceneManager::StoredAmountOf(int id) const {
    const auto& prefs = frost::prefs(world());
    int total = 0;
    for (int n = 0; n < kSlots && prefs.hasKey(Constants::ItemIdKey(n)); ++n) {
        const auto record = ReadRecord(n);
        if (const auto* item = std::get_if<kits::InventoryItem>(&record); item && item->id == id) total += item->amount;
    }
    return total;
}

void SaveSceneManager::LoadInventory() {
    auto& prefs = frost::prefs(world());
    auto& log = world().log();
    // The first slot of the current run of empty ones, or -1 outside a run. With records in slots
    // 0, 1 and 5 it becomes 2, and slot 5 triggers one report naming slot 2. Empty slots after the
    // last record are not reported.
    int gapFrom = -1;
    for (int n = 0; n < kSlots; ++n) {
        if (!prefs.hasKey(Constants::ItemIdKey(n))) {
            if (gapFrom < 0) gapFrom = n;
            continue;
        }
        if (gapFrom >= 0) {
            reportStoredValue(world(), "inventory slot " + std::to_string(gapFrom) + " is empty; slot " +
                                           std::to_string(n) + " and the ones after it are loaded all the same");
            gapFrom = -1;
        }
        const std::optional<kits::InventoryItem> item = StoredRecord(n);
        if (!item) continue;
        kits::InventoryManager* manager = FindItemManager();
        // Goes on to the next slot instead of leaving the loop, so faulty records and gaps further
        // on are still reported. The warning is repeated for each sound record.
        if (manager == nullptr) {
            log.warning("Item Manager Not Found.");
            continue;
        }
        if (manager->definition(item->id) == nullptr)
            reportStoredValue(world(), "inventory slot " + std::to_string(n) + " holds item " + std::to_string(item->id) +
                                           ", which the item database does not hold; it is handed on as it is");
        manager->AddItem({item->id, item->amount, true}, false);
    }
    WarnAboutUnreadRecords();
}

// Records past the last slot stay in the store but are never loaded; say so
// rather than let the items vanish without a word.
void SaveSceneManager::WarnAboutUnreadRecords() {
    // The keys are sorted as text, so those with the prefix stand together, but ItemId1000 comes
    // before ItemId261. The loop therefore checks each of them instead of starting at a slot
    // number.
    const auto& values = prefs(world()).values();
    for (auto it = values.lower_bound(Constants::ItemId); it != values.end() && it->first.starts_with(Constants::ItemId);
         ++it) {
        const std::string digits = it->first.substr(Constants::ItemId.size());
        // Accepts only numbers as ItemIdKey writes them, without leading zeros. At most nine
        // digits keeps std::stoi within an int. Slot 0 is skipped too, which loses nothing, as it
        // is never past the end.
        if (digits.empty() || digits.size() > 9 || digits[0] == '0' ||
            !std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
            continue;
        if (std::stoi(digits) >= kSlots)
            reportStoredValue(world(), "inventory slot " + digits + " lies beyond slot " + std::to_string(kSlots - 1) +
                                           " and is not loaded");
    }
}

// A health as the game saves it: a number above 0, up to kMaxStoredHealth
// (a level is completed alive). Any other value is reported, and the player
// keeps the health they start with: restored, a health of 0 or below would
// kill the player on arrival, and the level would be retried for ever.
void SaveSceneManager::LoadPlayer() {
    auto& save = saveFile(world());
    if (!save.exists(Constants::PlayerCurrentHealth)) return;
    const float health = save.loadFloat(Constants::PlayerCurrentHealth);
    // Written as a negated range so that NaN, for which every comparison is false, is refused as
    // well.
    if (!(health > 0 && health <= kMaxStoredHealth)) {
        reportStoredValue(world(), "save file tag " + Constants::PlayerCurrentHealth + " holds " + shown(health) +
                                       ", not a health above 0 and up to " + shown(kMaxStoredHealth) +
                                       "; the player keeps the health they start with");
        return;
    }
    if (kits::PlayerController* p = FindPlayer()) p->SetHealth(health);
}

void SaveSceneManager::DeleteItemsFromInventory() {
    kits::InventoryManager* manager = FindItemManager();
    if (manager == nullptr) return;
    // The pointer follows the manager's own list, so each removal shows in the loop's test. The
    // loop ends only when DestroyItem has taken out every entry.
    itemsInInventory = &manager->items;
    // Each through the manager with its whole amount, so it also leaves its weapon slot.
    while (!itemsInInventory->empty()) manager->DestroyItem(0, itemsInInventory->front().amount);
    itemsInInventory->clear();
}

// The list is emptied first, or the loaded items would join those already held. The 100 comes
// after LoadPlayer, on top of whatever health then holds: a stored 80 leads to SetHealth(180), and
// with no usable stored value the starting health is raised instead.
void SaveSceneManager::LoadScene() {
    DeleteItemsFromInventory();
    LoadPlayer();
    LoadInventory();
    if (kits::PlayerController* p = FindPlayer()) p->SetHealth(p->GetCurrentHealth() + 100);
}

// A retry reads the same stores as the first arrival, and LoadScene itself writes to neither of
// them.
void SaveSceneManager::LoadSceneAfterDeath() { LoadScene(); }

void SaveSceneManager::ResetInventoryAndPlayer() { ResetStoredInventoryAndPlayer(world()); }

// Built at the first call, not at program start, so the Constants strings are ready by then. Being
// static, it can be returned by reference and serve as a default argument.
const std::vector<std::string>& SaveSceneManager::PlayerPlaceTags() {
    static const std::vector<std::string> tags{Constants::PlayerCurrentPosition, Constants::PlayerCurrentRotation};
    return tags;
}

void SaveSceneManager::ResetStoredInventoryAndPlayer(frost::World& world, const std::vector<std::string>& tagsAfterHealth) {
    auto& prefs = frost::prefs(world);
    // Has no upper bound at kSlots: an unbroken run of records is deleted to its end, even past
    // slot 260. With slots 0, 1 and 3 filled, slot 3 stays.
    for (int n = 0; prefs.hasKey(Constants::ItemIdKey(n)); ++n) {
        prefs.deleteKey(Constants::ItemIdKey(n));
        prefs.deleteKey(Constants::ItemAmountKey(n));
    }
    auto& save = saveFile(world);
    if (!save.exists(Constants::PlayerCurrentHealth)) return;
    save.deleteTag(Constants::PlayerCurrentHealth);
    for (const std::string& tag : tagsAfterHealth) save.deleteTag(tag);
}

// The id key alone marks a slot as taken, so a faulty record keeps its slot and is not
// overwritten. With slots 0, 1 and 3 filled the answer is 2.
std::optional<int> SaveSceneManager::FirstFreeSlot() const {
    const auto& prefs = frost::prefs(world());
    for (int n = 0; n < kSlots; ++n)
        if (!prefs.hasKey(Constants::ItemIdKey(n))) return n;
    return std::nullopt;
}

bool SaveSceneManager::AddItemsToDataBase(int idToSet, int amountToSet) {
    // An amount of 0 or less is refused without a log entry; a full store is logged as an error.
    // The caller sees false for both.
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

// Changes the live list only; the item reaches the store at the next SaveInventory. Without a
// manager the call does nothing.
void SaveSceneManager::AddItemToInventory(int id, int amount, bool autoEquip) {
    if (kits::InventoryManager* manager = FindItemManager()) manager->AddItem({id, amount, autoEquip}, false);
}
