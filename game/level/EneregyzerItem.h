#pragma once
// An energizer: picking it up refills the player's stamina to 1.
#include "game/level/Item.h"

namespace vl {

class EneregyzerItem : public Item {
public:
    void PickedUp(Collider& other) override;
};

}  // namespace vl
