#pragma once
// An enemy: walks a shuffled patrol route on the navigation mesh, notices the player
// straight ahead within sightRange with nothing in between, chases until it catches
// the player or the player gets out of range, and ignores the player for the level's
// catch cooldown after a catch.
#include <vector>

#include "engine/core/Engine.h"
#include "game/core/SceneSupport.h"

namespace vl {

class NavAgent;

class Character : public Component {
public:
    Ref<NavAgent> agent;                       // on the same object, found at start
    Ref<Transform> target;                     // where it heads: a patrol point or the chase target
    float sightRange = 15;                     // m, farthest the player is noticed; beyond it a chase ends
    Ref<Transform> patrolRoute;                // its direct children are the patrol points [Limit: >= 1 child]
    std::vector<Ref<Transform>> patrolPoints;  // in patrol order, filled at start
    int patrolIndex = 0;                       // the current patrol point
    bool blinded = false;                      // set at a catch; cannot notice the player while set
    float speed = 4;                           // m/s, the agent's speed for patrol and chase
    bool isChasing = false;                    // has seen the player and follows the chase target
    float sightHeight = 1.0f;                  // m above the enemy's feet (its position) where the sight ray starts

    // A point counts as reached this much beyond the agent's stopping distance.
    static constexpr float kReachMargin = 3.0f;  // m
    // m: no part of the player's body is further than this from the player's position.
    static constexpr float kPlayerReach = 2.0f;
    // The destination follows the target this far behind.
    static constexpr float kRefreshDelay = 0.5f;  // s

    // Back to the respawn point and on patrol; blinded is left to the recovery.
    void Respawn();
    // Cannot notice the player for `seconds` from now (a catch, or a revive that
    // sends this enemy back).
    void BlindFor(float seconds);

    void CollectPatrolPoints();
    void ShufflePatrolPoints();
    void SetSpeed(float metresPerSecond);
    void UpdatePatrol();
    void UpdateSight();
    void RefreshDestination();

    void OnStart() override;
    void OnFrame() override;

private:
    Sequence RecoverAfterCatch(float cooldown);
    // Whether the sight ray from these feet could hit a player standing at `player`.
    bool CouldSee(Vec3 feet, Vec3 player) const;
    SceneProblems problems_;
};

}  // namespace vl
