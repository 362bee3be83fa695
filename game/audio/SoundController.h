#pragma once
// On the player's object: hands the player's audio source, the level's music and
// the jump-scare clip to the level controller and the in-game interface.
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace vl {

class SoundController : public Component {
public:
    std::shared_ptr<AudioClip> musicClip;     // the level's music, played looped
    std::shared_ptr<AudioClip> screamerClip;  // the jump-scare sound, played once

    // The audio source of this object, taken at start; null before.
    AudioSource* audioSource() const { return audioSource_.get(); }

    void OnStart() override;

private:
    Ref<AudioSource> audioSource_;
};

}  // namespace vl
