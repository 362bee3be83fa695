#pragma once
// GLSL ES 3.00 sources of the renderer (the same on the desktop and on WebGL 2).
#include <string>

namespace vl::shaders {

// The most lights that shine on one draw.
constexpr int kMaxLights = 8;

// Lit meshes: static batches (world-space vertices, identity model) and single draws.
std::string MeshVertex();
std::string MeshFragment();
// Sprites in the scene, with the outline of their material properties.
std::string SpriteVertex();
std::string SpriteFragment();
// UI: images (file sprites, procedural shapes drawn analytically) and SDF text.
std::string UiVertex();
std::string UiFragment();
// UI rectangles of a plain colour.
std::string UiPlainFragment();

}  // namespace vl::shaders
