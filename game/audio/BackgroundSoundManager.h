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
    // The loop dies with its object's deactivation; it starts again when the object is back.
    void OnEnable() override;

private:
    Sequence AmbienceLoop();
    Ref<AudioSource> source_;
    bool started_ = false;
    SequenceHandle loop_;
};

}  // namespace vl
