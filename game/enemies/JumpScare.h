#pragma once
// The picture of a jump scare: the enemy's figure right in front of the player, lit
// by a beam like the flashlight's, while the camera shakes. It sits on the player's
// camera and shakes that camera; the figures must not be the camera's children, or
// they would shake along and stand still on the screen. The in-game interface begins
// it with the scream and ends it when the scream ends (UIManager::ShowScare).
//
// The figure is the enemy that stands at the player (the one that caught them): the
// crawler's own when a crawling enemy is nearest within kCatchReach, else the
// standing one, which is also what a scare trigger shows.
#include "engine/core/Engine.h"

namespace vl {

class JumpScare : public Component {
public:
    Ref<SceneObject> figure;       // the standing enemy's close-up, hidden until a scare; its animator gets "Show"
    Ref<SceneObject> crawlFigure;  // optional: the crawler's close-up, likewise
    float shakeDistance = 0.03f;   // m, farthest the camera strays from its rest [Limit: >= 0]
    float shakeAngle = 3;          // degrees of pitch, yaw and roll at most [Limit: >= 0]
    float shakeRate = 9;           // Hz, about how often the shake turns back [Limit: > 0]
    // The shake eases to this share of its start over the first second [Limit: 0..1].
    float shakeSettle = 0.4f;

    // Shows the figure and starts shaking; again while playing restarts the figure's show.
    void Begin();
    // Hides the figure and puts the camera back where it rested.
    void End();
    bool playing() const { return playing_; }
    // The close-up a scare would show now.
    SceneObject* FigureForNow() const;

    // m from the player within which an enemy counts as the one at the player.
    static constexpr float kCatchReach = 3;

    void OnFrame() override;
    void OnDisable() override;

private:
    void Rest();
    bool playing_ = false;
    float elapsed_ = 0;  // s of game time since Begin
    Vec3 restPosition_;
    Quat restRotation_;
};

}  // namespace vl
