/*
 * Enabling the component starts an endless sequence that waits first and plays second, so nothing
 * is heard at the moment of enabling.
 */
#include "world/horse_sound.h"

#include "platform/core/world.h"
#include "platform/data/type_builder.h"
#include "platform/scene/audio_source.h"

const frost::TypeInfo& HorseSound::typeInfo() {
    static const frost::TypeInfo type =
        frost::TypeBuilder<HorseSound>("HorseSound").field("audioSource", &HorseSound::audioSource).build();
    return type;
}

void HorseSound::OnEnable() { startSequence(Repeat()); }

frost::Sequence HorseSound::Repeat() {
    for (;;) {
        co_await frost::WaitForSeconds(kRepeatSeconds);
        // Tested on each round: a missing source warns every time, and one set later is heard at
        // the next round.
        if (audioSource)
            audioSource->Play();
        else
            world().log().warning("HorseSound on " + gameObject().path() + " has no audioSource; nothing is heard");
    }
}
