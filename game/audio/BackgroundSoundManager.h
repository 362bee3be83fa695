#pragma once
// Repeats the ambience clip of its own audio source with `gap` seconds of silence
// between playbacks, in game time (the wait stands still while the game is paused).
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace vl {

class BackgroundSoundManager : public Component {
public:
    float gap = 14.0f;  // seconds of silence after each playback [Limit: >= 0]

    AudioSource* source() const { return source_.get(); }

    void OnStart() override;

private:
    Sequence AmbienceLoop();
    Ref<AudioSource> source_;
};

}  // namespace vl
