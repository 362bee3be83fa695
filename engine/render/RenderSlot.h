#pragma once
// Where a renderer or light is listed in its world's RenderScene, kept in the component
// itself so that taking it out costs neither a lookup of the scene nor a search of the list.
#include <cstddef>
#include <limits>

namespace vl {

class RenderScene;

struct RenderSlot {
    static constexpr size_t kNone = std::numeric_limits<size_t>::max();
    RenderScene* scene = nullptr;  // the scene it is listed in; nullptr while it is not
    size_t index = kNone;          // its place in that scene's list (RenderScene keeps it)
};

}  // namespace vl
