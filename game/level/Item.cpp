#include "game/level/Item.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Registry.h"

namespace vl {

void DescribeItem(Registry& registry) {
    registry.AddComponent<Item>()
        .Needs<BoxCollider>();
}

void Item::PickedUp(Collider&) { world().Destroy(object()); }

void Item::OnStart() {
    if (auto* box = GetComponent<BoxCollider>())
        box->isTrigger = true;
    else
        log::Error(object().Path() + " " + typeName() + ": no BoxCollider to pick the item up by");
}

void Item::OnTriggerEnter(Collider& other) {
    if (!other.object().CompareTag("Player")) return;
    // A second contact in the same frame (another collider of the player, a second
    // physics step) must not pick up an item whose removal is already under way.
    if (object().destroyPending()) return;
    PickedUp(other);
}

}  // namespace vl
