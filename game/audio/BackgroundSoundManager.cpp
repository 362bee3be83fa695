#include "game/audio/BackgroundSoundManager.h"

#include "engine/scene/Registry.h"

namespace vl {

VL_COMPONENT(BackgroundSoundManager).Field("gap", &BackgroundSoundManager::gap);

void BackgroundSoundManager::OnStart() {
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
