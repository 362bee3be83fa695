/*
 * Describes lights to the registry, and keeps a light in the render scene only while it is
 * enabled.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderScene.h"
#include "engine/scene/Registry.h"

namespace vl {

void DescribeLight(Registry& registry) {
    // These numbers follow the enumerators' order in LightType, so a new type needs its entry here
    // too.
    registry.AddEnum<LightType>({{"Spot", 0}, {"Point", 1}, {"Directional", 2}});
    registry.AddComponent<Light>()
        .Field("type", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle)
        .Field("innerSpotAngle", &Light::innerSpotAngle);
}

void Light::OnEnable() { RegisterInRenderScene(this); }
void Light::OnDisable() { UnregisterFromRenderScene(this); }

}  // namespace vl
