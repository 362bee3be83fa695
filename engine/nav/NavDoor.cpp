#include "engine/nav/NavDoor.h"

#include "engine/core/World.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/Registry.h"

namespace vl {

void DescribeNavDoor(Registry& registry) {
    registry.AddComponent<NavDoor>()
        .Field("center", &NavDoor::center)
        .Field("size", &NavDoor::size)
        .Field("blocked", &NavDoor::blocked);
}

void NavDoor::SetBlocked(bool isBlocked) {
    blocked = isBlocked;
    world().Get<NavWorld>().ApplyDoor(*this);
}

// Registered on creation, in time for the bake of a loading scene.
void NavDoor::OnCreate() { world().Install<NavWorld>().AddDoor(*this); }

void NavDoor::OnDestroy() {
    if (auto* nav = world().Find<NavWorld>()) nav->RemoveDoor(*this);
}

}  // namespace vl
