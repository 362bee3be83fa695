/*
 * Registers the sprite renderer's fields, including the material inherited from Renderer, and
 * lists it in RenderScene while it is enabled.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/RenderScene.h"
#include "engine/scene/Registry.h"

namespace vl {

void DescribeSpriteRenderer(Registry& registry) {
    registry.AddComponent<SpriteRenderer>()
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("size", &SpriteRenderer::size)
        .Field("billboard", &SpriteRenderer::billboard)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("material", &SpriteRenderer::material);
}

void SpriteRenderer::OnEnable() { RegisterInRenderScene(this); }
// Clears renderSlot.scene as it leaves, so a repeated call does nothing.
void SpriteRenderer::OnDisable() { UnregisterFromRenderScene(this); }

}  // namespace vl
