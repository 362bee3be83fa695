#pragma once
// A doorway on the navigation mesh. The floor under its volume (a box centred at
// `center` in the object's space, along the object's axes) is baked into polygons
// of its own, so the door can be shut to every agent and path query and opened
// again without baking the mesh anew. While blocked, agents plan around it, or go
// as near as they can and wait; an agent standing in it when it shuts is put on
// the nearest open floor.
//
// The volume is read at bake time (scene load, or NavWorld::Rebake); `blocked` may
// change whenever, through SetBlocked.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vl {

class NavDoor final : public Component {
public:
    Vec3 center{0, 1, 0};      // m, the volume's middle in the object's space
    Vec3 size{1.4f, 2, 0.6f};  // m, across the doorway, height, through the wall [Limit: > 0]
    bool blocked = true;       // agents cannot pass while set

    void SetBlocked(bool isBlocked);

    void OnCreate() override;
    void OnDestroy() override;

private:
    friend class NavWorld;
    int index_ = -1;  // in the mesh's doors since the last bake; -1 when not baked in
};

}  // namespace vl
