/*
 * Describes materials to the registry, stores named floats and colours per renderer, and applies
 * them. When a renderer is created, the material's initial values are written over its property
 * block; later changes go through SetPropertyBlock, which raises a version number when the
 * contents differ.
 */
#include "engine/render/Material.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Registry.h"

namespace vl {

void DescribeMaterial(Registry& registry) {
    registry.AddEnum<TexturePattern>({{"None", 0}, {"Noise", 1}, {"Stripes", 2}, {"Checker", 3}, {"Planks", 4}, {"Tiles", 5}});
    registry.AddRecord<ProceduralTexture>()
        .Field("pattern", &ProceduralTexture::pattern)
        .Field("colorA", &ProceduralTexture::colorA)
        .Field("colorB", &ProceduralTexture::colorB)
        .Field("scale", &ProceduralTexture::scale)
        .Field("seed", &ProceduralTexture::seed);
    registry.AddRecord<MaterialFloat>().Field("name", &MaterialFloat::name).Field("value", &MaterialFloat::value);
    registry.AddRecord<MaterialColor>().Field("name", &MaterialColor::name).Field("value", &MaterialColor::value);
    registry.AddRecord<Material>()
        .Field("color", &Material::color)
        .Field("emission", &Material::emission)
        .Field("texture", &Material::texture)
        .Field("unlit", &Material::unlit)
        .Field("floats", &Material::floats)
        .Field("colors", &Material::colors);
}

void MaterialPropertyBlock::SetFloat(std::string_view name, float value) {
    // The maps compare with std::less<>, so a string_view is looked up without building a string;
    // one is built only when a new name is inserted.
    auto it = floats_.find(name);
    if (it != floats_.end()) it->second = value;
    else floats_.emplace(std::string(name), value);
}

void MaterialPropertyBlock::SetColor(std::string_view name, Color value) {
    auto it = colors_.find(name);
    if (it != colors_.end()) it->second = value;
    else colors_.emplace(std::string(name), value);
}

float MaterialPropertyBlock::GetFloat(std::string_view name, float fallback) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}

Color MaterialPropertyBlock::GetColor(std::string_view name, Color fallback) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? fallback : it->second;
}

void MaterialPropertyBlock::Clear() {
    floats_.clear();
    colors_.clear();
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    // An equal block leaves the version alone, so setting the same values every frame does not
    // look like a change.
    if (block == block_) return;
    block_ = block;
    ++propertyVersion_;
}

void Renderer::OnCreate() {
    // Starts from a copy of the current block, so names the material does not list survive. Where
    // both hold a name the material's value wins, and of repeated names in a list the last one
    // stays.
    MaterialPropertyBlock block = block_;
    for (const MaterialFloat& f : material.floats) block.SetFloat(f.name, f.value);
    for (const MaterialColor& c : material.colors) block.SetColor(c.name, c.value);
    // One call for the finished block raises the version at most once, however many properties
    // there are.
    SetPropertyBlock(block);
}

}  // namespace vl
