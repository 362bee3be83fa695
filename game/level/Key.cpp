/*
 * Counts the key with the level controller, then lets Item remove the object; with no GameManager
 * the key disappears uncounted.
 */
#include "game/level/Key.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Registry.h"
#include "game/core/GameManager.h"

namespace vl::level {

void Key::PickedUp(Collider& other) {
    if (GameManager* level = GameManager::instance.get()) level->SetKeyCount(level->GetKeyCount() + 1);
    Item::PickedUp(other);
}

}  // namespace vl::level

namespace vl {
void DescribeKey(Registry& registry) { registry.AddComponent<level::Key>().Needs<BoxCollider>(); }
}  // namespace vl
