#pragma once
// The player's state beside its body: stamina and the running wish (shown on a bar),
// the searching flag, and the aim scan that decides what the interface offers and
// starts a stare when the aim rests on the title enemy.
#include "engine/core/Engine.h"
#include "game/core/SceneSupport.h"

namespace vl {

class Image;

class PlayerComponent : public Component {
public:
    Ref<Image> staminaBar;  // fill fraction shows the stamina

    // Whether the player asked to run and was allowed to.
    bool IsRunning() const { return isRunning_; }
    void SetIsRunning(bool running) { isRunning_ = running; }
    // Remaining stamina, 0..1 in normal play; every set refreshes the bar.
    float Stamina() const { return stamina_; }
    void SetStamina(float stamina);
    // Set by the level controller while a search runs: the aim scan has no effect
    // and enemies cannot catch.
    bool IsSearching() const { return isSearching_; }
    void SetIsSearching(bool searching) { isSearching_ = searching; }

    // Interaction state.
    bool isStaring = false;        // the aim is on the title enemy (stare running or ended in a catch)
    SequenceHandle stareSequence;  // the current stare

    static constexpr float kInteractDistance = 3.0f;  // m, origin to origin
    static constexpr float kScanFirst = 1.0f;         // s after start
    static constexpr float kScanPeriod = 0.1f;        // s

    void RefreshStaminaBar();
    void ScanAim();
    void HideInteractionPrompts();
    void StopStare();

    void OnStart() override;

private:
    Sequence StareSequence(float delay);

    bool isRunning_ = false;
    float stamina_ = 1.0f;
    bool isSearching_ = false;
    SceneProblems problems_;
};

}  // namespace vl
