#pragma once
// Keeps its object facing the player, turning only about the vertical axis, so a
// figure above or below the player stays upright.
#include "engine/core/Engine.h"

namespace vl {

class LookOnPlayer : public Component {
public:
    Ref<Transform> lookTarget;  // what it faces; the level's player when not set in the scene

    void OnStart() override;
    void OnFrame() override;
};

}  // namespace vl
