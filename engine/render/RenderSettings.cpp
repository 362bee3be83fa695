/*
 * Registers the ambient light and fog fields by name, and lists the component in RenderScene while
 * it is enabled.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/RenderScene.h"
#include "engine/scene/Registry.h"

namespace vl {

void DescribeRenderSettings(Registry& registry) {
    registry.AddComponent<RenderSettings>()
        .Field("ambientLight", &RenderSettings::ambientLight)
        .Field("fog", &RenderSettings::fog)
        .Field("fogColor", &RenderSettings::fogColor)
        .Field("fogDensity", &RenderSettings::fogDensity);
}

void RenderSettings::OnEnable() { RegisterInRenderScene(this); }
// Having no renderSlot, settings are removed by searching the list.
void RenderSettings::OnDisable() { UnregisterFromRenderScene(this); }

}  // namespace vl
