#pragma once
// The shooter kit's item database: what each item id is. It lives in a
// template of its own (content/templates/items/item_database.json) that
// inventories name, so every scene shares one list.

#include <array>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/data/codecs.h"
#include "platform/core/component.h"
#include "platform/data/enum_names.h"

namespace kits {

enum class ItemKind { Weapon, Ammunition, Health, Food, Drink, Grenade, Valuable };

struct ItemDefinition {
    int id = 0;
    std::string name;
    ItemKind kind = ItemKind::Valuable;
    int ammunition = 0;  // a firearm's rounds: their item id
    float damage = 0;    // a weapon's damage per hit
    static constexpr auto fields() {
        return std::tuple{frost::StructField{"id", &ItemDefinition::id}, frost::StructField{"name", &ItemDefinition::name},
                          frost::StructField{"kind", &ItemDefinition::kind},
                          frost::StructField{"ammunition", &ItemDefinition::ammunition},
                          frost::StructField{"damage", &ItemDefinition::damage, frost::Range{0, 1e6}}};
    }
};

class ItemDatabase : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    std::vector<ItemDefinition> items;

    // Null when the id is not in the database.
    const ItemDefinition* find(int id) const;
};

}  // namespace kits

template <>
struct frost::EnumNames<kits::ItemKind> {
    static constexpr std::array<std::pair<std::string_view, kits::ItemKind>, 7> values{{
        {"Weapon", kits::ItemKind::Weapon},
        {"Ammunition", kits::ItemKind::Ammunition},
        {"Health", kits::ItemKind::Health},
        {"Food", kits::ItemKind::Food},
        {"Drink", kits::ItemKind::Drink},
        {"Grenade", kits::ItemKind::Grenade},
        {"Valuable", kits::ItemKind::Valuable},
    }};
};
