/*
 * Turns a player's entry into and exit from a trigger volume into animation hints on the HUD. Both
 * handlers ignore other colliders and go through one helper, which finds the scene's
 * PlayerReferences and enables or disables the Animator of the chosen HUD object. The delayed
 * second hint runs as a sequence of this component, so it depends on the volume still being there
 * when the wait ends.
 */
#include "dialogue/trainer.h"

#include "flow/player_references.h"
#include "platform/core/world.h"
#include "platform/data/type_builder.h"
#include "platform/physics/collider.h"
#include "platform/ui/animator.h"

namespace {

constexpr float kItemPanelHintDelay = 2;

using HudObject = frost::Ref<frost::GameObject> PlayerReferences::*;

bool isPlayer(const frost::Collider& other) { return other.gameObject().tag() == "Player"; }

// Starts or stops the hint animation of a HUD object of the scene's
// registry, searched anew each time.
void hint(frost::World& world, HudObject object, bool on) {
    const auto* registry = world.findObjectOfType<PlayerReferences>();
    if (registry == nullptr) {
        world.log().warning("Trainer: no PlayerReferences in the scene; the hint is skipped");
        return;
    }
    // The member pointer selects which reference of the registry is read, so one helper serves
    // both the pause button and the item panel.
    frost::GameObject* target = (registry->*object).get();
    // Switches the Animator and not the object, which therefore stays as visible as it was. An
    // unset object or one without an Animator is passed over silently.
    if (auto* animator = target ? target->getComponent<frost::Animator>() : nullptr) animator->setEnabled(on);
}

}  // namespace

const frost::TypeInfo& Trainer::typeInfo() {
    static const frost::TypeInfo type = frost::TypeBuilder<Trainer>("Trainer")
                                            .field("CanvasUnder", &Trainer::CanvasUnder)
                                            .operation("Tutorial", &Trainer::Tutorial)
                                            .build();
    return type;
}

void Trainer::OnTriggerEnter(frost::Collider& other) {
    if (!isPlayer(other)) return;
    hint(world(), &PlayerReferences::pauseButton, true);
    // The wait belongs to the sequence, so the overlay below does not wait for it.
    startSequence(Tutorial(kItemPanelHintDelay));
    frost::setActive(CanvasUnder.get(), true);
}

frost::Sequence Trainer::Tutorial(float waitTime) {
    co_await frost::WaitForSeconds(waitTime);
    hint(world(), &PlayerReferences::ItemPanel, true);
}

void Trainer::OnTriggerExit(frost::Collider& other) {
    if (!isPlayer(other)) return;
    hint(world(), &PlayerReferences::pauseButton, false);
    // Stopped even when the delayed hint has not started yet.
    hint(world(), &PlayerReferences::ItemPanel, false);
    world().destroy(gameObject());
}
