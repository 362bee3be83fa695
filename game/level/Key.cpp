#include "game/level/Key.h"

#include "engine/scene/Registry.h"
#include "game/core/GameManager.h"

namespace vl::level {

[[maybe_unused]] static const auto kRegistered = RegisterComponent<Key>("Key");

void Key::PickedUp(Collider& other) {
    if (GameManager* level = GameManager::instance.get()) level->SetKeyCount(level->GetKeyCount() + 1);
    Item::PickedUp(other);
}

}  // namespace vl::level
