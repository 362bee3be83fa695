#include "game/audio/SoundController.h"

#include "engine/scene/Registry.h"

namespace vl {

VL_COMPONENT(SoundController)
    .Field("musicClip", &SoundController::musicClip)
    .Field("screamerClip", &SoundController::screamerClip);

void SoundController::OnStart() { audioSource_ = GetComponent<AudioSource>(); }

}  // namespace vl
