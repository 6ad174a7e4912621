/*
 * Keeps the playback record of an audio source: whether it is playing, how many plays were asked
 * for and which clip came last. Enabling the component starts a play when playOnAwake is set, by
 * the same path as a scripted Play. Nothing here ends a play when a clip runs out; isPlaying stays
 * true until Stop.
 */
#include "platform/scene/audio_source.h"

#include "platform/data/type_builder.h"

namespace frost {

const TypeInfo& AudioSource::typeInfo() {
    static const TypeInfo type = TypeBuilder<AudioSource>("AudioSource")
                                     .field("clip", &AudioSource::clip)
                                     .field("playOnAwake", &AudioSource::playOnAwake)
                                     .field("loop", &AudioSource::loop)
                                     .field("volume", &AudioSource::volume, Range{0, 1})
                                     .field("playCount", &AudioSource::playCount, Range{0, 1e9})
                                     .field("lastPlayed", &AudioSource::lastPlayed)
                                     .operation("Play", &AudioSource::Play)
                                     .operation("PlayOneShot", &AudioSource::PlayOneShot)
                                     .operation("Stop", &AudioSource::Stop)
                                     .build();
    return type;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

// Asking again while it is playing counts as another play.
void AudioSource::Play() {
    isPlaying = true;
    ++playCount;
    lastPlayed = clip;
}

// A one-shot leaves isPlaying and clip as they were.
void AudioSource::PlayOneShot(const std::string& oneShotClip) {
    ++playCount;
    lastPlayed = oneShotClip;
}

}  // namespace frost
