/*
 * Registers the effects player at start and plays clips through one shared source.
 */
#include "game/audio/AudioManager.h"

#include "engine/scene/Registry.h"

namespace vl {

void DescribeAudioManager(Registry& registry) {
    registry.AddComponent<AudioManager>()
        .Field("effectsSource", &AudioManager::effectsSource, kRequired)
        .Field("searchClip", &AudioManager::searchClip, kRequired)
        .Field("searchResultClip", &AudioManager::searchResultClip, kRequired);
}

void AudioManager::OnStart() {
    if (!instance) instance = this;
}

void AudioManager::PlayEffect(const std::shared_ptr<AudioClip>& clip) {
    AudioSource* source = effectsSource.get();
    if (!source) return;
    // Overwrites the source's previous clip, so the source holds one effect at a time; a null clip
    // is passed on as it is.
    source->clip = clip;
    source->Play();
}

}  // namespace vl
