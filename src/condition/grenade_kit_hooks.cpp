/*
 * Connects the shooter kit to the scene by filling three entries of its shared hook table. Each
 * hook looks its objects up anew at every call and keeps no pointer, so it works on what the world
 * holds at that moment. installConditionHooks has to run before the kit can reach them through the
 * table.
 */
#include "condition/grenade_kit_hooks.h"

#include <string>

#include "condition/counter_text.h"
#include "condition/hit_sound_selection.h"
#include "flow/player_references.h"
#include "kits/game_hooks.h"
#include "kits/player_controller.h"
#include "platform/core/world.h"
#include "platform/scene/audio_source.h"
#include "platform/ui/text_label.h"

namespace {

// Gives null without a warning when the registry, the player or the component is missing, so the
// caller has to test the result.
kits::PlayerController* PlayersThrowComponent(frost::World& world) {
    const auto* registry = world.findObjectOfType<PlayerReferences>();
    frost::GameObject* player = registry ? registry->player.get() : nullptr;
    return player ? player->getComponent<kits::PlayerController>() : nullptr;
}

void CountGrenadeLabelUp(frost::World& world, int amount) {
    const char* who = "ThrowablePickup.IncreaseGernadeCount";
    const auto* registry = world.findObjectOfType<PlayerReferences>();
    frost::GameObject* counter = registry ? registry->gernadeCount.get() : nullptr;
    auto* label = counter ? counter->getComponent<frost::TextLabel>() : nullptr;
    if (label == nullptr) {
        world.log().warning(std::string(who) +
                            ": the scene has no grenade counter label (PlayerReferences.gernadeCount)");
        return;
    }
    addToCounterText(label->text, amount, world.log(), who);
}

// The scene's hit sounds play on the audio source beside them.
void SoundTheHit(frost::GameObject& struck) {
    // The source is looked up before a clip is chosen, so without one no random number is drawn
    // and nothing is logged. SelectSound may still return none for an empty list.
    auto* sounds = struck.world().findObjectOfType<HitSoundSelection>();
    auto* source = sounds ? sounds->getComponent<frost::AudioSource>() : nullptr;
    if (source == nullptr) return;
    if (const auto clip = sounds->SelectSound()) source->PlayOneShot(*clip);
}

}  // namespace

void installConditionHooks() {
    kits::GameHooks& hooks = kits::gameHooks();
    // Plain assignments: a second call sets the same functions again, and any earlier hook in
    // these entries is replaced.
    hooks.findThrowManager = PlayersThrowComponent;
    hooks.throwablesCollected = CountGrenadeLabelUp;
    hooks.hitLanded = SoundTheHit;
}
