#include "game/audio/SoundController.h"

#include "engine/scene/Registry.h"

namespace vl {

void DescribeSoundController(Registry& registry) {
    registry.AddComponent<SoundController>()
        .Field("musicClip", &SoundController::musicClip)
        .Field("screamerClip", &SoundController::screamerClip)
        .Field("screamSource", &SoundController::screamSource);
}

void SoundController::OnStart() {
    audioSource_ = GetComponent<AudioSource>();
    if (screamSource) return;
    const std::vector<AudioSource*> sources = object().GetComponents<AudioSource>();
    if (sources.size() > 1) screamSource = sources[1];
}

}  // namespace vl
