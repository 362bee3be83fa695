/*
 * Describes mesh renderers and the numbers of their shapes to the registry, and has each renderer
 * enter the render scene when enabled and leave it when disabled.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/RenderScene.h"
#include "engine/scene/Registry.h"

namespace vl {

void DescribeMeshRenderer(Registry& registry) {
    registry.AddEnum<MeshShape>({{"Box", 0}, {"Capsule", 1}, {"Sphere", 2}, {"Cylinder", 3}, {"Quad", 4}});
    registry.AddComponent<MeshRenderer>()
        .Field("mesh", &MeshRenderer::mesh)
        .Field("material", &MeshRenderer::material)
        .Field("isStatic", &MeshRenderer::isStatic);
}

void MeshRenderer::OnEnable() { RegisterInRenderScene(this); }
void MeshRenderer::OnDisable() { UnregisterFromRenderScene(this); }

}  // namespace vl
