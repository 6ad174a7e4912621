#pragma once
// A horse's sound, repeated every 10 seconds of game time for as long as its
// object is switched on: switching it off stops the repeat, switching it on
// again starts a new one, and a paused game holds it.

#include "platform/core/component.h"
#include "platform/core/sequence.h"

namespace frost {
class AudioSource;
}

class HorseSound : public frost::Component {
public:
    static const frost::TypeInfo& typeInfo();

    frost::Ref<frost::AudioSource> audioSource;

    void OnEnable() override;

    static constexpr float kRepeatSeconds = 10;

private:
    frost::Sequence Repeat();
};
