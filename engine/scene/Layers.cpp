/*
 * Maps layer numbers to names and back by scanning one constant table, so both directions always
 * agree. Names match exactly, including case and spaces, and a number without a row, such as 3,
 * gives an empty name.
 */
#include "engine/scene/Layers.h"

#include <array>
#include <utility>

namespace vl {
namespace {
constexpr std::array<std::pair<int, std::string_view>, 8> kLayers = {{
    {layers::Default, "Default"},
    {layers::TransparentFX, "TransparentFX"},
    {layers::IgnoreRaycast, "Ignore Raycast"},
    {layers::Water, "Water"},
    {layers::UI, "UI"},
    {layers::Player, "Player"},
    {layers::Enemy, "Enemy"},
    {layers::Door, "Door"},
}};
}  // namespace

int NameToLayer(std::string_view name) {
    for (const auto& [layer, n] : kLayers)
        if (n == name) return layer;
    return -1;
}

std::string_view LayerToName(int layer) {
    for (const auto& [l, n] : kLayers)
        if (l == layer) return n;
    return {};
}

}  // namespace vl
