#pragma once
// Marks the box colliders of its object as floor: their top faces are walkable.
// Every other enabled, non-trigger box collider only blocks the navigation mesh.
#include "engine/core/Component.h"

namespace vl {

class NavFloor final : public Component {};

}  // namespace vl
