#pragma once
// A volume that replays a particle effect when the Space key goes down while
// something is inside it: a playing effect is cleared first, so that it
// starts afresh. Any collider entering arms it and any leaving disarms it.

#include "platform/core/component.h"
#include "platform/core/instance.h"

namespace frost {
class ParticleSystem;
}

class effectPlayVolume : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    frost::Ref<frost::ParticleSystem> effectToPlay;
    bool armed = false;

    void OnTriggerEnter(frost::Collider& other) override;
    void OnTriggerExit(frost::Collider& other) override;
    void Update() override;

    static constexpr const char* kKey = "Space";
};
