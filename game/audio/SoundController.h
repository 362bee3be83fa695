#pragma once
// On the player's object: hands the player's audio source, the level's music and
// the jump-scare clip to the level controller and the in-game interface. The
// scream plays on a source of its own, so the music under it can be ducked and a
// revive that restarts the music does not cut it.
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace vl {

class SoundController : public Component {
public:
    std::shared_ptr<AudioClip> musicClip;     // the level's music, played looped
    std::shared_ptr<AudioClip> screamerClip;  // the jump-scare sound, played once
    Ref<AudioSource> screamSource;            // where the scream plays; unset: the object's second AudioSource

    // The audio source of this object (the first), taken at start; null before.
    AudioSource* audioSource() const { return audioSource_.get(); }
    // The scream's source; the music's own when the object has no other.
    AudioSource* ScreamSource() const { return screamSource ? screamSource.get() : audioSource(); }

    void OnStart() override;

private:
    Ref<AudioSource> audioSource_;
};

}  // namespace vl
