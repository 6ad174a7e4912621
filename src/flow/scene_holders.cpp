// Declarations of the scene's plain holders, which carry data and no behaviour.

#include "flow/carraige_items_selector.h"
#include "flow/player_positions_free_mode.h"
#include "platform/data/type_builder.h"

using frost::TypeBuilder;
using frost::TypeInfo;

// Built on the first call and shared by later ones. The string "items" is the name that data uses
// for the list, whatever the member is called.
const TypeInfo& CarraigeItemsSelector::typeInfo() {
    static const TypeInfo type =
        TypeBuilder<CarraigeItemsSelector>("CarraigeItemsSelector").field("items", &CarraigeItemsSelector::items).build();
    return type;
}

// Publishing "positions" is the whole job here: the list is filled and read through that name.
const TypeInfo& PlayerPositionsFreeMode::typeInfo() {
    static const TypeInfo type = TypeBuilder<PlayerPositionsFreeMode>("PlayerPositionsFreeMode")
                                     .field("positions", &PlayerPositionsFreeMode::positions)
                                     .build();
    return type;
}
