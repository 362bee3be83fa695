#pragma once
// The base of everything drawn in the 3D scene (mesh and sprite renderers). Switching a
// renderer off (SetEnabled(false)) or deactivating its object hides it.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSlot.h"

namespace vl {

class Renderer : public Component {
public:
    Material material;

    // Per-renderer properties: read a copy, change it, write it back.
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    const MaterialPropertyBlock& propertyBlock() const { return block_; }

    // What the renderer draws with: the material's colour and emission unless the property
    // block overrides "_Color" / "_EmissionColor".
    Color DrawColor() const { return block_.GetColor("_Color", material.color); }
    Color DrawEmission() const { return block_.GetColor("_EmissionColor", material.emission); }

    // Bumped by every property-block write, so cached draw data can tell it changed.
    uint32_t propertyVersion() const { return propertyVersion_; }

    void OnCreate() override;

    RenderSlot renderSlot;  // kept by the enable and disable steps and RenderScene

private:
    MaterialPropertyBlock block_;
    uint32_t propertyVersion_ = 0;
};

}  // namespace vl
