#pragma once
// A collectable the player picks up by walking into it. At start the box collider
// of its object becomes a trigger volume; when a collider tagged "Player" enters
// it, PickedUp runs for the item's actual kind. A plain item just disappears.
#include "engine/core/Engine.h"

namespace vl {

class Item : public Component {
public:
    // Run when the player enters the trigger volume; by default removes the item.
    virtual void PickedUp(Collider& other);

    void OnStart() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace vl
