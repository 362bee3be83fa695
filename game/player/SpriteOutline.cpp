#include "game/player/SpriteOutline.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Registry.h"

namespace vl {

VL_COMPONENT(SpriteOutline)
    .Field("outlineColor", &SpriteOutline::outlineColor)
    .Field("outlineSize", &SpriteOutline::outlineSize)
    .Method("ApplyOutline", &SpriteOutline::ApplyOutline);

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
    MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    const MaterialPropertyBlock before = block;
    block.SetFloat("_Outline", on ? 1.0f : 0.0f);
    block.SetColor("_OutlineColor", outlineColor);
    block.SetFloat("_OutlineSize", static_cast<float>(outlineSize));
    // An unchanged block is not written back, so the renderer's cached draw data stays valid.
    if (!(block == before)) renderer->SetPropertyBlock(block);
}

}  // namespace vl
