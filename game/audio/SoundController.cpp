/*
 * Registers the sound component and, at start, picks its audio sources from its own object.
 */
#include "game/audio/SoundController.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/Registry.h"

namespace vl {

void DescribeSoundController(Registry& registry) {
    registry.AddComponent<SoundController>()
        .Field("musicClip", &SoundController::musicClip, kRequired)
        .Field("screamerClip", &SoundController::screamerClip, kRequired)
        .Field("screamSource", &SoundController::screamSource)
        .Needs<AudioSource>();
}

void SoundController::OnStart() {
    audioSource_ = GetComponent<AudioSource>();
    // A source set in the scene wins over the search below.
    if (screamSource) return;
    const std::vector<AudioSource*> sources = object().GetComponents<AudioSource>();
    // With a single source this stays unset, and ScreamSource() falls back to audioSource().
    if (sources.size() > 1) screamSource = sources[1];
}

}  // namespace vl
