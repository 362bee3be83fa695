#include "game/player/SpriteOutline.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Registry.h"

namespace vl {

void DescribeSpriteOutline(Registry& registry) {
    registry.AddComponent<SpriteOutline>()
        .Field("outlineColor", &SpriteOutline::outlineColor)
        .Field("outlineSize", &SpriteOutline::outlineSize)
        .Method("ApplyOutline", &SpriteOutline::ApplyOutline);
}

void SpriteOutline::OnEnable() {
    spriteRenderer = GetComponent<SpriteRenderer>();
    if (!spriteRenderer) log::Error(object().Path() + " SpriteOutline: no SpriteRenderer on the object; nothing is outlined");
    ApplyOutline(true);
}

// Every frame, so an animation that rewrote the block cannot leave the outline off.
void SpriteOutline::OnFrame() { ApplyOutline(true); }

void SpriteOutline::OnDisable() { ApplyOutline(false); }

void SpriteOutline::ApplyOutline(bool on) {
    SpriteRenderer* renderer = spriteRenderer.get();
    if (!renderer) return;
    // Most frames the block holds the outline already: nothing to copy then.
    const MaterialPropertyBlock& current = renderer->propertyBlock();
    const float flag = on ? 1.0f : 0.0f, size = static_cast<float>(outlineSize);
    if (current.HasFloat("_Outline") && current.GetFloat("_Outline") == flag && current.HasColor("_OutlineColor") &&
        current.GetColor("_OutlineColor") == outlineColor && current.HasFloat("_OutlineSize") &&
        current.GetFloat("_OutlineSize") == size)
        return;
    MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    const MaterialPropertyBlock before = block;
    block.SetFloat("_Outline", flag);
    block.SetColor("_OutlineColor", outlineColor);
    block.SetFloat("_OutlineSize", size);
    // An unchanged block is not written back, so the renderer's cached draw data stays valid.
    if (!(block == before)) renderer->SetPropertyBlock(block);
}

}  // namespace vl
