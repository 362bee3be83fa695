#pragma once
// A key: picking it up adds one to the level controller's key count. Any key
// opens any locked door.
//
// It lives in vl::level because vl::Key already names the keyboard's keys; scene
// files and the registry know it as "Key".
#include "game/level/Item.h"

namespace vl::level {

class Key : public Item {
public:
    void PickedUp(Collider& other) override;
};

}  // namespace vl::level
