// A shop's button as the page shows it: its price, and how much of the
// goods the player has, read from the digit string the button hands its
// purchase handler, as the handler reads it.

#include "economy/buy_items_weapons_amo.h"
#include "flow/player_references.h"
#include "kits/inventory_manager.h"
#include "kits/player_controller.h"
#include "platform/core/type_info.h"
#include "platform/ui/button.h"
#include "progress/save_scene_manager.h"
#include "serve/serve_view.h"

namespace frost::app::serve {
namespace {

GameObject* playerOf(const World& world) {
    const auto* references = world.findObjectOfType<PlayerReferences>();
    return references ? references->player.get() : nullptr;
}

// What the player has of the goods a handler sells; none for goods that are
// dropped at the player's feet (food and drink) or without a player (or, in
// the main menu, without the store's keeper).
std::optional<int> ownedOf(const World& world, std::string_view handler, int first) {
    // The main menu's shop sells into the stored records the next level loads.
    if (handler == "BuyWeaponAmoHealthMainMenu") {
        const auto* store = world.findObjectOfType<SaveSceneManager>();
        return store ? std::optional<int>(store->StoredAmountOf(first)) : std::nullopt;
    }
    GameObject* player = playerOf(world);
    if (player == nullptr) return std::nullopt;
    if (handler == "BuyGernade") {
        const auto* controller = player->getComponent<kits::PlayerController>();
        return controller ? std::optional<int>(controller->throwableCount) : std::nullopt;
    }
    if (handler != "BuyWeaponAmoHealth" && handler != "BuyAmo") return std::nullopt;
    const auto* inventory = player->getComponent<kits::InventoryManager>();
    return inventory ? std::optional<int>(inventory->amountOf(first)) : std::nullopt;
}

}  // namespace

Json purchaseView(const World& world, const Button& button) {
    for (const Binding& b : button.onClick.bindings()) {
        const auto* argument = std::get_if<std::string>(&b.argument);
        if (b.type == nullptr || b.operation == nullptr || argument == nullptr ||
            b.type->name() != "BuyItemsWeaponsAmo")
            continue;
        const auto order = BuyItemsWeaponsAmo::OrderOf(b.operation->name, *argument);
        if (!order) continue;
        Json out{{"price", order->price}};
        if (const auto owned = ownedOf(world, b.operation->name, order->first)) out["owned"] = *owned;
        return out;
    }
    return nullptr;
}

}  // namespace frost::app::serve
