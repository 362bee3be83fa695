#pragma once
// A light: the player's flashlight (spot), lamps and glows (point), moonlight (directional).
// A spot and a directional light shine along the object's forward (+z).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderSlot.h"

namespace vl {

enum class LightType { Spot,
                       Point,
                       Directional };

class Light final : public Component {
public:
    LightType type = LightType::Point;
    Color color{1, 1, 1, 1};    // rgb; alpha unused
    float intensity = 1;        // multiplies the colour [Limit: >= 0]
    float range = 10;           // units; nothing beyond is lit (spot and point) [Limit: > 0]
    float spotAngle = 40;       // full cone, degrees (spot only) [Limit: 1..179]
    float innerSpotAngle = 25;  // fully lit cone inside spotAngle, degrees (spot only)

    void OnEnable() override;
    void OnDisable() override;

    RenderSlot renderSlot;  // kept by the enable and disable steps and RenderScene
};

}  // namespace vl
