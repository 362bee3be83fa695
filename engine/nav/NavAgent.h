#pragma once
// A navigation agent: walks its object over the scene's navigation mesh to a
// destination, around walls and other agents, facing where it walks.
//
// The object's position is the agent's feet on the mesh; NavWorld writes it
// every frame (see NavWorld.h for when). To teleport an agent call Warp. A
// position set on the transform from code between two updates is taken as a
// warp to that point (so the two never fight), but Warp says whether it worked.
//
// Bad data never stops the scene: an agent that is off the mesh, or a
// destination that is off the mesh or cannot be reached, is logged once (until
// the next success) and the agent stands where it is.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vl {

class NavAgent final : public Component {
public:
    float speed = 3.5f;          // m/s, top speed along the path [Limit: >= 0]
    float acceleration = 8;      // m/s², to get to speed and to brake; 0 never moves [Limit: > 0]
    float angularSpeed = 360;    // degrees/s, turning to face the direction of travel [Limit: >= 0]
    float stoppingDistance = 0;  // m, the agent stops this close to its destination [Limit: >= 0]
    float radius = 0.3f;         // m, other agents keep this far away [Limit: > 0]
    float height = 1.8f;         // m [Limit: > 0]
    bool isStopped = false;      // while true the agent brakes and stays; its destination is kept

    // Plans a path to the point on the mesh nearest to target. False (and the
    // current path kept) when the agent or the target is off the mesh or the
    // target cannot be reached.
    bool SetDestination(Vec3 target);
    // Forgets the destination; the agent brakes to a stop.
    void ResetPath();
    // Places the agent at the point on the mesh nearest to position, keeping its
    // destination. False (and nothing moved) when that is off the mesh.
    bool Warp(Vec3 position);

    // The destination on the mesh: the target of SetDestination snapped to the
    // mesh and kept the agent's radius off its edges, where the crowd can get to.
    Vec3 destination() const { return destination_; }
    // Metres left along the path (a straight line while planning or braking); 0 without a destination.
    float remainingDistance() const;
    // Has a destination it has not yet come to rest at (planning, walking, braking).
    bool hasPath() const { return hasDestination_; }
    // The destination is set but its path is still being planned.
    bool pathPending() const;
    // m/s, world space.
    Vec3 velocity() const;
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }
    // The agent's position, then the next corners of its path (for debug drawing).
    std::vector<Vec3> PathCorners() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavWorld;
    // Called by NavWorld around the crowd update.
    void BeforeCrowdUpdate();
    void AfterCrowdUpdate(float delta);
    // Joins the crowd at the mesh point nearest to position; logs when off the mesh.
    bool Place(Vec3 position);
    void LeaveCrowd();
    bool RequestMove();
    void Brake();
    void FailDestination(Vec3 target, const char* why);
    bool MovedFromOutside() const;

    int crowdIndex_ = -1;
    int listSlot_ = -1;    // where NavWorld lists it; -1 while it is not listed
    bool waiting_ = true;  // not yet tried to join the crowd
    bool hasDestination_ = false;
    bool moveRequested_ = false;  // the crowd has our destination (false while stopped)
    bool arriving_ = false;       // braking to a stop at the destination
    bool destinationLogged_ = false;
    bool walkingTo_ = false;  // the crowd walks to requestedTarget_ as SetDestination asked
    Vec3 requestedTarget_{};  // the last target SetDestination planned for
    Vec3 destination_{};
    Vec3 written_{};     // position last written to the transform
    float stalled_ = 0;  // seconds spent close to the destination without getting on
};

}  // namespace vl
