#include "engine/nav/NavWorld.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>

#include <algorithm>
#include <cmath>

#include "engine/core/LibraryMeter.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavDetour.h"
#include "engine/nav/NavDoor.h"
#include "engine/nav/NavFloor.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"

namespace vl {

NavWorld::Crowd::~Crowd() { dtFreeCrowd(crowd); }

NavWorld::NavWorld(World& world) : world_(world) {}

NavWorld::~NavWorld() {
    for (NavAgent* a : agents_)
        if (a) {
            a->crowdIndex_ = -1;
            a->listSlot_ = -1;
        }
}

const NavMesh* NavWorld::mesh() {
    EnsureReady();
    return mesh_.get();
}

void NavWorld::AddSurface(NavSurface& surface) {
    if (std::find(surfaces_.begin(), surfaces_.end(), &surface) != surfaces_.end()) return;
    if (!surfaces_.empty())
        log::Error("NavSurface " + surface.object().Path() + ": the scene already has a navigation surface (" +
                   surfaces_.front()->object().Path() + "); this one is ignored");
    surfaces_.push_back(&surface);
    dirty_ = true;
}

void NavWorld::RemoveSurface(NavSurface& surface) {
    auto it = std::find(surfaces_.begin(), surfaces_.end(), &surface);
    if (it == surfaces_.end()) return;
    if (it == surfaces_.begin()) dirty_ = true;
    surfaces_.erase(it);
}

void NavWorld::AddAgent(NavAgent& agent) {
    if (agent.listSlot_ < 0) {
        agent.listSlot_ = static_cast<int>(agents_.size());
        agents_.push_back(&agent);
    }
    agent.waiting_ = true;
    anyWaiting_ = true;
}

void NavWorld::RemoveAgent(NavAgent& agent) {
    agent.LeaveCrowd();
    if (agent.listSlot_ < 0) return;
    agents_[agent.listSlot_] = nullptr;
    agent.listSlot_ = -1;
    ++agentGaps_;
}

void NavWorld::CompactAgents() {
    if (agentGaps_ == 0) return;
    std::erase(agents_, nullptr);
    for (size_t i = 0; i < agents_.size(); ++i) agents_[i]->listSlot_ = static_cast<int>(i);
    agentGaps_ = 0;
}

void NavWorld::AfterDestroys() { CompactAgents(); }

void NavWorld::AddDoor(NavDoor& door) {
    if (std::find(doors_.begin(), doors_.end(), &door) == doors_.end()) doors_.push_back(&door);
    door.index_ = -1;
    dirty_ = true;  // its volume changes the polygons
}

void NavWorld::RemoveDoor(NavDoor& door) {
    auto it = std::find(doors_.begin(), doors_.end(), &door);
    if (it == doors_.end()) return;
    // Its polygons stay in the mesh, open, until the next bake.
    if (mesh_ && door.index_ >= 0) mesh_->SetDoorBlocked(door.index_, false);
    doors_.erase(it);
}

void NavWorld::ApplyDoor(NavDoor& door) {
    EnsureReady();
    if (mesh_ && door.index_ >= 0) mesh_->SetDoorBlocked(door.index_, door.blocked);
    // Routes may have opened or shut: the next destination asked for is planned
    // afresh, even if it is the one an agent walks to.
    for (NavAgent* a : agents_)
        if (a) a->walkingTo_ = false;
}

std::vector<NavBox> NavWorld::CollectBoxes() const {
    std::vector<NavBox> boxes;
    world_.ForEachObject([&](SceneObject& o) {
        if (!o.activeInHierarchy() || o.GetComponent<NavAgent>()) return;
        // Falling bodies move; kinematic ones (doors driven by code) stand where they are at bake time.
        if (const RigidBody* body = o.GetComponent<RigidBody>(); body && body->enabled() && !body->isKinematic) return;
        const bool floor = o.GetComponent<NavFloor>() != nullptr;
        for (BoxCollider* c : o.GetComponents<BoxCollider>()) {
            if (!c->isActiveAndEnabled() || c->isTrigger || !c->ShapeProblem().empty()) continue;
            boxes.push_back({c->worldCenter(), c->worldHalfExtents(), c->worldRotation(), floor});
        }
    });
    return boxes;
}

bool NavWorld::Bake() {
    dirty_ = false;
    crowd_.reset();
    mesh_.reset();
    for (NavAgent* a : agents_) {
        if (!a) continue;
        a->crowdIndex_ = -1;
        a->waiting_ = true;
    }
    anyWaiting_ = true;
    if (surfaces_.empty()) return false;
    const NavSurface& surface = *surfaces_.front();
    std::string error;
    // Doors on inactive objects are not baked in; they come in at the next bake.
    std::vector<NavBox> doorVolumes;
    std::vector<NavDoor*> baked;
    for (NavDoor* d : doors_) {
        d->index_ = -1;
        if (!d->object().activeInHierarchy()) continue;
        const Transform& t = d->transform();
        const Vec3 scale = t.lossyScale();
        const Vec3 half{std::abs(d->size.x * scale.x) / 2, std::abs(d->size.y * scale.y) / 2,
                        std::abs(d->size.z * scale.z) / 2};
        doorVolumes.push_back({t.TransformPoint(d->center), half, t.rotation(), false});
        baked.push_back(d);
    }
    mesh_ = NavMesh::Bake(CollectBoxes(), surface.settings(), error, doorVolumes);
    if (mesh_)
        for (size_t i = 0; i < baked.size(); ++i) {
            baked[i]->index_ = static_cast<int>(i);
            mesh_->SetDoorBlocked(static_cast<int>(i), baked[i]->blocked);
        }
    if (!mesh_) {
        if (error == "no walkable floor")
            log::Error("NavSurface " + surface.object().Path() +
                       ": no walkable floor (no enabled box collider with NavFloor); the navigation mesh is empty");
        else
            log::Error("NavSurface " + surface.object().Path() + ": navigation mesh not baked: " + error);
        return false;
    }
    if (!MakeCrowd(std::max(surface.maxAgents, static_cast<int>(agents_.size() - agentGaps_))))
        log::Error("NavSurface " + surface.object().Path() + ": the agent crowd could not start");
    return true;
}

bool NavWorld::MakeCrowd(int capacity) {
    crowd_.reset();
    auto crowd = std::make_unique<Crowd>();
    crowd->mesh = mesh_.get();
    crowd->crowd = dtAllocCrowd();
    crowd->capacity = std::max(1, capacity);
    const NavBakeSettings& s = mesh_->settings();
    if (!crowd->crowd ||
        !crowd->crowd->init(crowd->capacity, std::max(1.0f, 2 * s.agentRadius), &nav_detail::DetourMesh(*mesh_)))
        return false;
    // Medium sampling quality: good enough for a handful of pursuers, cheap on
    // phones. The default time-of-impact weight makes agents hesitate and veer
    // whenever a wall lies ahead, even one far behind their destination; walls are
    // kept by the path corridor anyway, so agents mostly need to avoid each other.
    dtObstacleAvoidanceParams avoid = *crowd->crowd->getObstacleAvoidanceParams(0);
    avoid.adaptiveDivs = 5;
    avoid.adaptiveRings = 2;
    avoid.adaptiveDepth = 2;
    avoid.weightToi = 1.0f;
    crowd->crowd->setObstacleAvoidanceParams(0, &avoid);
    crowd->crowd->getEditableFilter(0)->setIncludeFlags(nav_detail::DetourFilter(*mesh_).getIncludeFlags());
    crowd->crowd->getEditableFilter(0)->setExcludeFlags(nav_detail::DetourFilter(*mesh_).getExcludeFlags());
    crowd_ = std::move(crowd);
    return true;
}

bool NavWorld::Rebake() {
    const bool ok = Bake();
    PlaceWaitingAgents();
    return ok;
}

void NavWorld::EnsureReady() {
    if (dirty_) Bake();
    PlaceWaitingAgents();
}

void NavWorld::PlaceWaitingAgents() {
    // The crowd has a fixed size: when the scene brings more agents than it holds,
    // a bigger one takes its place and every agent joins it again where it stands,
    // keeping its destination.
    const int count = static_cast<int>(agents_.size() - agentGaps_);
    if (crowd_ && count > crowd_->capacity) {
        const int capacity = std::max(count, 2 * crowd_->capacity);
        for (NavAgent* a : agents_) {
            if (!a) continue;
            a->crowdIndex_ = -1;
            a->waiting_ = true;
        }
        anyWaiting_ = true;
        if (!MakeCrowd(capacity) && !surfaces_.empty())
            log::Error("NavSurface " + surfaces_.front()->object().Path() + ": the agent crowd could not start");
    }
    // Agents ask for this on every destination: only look through them when one waits.
    if (!anyWaiting_) return;
    anyWaiting_ = false;
    for (size_t i = 0; i < agents_.size(); ++i) {
        if (!agents_[i]) continue;  // left while others were placed
        NavAgent& a = *agents_[i];
        if (!a.waiting_) continue;
        a.waiting_ = false;
        if (surfaces_.empty()) {
            log::Error("NavAgent " + a.object().Path() + ": the scene has no NavSurface; the agent stands still");
            continue;
        }
        // Without a mesh the bake has said why; the agent stands.
        if (crowd_) a.Place(a.transform().position());
    }
}

void NavWorld::OnSceneLoaded() {
    // Colliders came and went with the scene: bake again whenever a surface is in play.
    if (!surfaces_.empty() || mesh_) dirty_ = true;
    EnsureReady();
}

void NavWorld::BeforeFrameSteps(float delta) {
    CompactAgents();
    EnsureReady();
    if (!crowd_ || agents_.empty()) return;
    // Index loops that skip gaps: an agent's update may disable another.
    for (size_t i = 0; i < agents_.size(); ++i)
        if (NavAgent* a = agents_[i]) a->BeforeCrowdUpdate();
    if (delta > 0) {
        LibraryMeter::Scope timed;
        crowd_->crowd->update(delta, nullptr);
    }
    for (size_t i = 0; i < agents_.size(); ++i)
        if (NavAgent* a = agents_[i]) a->AfterCrowdUpdate(delta);
}

bool NavWorld::SamplePosition(Vec3 point, float maxDistance, Vec3& out) {
    EnsureReady();
    return mesh_ && mesh_->SamplePosition(point, maxDistance, out);
}

NavPathStatus NavWorld::CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& outCorners) {
    EnsureReady();
    outCorners.clear();
    return mesh_ ? mesh_->CalculatePath(from, to, outCorners) : NavPathStatus::None;
}

NavDebugLines NavWorld::DebugLines() {
    EnsureReady();
    NavDebugLines out;
    if (!mesh_) return out;
    mesh_->AppendTriangles(out.meshTriangles);
    // Lifted a little so the lines do not fight with the floor they lie on.
    const Vec3 lift{0, 0.02f, 0};
    for (Vec3& p : out.meshTriangles) p += lift;
    for (size_t i = 0; i + 2 < out.meshTriangles.size(); i += 3)
        for (size_t k = 0; k < 3; ++k) {
            out.meshEdges.push_back(out.meshTriangles[i + k]);
            out.meshEdges.push_back(out.meshTriangles[i + (k + 1) % 3]);
        }
    for (NavAgent* a : agents_) {
        if (!a) continue;
        std::vector<Vec3> corners = a->PathCorners();
        for (size_t i = 0; i + 1 < corners.size(); ++i) {
            out.agentPaths.push_back(corners[i] + lift);
            out.agentPaths.push_back(corners[i + 1] + lift);
        }
    }
    return out;
}

}  // namespace vl
