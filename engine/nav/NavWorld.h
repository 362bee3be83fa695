#pragma once
// The navigation service of a world (installed by the first NavSurface or NavAgent): bakes the
// mesh of the scene's NavSurface, answers queries on it and moves the NavAgents.
//
// When things happen:
//   - bake: in OnSceneLoaded, after the scene's creation steps and before its
//     start steps, so agents can be given destinations in their start steps. A
//     surface created outside a scene load bakes on first use (a query, an
//     agent call, or the next frame). Rebake() bakes again now.
//   - agents: moved in BeforeFrameSteps, before the components' frame steps, so
//     those read this frame's positions. A destination set in a frame step is
//     planned in the next frame's update.
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/nav/NavDebug.h"
#include "engine/nav/NavMesh.h"

namespace vl {

class NavAgent;
class NavDoor;
class NavSurface;

class NavWorld final : public WorldSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::Navigation;
    explicit NavWorld(World& world);
    ~NavWorld() override;
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    // The baked mesh; nullptr when there is no surface or the bake gave no mesh.
    const NavMesh* mesh();
    // Bakes now from the scene's colliders and puts every agent back on the new
    // mesh (keeping its destination). False when no mesh came out (logged).
    bool Rebake();

    // The nearest point on the mesh within maxDistance (m) of point.
    bool SamplePosition(Vec3 point, float maxDistance, Vec3& out);
    // See NavMesh::CalculatePath; None when there is no mesh.
    NavPathStatus CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& outCorners);

    // The boxes a bake would use now, from the scene's colliders (see NavSurface.h).
    std::vector<NavBox> CollectBoxes() const;
    NavDebugLines DebugLines();

    void OnSceneLoaded() override;
    void BeforeFrameSteps(float delta) override;
    void AfterDestroys() override;

    // ---- used by NavSurface and NavAgent ----
    void AddSurface(NavSurface& surface);
    void RemoveSurface(NavSurface& surface);
    void AddAgent(NavAgent& agent);
    void RemoveAgent(NavAgent& agent);
    void AddDoor(NavDoor& door);
    void RemoveDoor(NavDoor& door);
    // Shuts or opens the door's polygons as its `blocked` says.
    void ApplyDoor(NavDoor& door);
    // Bakes if the surfaces changed since the last bake, then puts waiting agents on the mesh.
    void EnsureReady();

    struct Crowd;
    Crowd* crowd() { return crowd_.get(); }  // for engine/nav sources only

private:
    bool Bake();
    // A crowd on the current mesh with room for `capacity` agents; false (and no crowd) if Detour refuses.
    bool MakeCrowd(int capacity);
    void PlaceWaitingAgents();
    // Closes the gaps agents that left the list left, keeping the others' order.
    void CompactAgents();

    World& world_;
    std::vector<NavSurface*> surfaces_;
    // In the order they joined. An agent leaving leaves a null (a gap) until the next frame or
    // the end of a destroy pass, so a level's agents leave without a search each.
    std::vector<NavAgent*> agents_;
    size_t agentGaps_ = 0;
    std::vector<NavDoor*> doors_;
    std::unique_ptr<NavMesh> mesh_;
    std::unique_ptr<Crowd> crowd_;
    bool dirty_ = false;
    bool anyWaiting_ = false;  // some agent has waiting_ set
};

}  // namespace vl
