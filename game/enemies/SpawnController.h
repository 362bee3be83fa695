#pragma once
// Puts actors on their spawn points when a scene event asks for it. Actors with a
// navigation agent are warped onto the mesh there.
#include <vector>

#include "engine/core/Engine.h"

namespace vl {

struct SpawnActors {
    Ref<Transform> actor;       // what is placed
    Ref<Transform> spawnPoint;  // where
};

class SpawnController : public Component {
public:
    std::vector<SpawnActors> spawnActors;

    // Every record, in list order.
    void SpawnAll();
};

}  // namespace vl
