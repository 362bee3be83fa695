#pragma once
// The scene's darkness: ambient light and fog. One per scene; without one, the scene is
// lit by a faint ambient light and has no fog.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vl {

class RenderSettings final : public Component {
public:
    Color ambientLight{0.03f, 0.03f, 0.035f, 1};  // rgb light reaching every surface
    bool fog = true;
    Color fogColor{0.01f, 0.01f, 0.012f, 1};  // what distant things fade into
    float fogDensity = 0.09f;                 // exponential-squared fog, per unit [Limit: >= 0]

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace vl
