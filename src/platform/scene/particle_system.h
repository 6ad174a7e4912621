#pragma once
// A particle system. Headless no particle is drawn: it keeps whether it is
// playing and counts its starts and clears, so that scripts and tests can
// tell. A system that does not loop stops playing once its duration of game
// time has passed; one already playing goes on when asked to play again, as
// the engine's does.

#include "platform/core/component.h"

namespace frost {

class ParticleSystem : public Component {
public:
    static const TypeInfo& typeInfo();

    float duration = 1;  // seconds of game time one play lasts
    bool loop = false;
    bool playOnAwake = false;
    bool isPlaying = false;
    int playCount = 0;   // times it started playing
    int clearCount = 0;  // times its live particles were removed

    void OnEnable() override;
    void Update() override;

    void Play();
    void Stop() { isPlaying = false; }
    void Clear() { ++clearCount; }

private:
    float elapsed_ = 0;
};

}  // namespace frost
