#pragma once
// Stand-in for the shooter kit's inventory manager on the player: the live
// list of items (one entry per item id, amounts stacked), and the weapon
// slots that equipped weapons occupy.

#include <tuple>
#include <vector>

#include "kits/item_database.h"
#include "platform/data/codecs.h"
#include "platform/core/component.h"
#include "platform/core/template.h"

namespace kits {

struct InventoryItem {
    int id = 0;
    int amount = 0;
    static constexpr auto fields() {
        return std::tuple{frost::StructField{"id", &InventoryItem::id}, frost::StructField{"amount", &InventoryItem::amount, frost::Range{0, 8000000}}};
    }
};

// What the kit adds: an item id, an amount and whether a weapon is made
// ready in the player's hands at once.
struct ItemReference {
    int id = 0;
    int amount = 0;
    bool autoEquip = false;
};

class InventoryManager : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    frost::Template itemDatabase;
    std::vector<InventoryItem> items;  // the live list
    int weaponSlots = 2;
    std::vector<int> equipped;  // item ids of the equipped weapons

    void OnCreate() override;
    // `immediate` skips the kit's pick-up animation; headless both are the same.
    void AddItem(const ItemReference& item, bool immediate);
    // Takes `amount` from the item at `index`; at 0 it leaves the list and
    // any weapon slot it occupies.
    void DestroyItem(std::size_t index, int amount);
    const ItemDefinition* definition(int id) const;
    int amountOf(int id) const;

private:
    const ItemDatabase* database() const;
};

}  // namespace kits
