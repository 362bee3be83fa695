#pragma once
// The navigation surface of a scene: its settings decide how the walkable mesh
// is baked from the scene's static box colliders when the scene loads.
//
// What is floor: every enabled, non-trigger BoxCollider on an active object
// whose object also has a NavFloor component; its top face is walkable. Every
// other enabled, non-trigger BoxCollider blocks (walls, closed doors, tables):
// neither its top nor its inside is ever walkable. Triggers, disabled colliders,
// capsules, boxes on non-kinematic rigid bodies (they move) and the colliders of
// agents themselves take no part.
//
// One surface per scene; a second one is ignored with an error line.
#include "engine/core/Component.h"
#include "engine/nav/NavMesh.h"

namespace vl {

class NavSurface final : public Component {
public:
    float agentRadius = 0.3f;    // m, the mesh keeps this far from walls [Limit: >= 0]
    float agentHeight = 1.8f;    // m, clearance needed under anything above [Limit: > 0]
    float agentMaxClimb = 0.4f;  // m, ledges up to this height are stepped over [Limit: >= 0]
    float agentMaxSlope = 45;    // degrees, steeper floor is not walkable [Limit: 0..89]
    float cellSize = 0.1f;       // m, horizontal voxel size; smaller is finer and slower [Limit: > 0]
    float cellHeight = 0.05f;    // m, vertical voxel size [Limit: > 0]
    float minRegionArea = 0.5f;  // m², walkable islands smaller than this are dropped [Limit: >= 0]
    int maxAgents = 128;         // agents the crowd holds at first; it grows when the scene brings more [Limit: >= 1]

    NavBakeSettings settings() const;

    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace vl
