/*
 * Looks up item definitions and keeps the player's two lists: the items held, with their amounts,
 * and the ids of the equipped weapons. AddItem merges by id, so an item has one entry and amountOf
 * can stop at the first match. DestroyItem removes a used-up entry and its equipped id together,
 * so no weapon stays equipped after its entry is gone.
 */
#include <algorithm>

#include "kits/inventory_manager.h"
#include "kits/item_database.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace kits {

// The pointer leads into the items vector, so it must not be kept across a change to that list.
const ItemDefinition* ItemDatabase::find(int id) const {
    const auto it = std::find_if(items.begin(), items.end(), [id](const ItemDefinition& d) { return d.id == id; });
    return it == items.end() ? nullptr : &*it;
}

// Reads the component on the prototype itself. Callers must handle null, which they get when no
// prototype is set.
const ItemDatabase* InventoryManager::database() const {
    const frost::GameObject* prototype = itemDatabase.prototype.get();
    return prototype ? prototype->getComponent<ItemDatabase>() : nullptr;
}

const ItemDefinition* InventoryManager::definition(int id) const {
    const ItemDatabase* items = database();
    return items ? items->find(id) : nullptr;
}

// Room for one entry per item the database holds and for every weapon slot,
// made with the object: a level's start that restores the stored items, and
// the pick-ups after it, add to the lists without allocating.
void InventoryManager::OnCreate() {
    if (const ItemDatabase* known = database()) items.reserve(known->items.size());
    equipped.reserve(static_cast<std::size_t>(weaponSlots));
}

int InventoryManager::amountOf(int id) const {
    const auto it = std::find_if(items.begin(), items.end(), [id](const InventoryItem& i) { return i.id == id; });
    return it == items.end() ? 0 : it->amount;
}

// An item missing from the database is still stored and counted, but it cannot be equipped because
// its kind is unknown.
void InventoryManager::AddItem(const ItemReference& item, bool /*immediate*/) {
    const ItemDefinition* d = definition(item.id);
    if (d == nullptr)
        world().log().warning("inventory: item " + std::to_string(item.id) + " is not in the item database; kept as it is");
    auto it = std::find_if(items.begin(), items.end(), [&](const InventoryItem& i) { return i.id == item.id; });
    if (it == items.end())
        items.push_back({item.id, item.amount});
    else
        it->amount += item.amount;
    const bool weapon = d && d->kind == ItemKind::Weapon;
    // This runs for merged items too, so a weapon held but not equipped can take a slot on a later
    // pick-up. With weaponSlots at 2 and both taken, a third weapon is only stored.
    if (weapon && item.autoEquip && std::find(equipped.begin(), equipped.end(), item.id) == equipped.end() &&
        static_cast<int>(equipped.size()) < weaponSlots)
        equipped.push_back(item.id);
}

// Takes a position in items, not an id, and removing an entry moves the later ones down by one.
// From an amount of 5, destroying 3 leaves 2; destroying 2 or more after that removes the entry.
void InventoryManager::DestroyItem(std::size_t index, int amount) {
    if (index >= items.size()) return;
    items[index].amount -= amount;
    if (items[index].amount > 0) return;
    // Copied before the erase, which destroys the entry it is read from.
    const int id = items[index].id;
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(index));
    std::erase(equipped, id);
}

}  // namespace kits
