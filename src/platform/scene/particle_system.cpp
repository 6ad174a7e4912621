/*
 * Tracks the playing state of a particle system by a clock of game time. Play starts the clock and
 * counts a start, Update advances it and ends a play that does not loop, and Stop ends it early.
 * OnEnable goes through Play, so an automatic start is counted like any other.
 */
#include "platform/scene/particle_system.h"

#include "platform/core/world.h"
#include "platform/data/type_builder.h"

namespace frost {

const TypeInfo& ParticleSystem::typeInfo() {
    static const TypeInfo type = TypeBuilder<ParticleSystem>("ParticleSystem")
                                     .field("duration", &ParticleSystem::duration, Range{0.001, 3600})
                                     .field("loop", &ParticleSystem::loop)
                                     .field("playOnAwake", &ParticleSystem::playOnAwake)
                                     .field("isPlaying", &ParticleSystem::isPlaying)
                                     .field("playCount", &ParticleSystem::playCount, Range{0, 1e9})
                                     .field("clearCount", &ParticleSystem::clearCount, Range{0, 1e9})
                                     .operation("Play", &ParticleSystem::Play)
                                     .operation("Stop", &ParticleSystem::Stop)
                                     .operation("Clear", &ParticleSystem::Clear)
                                     .build();
    return type;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    if (isPlaying) return;
    isPlaying = true;
    // A play after Stop gets the full duration again.
    elapsed_ = 0;
    ++playCount;
}

void ParticleSystem::Update() {
    // The clock stands still while looping, so turning loop off lets the rest of the duration run
    // from there.
    if (!isPlaying || loop) return;
    elapsed_ += world().time().deltaTime();
    if (elapsed_ >= duration) isPlaying = false;
}

}  // namespace frost
