/*
 * Keeps a grenade count label in step with the player and releases two on-screen buttons. Every
 * operation first goes through Registry to reach the scene's PlayerReferences, and the label
 * operations go on through Label to the text component. A link missing on the way ends the
 * operation with a warning that names it, and the label and buttons stay as they were. The count
 * is copied from the player by SetGernadeCount, while DeCreaseGernadeCount works on the label's
 * text alone.
 */
#include "condition/gernade_text_decrease.h"

#include <string>

#include "condition/counter_text.h"
#include "flow/player_references.h"
#include "kits/player_controller.h"
#include "platform/core/world.h"
#include "platform/data/type_builder.h"
#include "platform/input/on_screen_button.h"
#include "platform/ui/text_label.h"

using frost::GameObject;

// Start passes the name SetGernadeCount to invoke as a string, so a rename has to change both
// places.
const frost::TypeInfo& GernadeTextDecrease::typeInfo() {
    static const frost::TypeInfo type =
        frost::TypeBuilder<GernadeTextDecrease>("GernadeTextDecrease")
            .operation("SetGernadeCount", &GernadeTextDecrease::SetGernadeCount)
            .operation("DeCreaseGernadeCount", &GernadeTextDecrease::DeCreaseGernadeCount)
            .operation("ShootButtonSetUpState", &GernadeTextDecrease::ShootButtonSetUpState)
            .operation("GernadeButtonSetUpState", &GernadeTextDecrease::GernadeButtonSetUpState)
            .build();
    return type;
}

void GernadeTextDecrease::Start() {
    playerReferences = world().findObjectOfType<PlayerReferences>();
    SetGernadeCount();
    // This call copies the player's count over the text again, replacing whatever was counted down
    // on the label in between.
    invoke("SetGernadeCount", 1);
}

// The registry, looked up again when the stored one is gone.
PlayerReferences* GernadeTextDecrease::Registry(const char* operation) {
    if (!playerReferences) playerReferences = world().findObjectOfType<PlayerReferences>();
    if (!playerReferences)
        world().log().warning(std::string("GernadeTextDecrease.") + operation + ": the scene has no PlayerReferences");
    return playerReferences.get();
}

// Null means that a warning has already been logged, here or in Registry, so callers just return.
// The operation name is passed along so that the warning tells which call failed.
frost::TextLabel* GernadeTextDecrease::Label(const char* operation) {
    PlayerReferences* registry = Registry(operation);
    if (registry == nullptr) return nullptr;
    GameObject* counter = registry->gernadeCount.get();
    auto* label = counter ? counter->getComponent<frost::TextLabel>() : nullptr;
    if (label == nullptr)
        world().log().warning(std::string("GernadeTextDecrease.") + operation +
                              ": PlayerReferences.gernadeCount has no text label; the grenade counter is unchanged");
    return label;
}

void GernadeTextDecrease::SetGernadeCount() {
    frost::TextLabel* label = Label("SetGernadeCount");
    if (label == nullptr) return;
    // playerReferences can be used without a test here: Label returned a label, so Registry found
    // the registry just before.
    GameObject* player = playerReferences->player.get();
    const auto* thrower = player ? player->getComponent<kits::PlayerController>() : nullptr;
    if (thrower == nullptr) {
        world().log().warning(
            "GernadeTextDecrease.SetGernadeCount: PlayerReferences.player has no player controller; the grenade "
            "counter is unchanged");
        return;
    }
    label->text = std::to_string(thrower->throwableCount);
}

void GernadeTextDecrease::DeCreaseGernadeCount() {
    // The new text comes from the old text, not from throwableCount: "3" becomes "2". A label that
    // holds no whole number is left alone with a warning.
    if (frost::TextLabel* label = Label("DeCreaseGernadeCount"))
        addToCounterText(label->text, -1, world().log(), "GernadeTextDecrease.DeCreaseGernadeCount");
}

// The pointer to member picks which button reference of the registry to use, so both public
// operations share one lookup and one set of checks. The field name serves the warning only and
// has to be kept matching the pointer by hand.
void GernadeTextDecrease::Release(frost::Ref<GameObject> PlayerReferences::*button, const char* field,
                                  const char* operation) {
    PlayerReferences* registry = Registry(operation);
    if (registry == nullptr) return;
    GameObject* object = (registry->*button).get();
    auto* handler = object ? object->getComponent<frost::OnScreenButton>() : nullptr;
    if (handler == nullptr) {
        world().log().warning(std::string("GernadeTextDecrease.") + operation + ": PlayerReferences." + field +
                              " has no on-screen button handler; nothing is released");
        return;
    }
    handler->SetUpState();
}

void GernadeTextDecrease::ShootButtonSetUpState() {
    Release(&PlayerReferences::shootButton, "shootButton", "ShootButtonSetUpState");
}

void GernadeTextDecrease::GernadeButtonSetUpState() {
    Release(&PlayerReferences::gernadeButton, "gernadeButton", "GernadeButtonSetUpState");
}
