#include "game/level/EneregyzerItem.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Registry.h"
#include "game/player/PlayerComponent.h"

namespace vl {

void DescribeEneregyzerItem(Registry& registry) {
    registry.AddComponent<EneregyzerItem>()
        .Needs<BoxCollider>();
}

void EneregyzerItem::PickedUp(Collider& other) {
    // The removal waits for the end of the frame, so the refill below still runs.
    Item::PickedUp(other);
    if (auto* player = other.object().GetComponent<PlayerComponent>())
        player->SetStamina(1.0f);
    else
        log::Error(object().Path() + " EneregyzerItem: " + other.object().Path() + " has no PlayerComponent");
}

}  // namespace vl
