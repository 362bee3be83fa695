#pragma once
// The project's layer table, in one place: scene files may give a layer by name,
// code uses the numbers (layer masks are 1 << layer).
#include <string_view>

namespace vl {

namespace layers {
constexpr int Default = 0;
constexpr int TransparentFX = 1;
constexpr int IgnoreRaycast = 2;  // "Ignore Raycast": ray casts pass through
constexpr int Water = 4;
constexpr int UI = 5;
constexpr int Player = 8;
constexpr int Enemy = 9;
constexpr int Door = 10;
constexpr int kCount = 32;  // layers are 0..31
}  // namespace layers

// The layer with this name, or -1 if the table has none.
int NameToLayer(std::string_view name);
// The layer's name, or "" for a layer without one (or out of range).
std::string_view LayerToName(int layer);

}  // namespace vl
