/*
 * Turns the player's stamina and running into the volume and pitch of a looped breath. Each frame
 * OnFrame updates the exertion, derives a target volume from it and moves the level towards that
 * target, starting or stopping the source as the level leaves or reaches 0.
 */
#include "game/audio/Breathing.h"

#include <algorithm>

#include "engine/scene/Registry.h"
#include "game/player/PlayerComponent.h"

namespace vl {

void DescribeBreathing(Registry& registry) {
    registry.AddComponent<Breathing>()
        .Field("player", &Breathing::player)
        .Field("lowStamina", &Breathing::lowStamina)
        .Field("volume", &Breathing::volume)
        .Field("calmVolume", &Breathing::calmVolume)
        .Field("calmTime", &Breathing::calmTime)
        .Field("runPitch", &Breathing::runPitch)
        .Field("fadeTime", &Breathing::fadeTime)
        .Needs<AudioSource>()
        .Check([](const Breathing& b, SceneReport& report) {
            if (!(b.calmTime > 0)) report(b.object(), "Breathing.calmTime", "must be above 0");
            if (!(b.fadeTime > 0)) report(b.object(), "Breathing.fadeTime", "must be above 0");
        });
}

void Breathing::OnStart() {
    source_ = GetComponent<AudioSource>();
    if (!player) player = GetComponentInParent<PlayerComponent>();
}

void Breathing::OnFrame() {
    AudioSource* source = source_.get();
    const PlayerComponent* p = player.get();
    const float dt = time().deltaTime;
    if (!source || !p || dt <= 0) return;
    const bool running = p->IsRunning();
    // With calmVolume 0.3 and calmTime 6, three seconds of rest bring 1 down to 0.65.
    exertion_ = running ? 1.0f : std::max(calmVolume, exertion_ - dt * (1 - calmVolume) / calmTime);
    const float stamina = p->Stamina();
    // Jumps to 0.5 just below lowStamina and rises to 1 at no stamina; 0.175 of 0.35 gives 0.75.
    // The fade below smooths the jump.
    const float lack = stamina < lowStamina && lowStamina > 0 ? 0.5f + 0.5f * (1 - std::max(stamina, 0.0f) / lowStamina) : 0;
    const float target = volume * lack * exertion_;
    const float step = volume * dt / fadeTime;
    // The clamp lands exactly on the target, so a fade-out does reach 0 and the source is stopped.
    level_ = level_ < target ? std::min(target, level_ + step) : std::max(target, level_ - step);
    source->volume = level_;
    source->pitch = running ? runPitch : 1.0f;
    if (level_ > 0 && !source->isPlaying()) {
        source->loop = true;
        source->Play();
    } else if (level_ <= 0 && source->isPlaying()) {
        source->Stop();
    }
}

}  // namespace vl
