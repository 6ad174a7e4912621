#pragma once
// An audio source. Headless there is nothing to hear: it records what it
// was asked to play, so that scripts and tests can tell.

#include <string>

#include "platform/core/component.h"

namespace frost {

class AudioSource : public Component {
public:
    static const TypeInfo& typeInfo();

    std::string clip;
    bool playOnAwake = false;
    bool loop = false;
    float volume = 1;

    void OnEnable() override;
    void Play();
    void PlayOneShot(const std::string& oneShotClip);
    void Stop() { isPlaying = false; }

    bool isPlaying = false;
    int playCount = 0;
    std::string lastPlayed;
};

}  // namespace frost
