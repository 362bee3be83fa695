#pragma once
// The player's breath once stamina runs low: a looped breath on the audio source
// of its own object, louder the lower the stamina and the harder the player has
// just run, faster (a higher playback rate) while running. It calms while the
// player walks or stands, and fades out once stamina is back above lowStamina.
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace vl {

class PlayerComponent;

class Breathing : public Component {
public:
    Ref<PlayerComponent> player;  // whose stamina; found in the parents at start when not set
    float lowStamina = 0.35f;     // 0..1; below it the breath is heard
    float volume = 0.7f;          // 0..1, at no stamina right after running
    float calmVolume = 0.3f;      // times `volume` once the player has rested a while [Limit: 0..1]
    float calmTime = 6.0f;        // s of not running to calm down fully [Limit: > 0]
    float runPitch = 1.3f;        // playback rate while running (1 at rest)
    float fadeTime = 0.5f;        // s to move from silence to full loudness [Limit: > 0]

    // 0..1: how hard the player is breathing now (1 while running).
    float exertion() const { return exertion_; }

    void OnStart() override;
    void OnFrame() override;

private:
    Ref<AudioSource> source_;
    float exertion_ = 0;
    float level_ = 0;  // the source's volume now
};

}  // namespace vl
