#pragma once
// Stand-in for the shooter kit's inventory-item collection, the panel of
// items in the HUD. For this game it plays the press animations of the HUD's
// buttons when its items are used: each of its five operations finds the
// scene's HUD the first time it is needed (through the kit's hook, as the kit
// knows no game code) and calls the HUD's operation of the same name.

#include <string_view>

#include "platform/core/component.h"

namespace kits {

class InventoryItemCollection : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    void AnimateInventoryButton() { ForwardToHud("AnimateInventoryButton"); }
    void AnimateAttackRButton() { ForwardToHud("AnimateAttackRButton"); }
    void AnimateAttackLButton() { ForwardToHud("AnimateAttackLButton"); }
    void AnimateBuyButton() { ForwardToHud("AnimateBuyButton"); }
    void AnimateDefenceButton() { ForwardToHud("AnimateDefenceButton"); }

private:
    void ForwardToHud(std::string_view operation);

    frost::Ref<frost::Component> gamePlayHud;
};

}  // namespace kits
