/*
 * Picks a close-up figure, shows it and shakes the camera this component sits on until the scare
 * ends. Begin stores the camera's rest pose, OnFrame writes a fresh offset from that pose each
 * frame while playing, and End or a disable restores it through Rest. The stored pose is valid
 * only while playing_ is set, so every use of it is guarded by that flag.
 */
#include "game/enemies/JumpScare.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/scene/Registry.h"
#include "game/core/GameManager.h"
#include "game/enemies/CrawlingVorlaine.h"

namespace vl {

void DescribeJumpScare(Registry& registry) {
    registry.AddComponent<JumpScare>()
        .Field("figure", &JumpScare::figure, kRequired)
        .Field("crawlFigure", &JumpScare::crawlFigure)
        .Field("shakeDistance", &JumpScare::shakeDistance)
        .Field("shakeAngle", &JumpScare::shakeAngle)
        .Field("shakeRate", &JumpScare::shakeRate)
        .Field("shakeSettle", &JumpScare::shakeSettle)
        .Triggers(&JumpScare::figure, {"Show"})
        .Triggers(&JumpScare::crawlFigure, {"Show"})
        .Check([](const JumpScare& scare, SceneReport& report) {
            for (const SceneObject* f : {scare.figure.get(), scare.crawlFigure.get()})
                if (f && f->transform().IsChildOf(scare.transform()))
                    report(*f, "JumpScare.figure", "is under the shaken camera, so it would not shake on the screen");
        });
}

namespace {

// A wobble in -1..1 that never quite repeats: two sines at unrelated rates.
float Wobble(float t, float rate, float phase) {
    // The weights 0.65 and 0.35 add up to 1, which keeps the sum within -1..1. Different phases
    // give each axis its own motion.
    const float a = 2 * kPi * rate * t + phase;
    return 0.65f * std::sin(a) + 0.35f * std::sin(1.73f * a + 2.1f * phase + 0.7f);
}

}  // namespace

// Falls back to the standing figure when there is no crawler figure, no level or no player
// transform to measure from.
SceneObject* JumpScare::FigureForNow() const {
    GameManager* level = GameManager::instance.get();
    if (!crawlFigure || !level || !level->GetPlayerTransform()) return figure.get();
    const Vec3 player = level->GetPlayerPosition();
    const Character* nearest = nullptr;
    float best = kCatchReach;
    for (const Character* enemy : world().FindAll<Character>()) {
        const float d = Distance(enemy->transform().position(), player);
        // Starting best at kCatchReach makes the reach inclusive: an enemy at exactly 3 m counts,
        // one at 3.1 m does not.
        if (d <= best) best = d, nearest = enemy;
    }
    return dynamic_cast<const CrawlingVorlaine*>(nearest) ? crawlFigure.get() : figure.get();
}

void JumpScare::Begin() {
    // The pose is taken only when idle; a second Begin during a shake would otherwise store a
    // shaken pose as the rest and leave the camera displaced.
    if (!playing_) {
        restPosition_ = transform().localPosition();
        restRotation_ = transform().localRotation();
    }
    playing_ = true;
    elapsed_ = 0;
    SceneObject* shown = FigureForNow();
    // A restarted scare may choose the other figure, so the one not chosen is hidden first.
    for (SceneObject* f : {figure.get(), crawlFigure.get()})
        if (f && f != shown) f->SetActive(false);
    if (shown) {
        shown->SetActive(true);
        if (Animator* a = shown->GetComponent<Animator>()) a->SetTrigger("Show");
    }
}

void JumpScare::End() {
    for (SceneObject* f : {figure.get(), crawlFigure.get()})
        if (f) f->SetActive(false);
    Rest();
}

void JumpScare::Rest() {
    if (!playing_) return;
    playing_ = false;
    transform().SetLocalPosition(restPosition_);
    transform().SetLocalRotation(restRotation_);
}

void JumpScare::OnFrame() {
    if (!playing_) return;
    elapsed_ += time().deltaTime;
    const float settle = std::clamp(shakeSettle, 0.0f, 1.0f);
    // With shakeSettle 0.4 the strength is 1 at the start, about 0.62 after one second and 0.43
    // after three.
    const float strength = settle + (1 - settle) * std::exp(-elapsed_);
    const float rate = std::max(shakeRate, 0.01f);
    const float d = std::max(shakeDistance, 0.0f) * strength, a = std::max(shakeAngle, 0.0f) * strength;
    const float t = elapsed_;
    const Vec3 offset{Wobble(t, rate, 0.0f) * d, Wobble(t, rate, 1.3f) * d, Wobble(t, rate, 2.9f) * d * 0.5f};
    const Vec3 turn{Wobble(t, rate, 4.1f) * a, Wobble(t, rate, 5.3f) * a, Wobble(t, rate, 0.6f) * a};
    transform().SetLocalPosition(restPosition_ + offset);
    // Both writes build on the stored rest pose rather than the current one, so the shake cannot
    // drift.
    transform().SetLocalRotation(restRotation_ * Quat::Euler(turn));
}

// Switched off mid-shake, the camera goes back to rest; the figure is left to End.
void JumpScare::OnDisable() { Rest(); }

}  // namespace vl
