/*
 * Trigger events set and clear the armed flag, and Update reads it together with the key to
 * restart the effect.
 */
#include "world/effect_play_volume.h"

#include "platform/core/world.h"
#include "platform/data/type_builder.h"
#include "platform/input/input.h"
#include "platform/scene/particle_system.h"

const frost::TypeInfo& effectPlayVolume::typeInfo() {
    static const frost::TypeInfo type = frost::TypeBuilder<effectPlayVolume>("effectPlayVolume")
                                            .field("effectToPlay", &effectPlayVolume::effectToPlay)
                                            .field("armed", &effectPlayVolume::armed)
                                            .build();
    return type;
}

void effectPlayVolume::OnTriggerEnter(frost::Collider&) { armed = true; }

// This is a flag, not a count: with two colliders inside, the first to leave disarms the volume
// until something enters again.
void effectPlayVolume::OnTriggerExit(frost::Collider&) { armed = false; }

void effectPlayVolume::Update() {
    // The test for a missing effect comes after this one, so its warning appears once per key
    // press, not every frame.
    if (!armed || !frost::Input::of(world()).downThisFrame(kKey)) return;
    if (!effectToPlay) {
        world().log().warning("effectPlayVolume on " + gameObject().path() + " has no effectToPlay; nothing plays");
        return;
    }
    if (effectToPlay->isPlaying) effectToPlay->Clear();
    effectToPlay->Play();
}
