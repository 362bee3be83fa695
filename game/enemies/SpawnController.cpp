/*
 * Walks the list of actor and spawn point pairs and moves each actor to its point, choosing the
 * method by whether it has a working navigation agent.
 */
#include "game/enemies/SpawnController.h"

#include "engine/nav/NavAgent.h"
#include "engine/scene/Registry.h"

namespace vl {

void DescribeSpawnController(Registry& registry) {
    registry.AddRecord<SpawnActors>().Field("actor", &SpawnActors::actor).Field("spawnPoint", &SpawnActors::spawnPoint);
    registry.AddComponent<SpawnController>()
        .Field("spawnActors", &SpawnController::spawnActors)
        .Method("SpawnAll", &SpawnController::SpawnAll);
}

// An incomplete record does not stop the rest: if entry 1 of three lacks a point, the log names
// spawnActors[1] and entries 0 and 2 are still placed. An actor whose agent is disabled is placed
// directly.
void SpawnController::SpawnAll() {
    for (size_t i = 0; i < spawnActors.size(); ++i) {
        Transform* actor = spawnActors[i].actor.get();
        Transform* point = spawnActors[i].spawnPoint.get();
        if (!actor || !point) {
            log::Error(object().Path() + " SpawnController: spawnActors[" + std::to_string(i) +
                       "] has no actor or no spawn point; skipped");
            continue;
        }
        // An agent is put on the mesh by Warp; anything else is simply placed.
        if (NavAgent* agent = actor->GetComponent<NavAgent>(); agent && agent->isActiveAndEnabled())
            agent->Warp(point->position());
        else
            actor->SetPosition(point->position());
    }
}

}  // namespace vl
