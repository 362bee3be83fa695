#pragma once
// On the player's object. The level controller calls OnLevelStart at level start;
// the bonus it was meant to present is not designed yet, so its settings are kept
// for the scenes but nothing uses them.
#include <cstdint>

#include "engine/core/Engine.h"

namespace vl {

class Text;

class BonusController : public Component {
public:
    Ref<Text> bonusText;           // label of the bonus; unused
    Ref<SceneObject> bonusPanel;   // unused
    Ref<SceneObject> bonusIcon;    // unused
    Ref<SceneObject> bonusButton;  // unused
    std::int32_t bonusCount = 0;   // unused

    // Level start hook; does nothing yet.
    void OnLevelStart() {}
};

}  // namespace vl
