#include "game/audio/BackgroundSoundManager.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/platform/Log.h"
#include "engine/scene/Registry.h"

namespace vl {

void DescribeBackgroundSoundManager(Registry& registry) {
    registry.AddComponent<BackgroundSoundManager>().Field("gap", &BackgroundSoundManager::gap).Needs<AudioSource>();
}

void BackgroundSoundManager::OnStart() {
    // Below 0 (or not a number) the waits would end at once and the ambience would start
    // again every frame.
    if (!(gap >= 0)) {
        log::Error(object().Path() + " BackgroundSoundManager: gap " + std::to_string(gap) + " is below 0; 0 is used");
        gap = 0;
    }
    source_ = GetComponent<AudioSource>();
    started_ = true;
    loop_ = StartSequence(AmbienceLoop());
}

void BackgroundSoundManager::OnEnable() {
    if (started_ && !loop_.running()) loop_ = StartSequence(AmbienceLoop());
}

Sequence BackgroundSoundManager::AmbienceLoop() {
    while (true) {
        // The clip is read again every time: the scene may swap the ambience.
        AudioSource* source = source_.get();
        const float length = source && source->clip ? source->clip->length() : 0.0f;
        co_await WaitSeconds(length + gap);
        source = source_.get();
        if (source && source->clip) source->Play();
    }
}

}  // namespace vl
