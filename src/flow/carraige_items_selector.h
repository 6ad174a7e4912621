#pragma once
// The cargo variants of the horse-drawn carriage, in the order of
// ItemsToEnable; a level shows one of them.

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/data/enum_names.h"
#include "platform/core/game_object.h"

enum class ItemsToEnable : int { Barrels = 0, Pendants = 1, BoxesAntiques = 2 };

template <>
struct frost::EnumNames<ItemsToEnable> {
    static constexpr std::array<std::pair<std::string_view, ItemsToEnable>, 3> values{{
        {"Barrels", ItemsToEnable::Barrels},
        {"Pendants", ItemsToEnable::Pendants},
        {"BoxesAntiques", ItemsToEnable::BoxesAntiques},
    }};
};

class CarraigeItemsSelector : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    std::vector<frost::Ref<frost::GameObject>> items;
};
