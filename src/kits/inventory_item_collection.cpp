/*
 * Passes button animation requests on to the gameplay HUD by operation name, so the kit needs no
 * knowledge of the HUD's class. ForwardToHud finds the HUD through the game's findHud hook, looks
 * the operation up in the HUD's type and calls it without a value. If either step fails, it logs a
 * warning and nothing is animated.
 */
#include "kits/inventory_item_collection.h"

#include <string>

#include "kits/game_hooks.h"
#include "platform/core/world.h"
#include "platform/data/type_builder.h"

namespace kits {

const frost::TypeInfo& InventoryItemCollection::typeInfo() {
    static const frost::TypeInfo type =
        frost::TypeBuilder<InventoryItemCollection>("InventoryItemCollection")
            .operation("AnimateInventoryButton", &InventoryItemCollection::AnimateInventoryButton)
            .operation("AnimateAttackRButton", &InventoryItemCollection::AnimateAttackRButton)
            .operation("AnimateAttackLButton", &InventoryItemCollection::AnimateAttackLButton)
            .operation("AnimateBuyButton", &InventoryItemCollection::AnimateBuyButton)
            .operation("AnimateDefenceButton", &InventoryItemCollection::AnimateDefenceButton)
            .build();
    return type;
}

void InventoryItemCollection::ForwardToHud(std::string_view operation) {
    // The HUD is looked up once and then kept; while none is found, each call tries again. The
    // hook is tested first because calling an empty std::function throws.
    if (!gamePlayHud && gameHooks().findHud) gamePlayHud = gameHooks().findHud(world());
    const std::string name(operation);
    // The lookup gets the same empty argument as the call below, so the operation found is one
    // that fits it.
    const frost::OperationInfo* op = gamePlayHud ? gamePlayHud->type().operation(name, frost::Argument{}) : nullptr;
    if (op == nullptr) {
        world().log().warning("InventoryItemCollection." + name + ": " +
                              (gamePlayHud ? gamePlayHud->type().name() + " has no such operation"
                                           : std::string("the scene has no HUD")) +
                              "; no button is animated");
        return;
    }
    op->call(*gamePlayHud, frost::Argument{});
}

}  // namespace kits
