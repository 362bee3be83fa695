#include "engine/nav/NavAgent.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/World.h"
#include "engine/nav/NavDetour.h"
#include "engine/platform/Log.h"
#include "engine/scene/Registry.h"

namespace vl {

void DescribeNavAgent(Registry& registry) {
    registry.AddComponent<NavAgent>()
        .Field("speed", &NavAgent::speed)
        .Field("acceleration", &NavAgent::acceleration)
        .Field("angularSpeed", &NavAgent::angularSpeed)
        .Field("stoppingDistance", &NavAgent::stoppingDistance)
        .Field("radius", &NavAgent::radius)
        .Field("height", &NavAgent::height)
        .Field("isStopped", &NavAgent::isStopped)
        .Method("ResetPath", &NavAgent::ResetPath);
}

namespace {

// Closer than this counts as arrived even with a stopping distance of 0: the
// crowd slows down on approach and would otherwise creep for a long time.
constexpr float kArriveDistance = 0.05f;
// Closer than this (in radii) and not getting on for kStallSeconds also counts as
// arrived: another agent stands on the spot, or the crowd's wall avoidance will
// not let it nearer.
constexpr float kStallRadii = 2;
constexpr float kStallSpeed = 0.05f;  // of the agent's speed
constexpr float kStallSeconds = 0.25f;
// Slower than this (m/s) a braking agent counts as standing.
constexpr float kRestSpeed = 0.01f;
// Slower than this the agent keeps its facing.
constexpr float kTurnMinSpeed = 0.05f;
// A transform further than this from where the agent put it was moved by code.
constexpr float kMovedTolerance = 1e-3f;

std::string Format(Vec3 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return buf;
}

Vec3 ToVec(const float* v) { return {v[0], v[1], v[2]}; }

struct CrowdView {
    NavWorld::Crowd* crowd = nullptr;
    const dtCrowdAgent* agent = nullptr;
    explicit operator bool() const { return agent != nullptr; }
};

CrowdView View(World& world, int index) {
    CrowdView v;
    auto* nav = world.Find<NavWorld>();
    if (!nav || index < 0) return v;
    v.crowd = nav->crowd();
    if (v.crowd) v.agent = v.crowd->crowd->getAgent(index);
    if (v.agent && !v.agent->active) v.agent = nullptr;
    return v;
}

// The agent's scene-set fields into the crowd's parameters.
void ApplyFields(const NavAgent& a, dtCrowdAgentParams& params) {
    params.radius = a.radius;
    params.height = a.height;
    params.maxAcceleration = a.acceleration;
    params.maxSpeed = a.speed;
    params.collisionQueryRange = a.radius * 12;
    params.pathOptimizationRange = a.radius * 30;
}

bool FieldsChanged(const NavAgent& a, const dtCrowdAgentParams& params) {
    return params.radius != a.radius || params.height != a.height || params.maxAcceleration != a.acceleration ||
           params.maxSpeed != a.speed;
}

}  // namespace

void NavAgent::OnEnable() { world().Install<NavWorld>().AddAgent(*this); }

void NavAgent::OnDisable() {
    if (auto* nav = world().Find<NavWorld>()) nav->RemoveAgent(*this);
}

void NavAgent::LeaveCrowd() {
    if (crowdIndex_ < 0) return;
    if (auto* nav = world().Find<NavWorld>())
        if (NavWorld::Crowd* c = nav->crowd()) c->crowd->removeAgent(crowdIndex_);
    crowdIndex_ = -1;
    moveRequested_ = false;
    walkingTo_ = false;
}

bool NavAgent::Place(Vec3 position) {
    NavWorld& nav = world().Get<NavWorld>();
    NavWorld::Crowd* crowd = nav.crowd();
    if (!crowd) return false;
    LeaveCrowd();
    walkingTo_ = false;
    Vec3 onMesh;
    if (!nav_detail::Nearest(*crowd->mesh, position, onMesh)) {
        log::Error("NavAgent " + object().Path() + ": " + Format(position) +
                   " is off the navigation mesh; the agent stands still");
        written_ = transform().position();
        return false;
    }
    dtCrowdAgentParams params{};
    params.separationWeight = 2;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    ApplyFields(*this, params);
    crowdIndex_ = crowd->crowd->addAgent(&onMesh.x, &params);
    if (crowdIndex_ < 0) {
        log::Error("NavAgent " + object().Path() + ": too many agents for the NavSurface's maxAgents; the agent stands still");
        written_ = transform().position();
        return false;
    }
    transform().SetPosition(onMesh);
    written_ = transform().position();
    arriving_ = false;
    if (hasDestination_ && !isStopped) RequestMove();
    return true;
}

bool NavAgent::RequestMove() {
    moveRequested_ = false;
    CrowdView v = View(world(), crowdIndex_);
    if (!v) return false;
    Vec3 onMesh;
    const unsigned long long ref = nav_detail::Nearest(*v.crowd->mesh, destination_, onMesh);
    if (!ref) return false;
    moveRequested_ = v.crowd->crowd->requestMoveTarget(crowdIndex_, static_cast<dtPolyRef>(ref), &onMesh.x);
    return moveRequested_;
}

// Braking by a zero velocity request rather than dropping the target: a crowd
// agent without a target keeps its last desired speed and drifts on.
void NavAgent::Brake() {
    moveRequested_ = false;
    walkingTo_ = false;
    if (CrowdView v = View(world(), crowdIndex_)) {
        const float zero[3] = {0, 0, 0};
        v.crowd->crowd->requestMoveVelocity(crowdIndex_, zero);
    }
}

void NavAgent::FailDestination(Vec3 target, const char* why) {
    if (destinationLogged_) return;
    destinationLogged_ = true;
    log::Error("NavAgent " + object().Path() + ": destination " + Format(target) + " " + why);
}

bool NavAgent::SetDestination(Vec3 target) {
    if (!isActiveAndEnabled()) return false;
    world().Get<NavWorld>().EnsureReady();
    CrowdView v = View(world(), crowdIndex_);
    // Without a mesh, or off it, the agent's trouble has been logged already.
    if (!v) return false;
    // The same target again while the crowd walks the agent there: planning anew
    // would cost a path search and a fresh wall boundary for nothing. Enemies ask
    // every frame, most of the time for a target that stands still.
    if (walkingTo_ && target == requestedTarget_ && moveRequested_ && hasDestination_ && !arriving_ && !isStopped &&
        v.agent->targetState != DT_CROWDAGENT_TARGET_FAILED) {
        stalled_ = 0;
        return true;
    }
    walkingTo_ = false;
    const NavMesh& mesh = *v.crowd->mesh;
    Vec3 onMesh;
    unsigned long long ref = nav_detail::Nearest(mesh, target, onMesh);
    if (!ref) {
        FailDestination(target, "is off the navigation mesh");
        return false;
    }
    const int from = nav_detail::Island(mesh, v.agent->corridor.getFirstPoly());
    if (from != nav_detail::Island(mesh, ref)) {
        FailDestination(target, "cannot be reached");
        return false;
    }
    // The crowd steers clear of mesh edges, so a point right on one is never reached.
    ref = nav_detail::AwayFromEdges(mesh, ref, radius, onMesh);
    destinationLogged_ = false;
    stalled_ = 0;
    arriving_ = false;
    destination_ = onMesh;
    hasDestination_ = true;
    if (isStopped) {
        moveRequested_ = false;
        return true;
    }
    moveRequested_ = v.crowd->crowd->requestMoveTarget(crowdIndex_, static_cast<dtPolyRef>(ref), &onMesh.x);
    walkingTo_ = moveRequested_;
    requestedTarget_ = target;
    return moveRequested_;
}

void NavAgent::ResetPath() {
    hasDestination_ = false;
    arriving_ = false;
    Brake();
}

bool NavAgent::Warp(Vec3 position) {
    if (!isActiveAndEnabled()) return false;
    NavWorld& nav = world().Get<NavWorld>();
    nav.EnsureReady();
    NavWorld::Crowd* crowd = nav.crowd();
    if (!crowd) return false;
    Vec3 onMesh;
    if (!nav_detail::Nearest(*crowd->mesh, position, onMesh)) {
        log::Error("NavAgent " + object().Path() + ": cannot warp to " + Format(position) +
                   ": off the navigation mesh");
        return false;
    }
    return Place(onMesh);
}

bool NavAgent::MovedFromOutside() const {
    return (transform().position() - written_).SqrLength() > kMovedTolerance * kMovedTolerance;
}

void NavAgent::BeforeCrowdUpdate() {
    if (crowdIndex_ < 0) {
        // Off the mesh: try again only once code has put the object somewhere else.
        if (MovedFromOutside()) Place(transform().position());
        return;
    }
    if (MovedFromOutside() && !Place(transform().position())) return;
    CrowdView v = View(world(), crowdIndex_);
    if (!v) return;
    if (FieldsChanged(*this, v.agent->params)) {
        dtCrowdAgentParams params = v.agent->params;
        ApplyFields(*this, params);
        v.crowd->crowd->updateAgentParameters(crowdIndex_, &params);
    }
    if (isStopped && moveRequested_)
        Brake();
    else if (!isStopped && hasDestination_ && !moveRequested_ && !arriving_)
        RequestMove();
}

void NavAgent::AfterCrowdUpdate(float delta) {
    CrowdView v = View(world(), crowdIndex_);
    if (!v) return;
    const dtCrowdAgent& ag = *v.agent;
    transform().SetPosition(ToVec(ag.npos));
    written_ = transform().position();

    Vec3 flat{ag.vel[0], 0, ag.vel[2]};
    if (flat.Length() > kTurnMinSpeed && delta > 0) {
        Quat facing = Quat::LookRotation(flat);
        transform().SetRotation(RotateTowards(transform().rotation(), facing, angularSpeed * delta));
    }

    if (hasDestination_ && moveRequested_ && ag.targetState == DT_CROWDAGENT_TARGET_VALID) {
        const bool endInSight = ag.ncorners == 0 || (ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END);
        const float left = remainingDistance();
        const float moving = Vec3{ag.vel[0], ag.vel[1], ag.vel[2]}.Length();
        // Brake in time to come to rest at the stopping distance. The crowd's own
        // slow-down near the goal is too late for high speeds and overshoots.
        // (Distance covered braking in whole frames: v²/2a less half a frame's step.)
        const float braking = acceleration > 0 ? std::max(0.0f, moving * moving / (2 * acceleration) - moving * delta / 2) : 0;
        const float stopAt = std::max(stoppingDistance, kArriveDistance) + braking;
        stalled_ = left < kStallRadii * radius && moving < kStallSpeed * speed ? stalled_ + delta : 0;
        if (endInSight && (left <= stopAt || stalled_ >= kStallSeconds)) {
            arriving_ = true;
            Brake();
        }
    }
    // Braking at the destination: it has arrived once it stands.
    if (arriving_ && Vec3{ag.vel[0], ag.vel[1], ag.vel[2]}.Length() < kRestSpeed) {
        arriving_ = false;
        hasDestination_ = false;
    }
}

float NavAgent::remainingDistance() const {
    CrowdView v = View(world(), crowdIndex_);
    if (!v) return hasDestination_ ? Distance(transform().position(), destination_) : 0;
    const dtCrowdAgent& ag = *v.agent;
    Vec3 at = ToVec(ag.npos);
    if (!hasDestination_) return 0;
    // Planning, stopped or braking: the straight line is the best there is.
    if (ag.targetState != DT_CROWDAGENT_TARGET_VALID || !moveRequested_) return Distance(at, destination_);
    float sum = 0;
    for (int i = 0; i < ag.ncorners; ++i) {
        Vec3 c = ToVec(&ag.cornerVerts[i * 3]);
        sum += Distance(at, c);
        at = c;
    }
    // Past the corners the crowd looks ahead to, the rest is at least a straight line.
    if (ag.ncorners > 0 && !(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)) sum += Distance(at, destination_);
    return sum;
}

bool NavAgent::pathPending() const {
    CrowdView v = View(world(), crowdIndex_);
    if (!v || !hasDestination_ || !moveRequested_) return false;
    const unsigned char s = v.agent->targetState;
    return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

Vec3 NavAgent::velocity() const {
    CrowdView v = View(world(), crowdIndex_);
    return v ? ToVec(v.agent->vel) : Vec3{};
}

std::vector<Vec3> NavAgent::PathCorners() const {
    std::vector<Vec3> out;
    CrowdView v = View(world(), crowdIndex_);
    if (!v || !hasDestination_) return out;
    const dtCrowdAgent& ag = *v.agent;
    out.push_back(ToVec(ag.npos));
    for (int i = 0; i < ag.ncorners; ++i) out.push_back(ToVec(&ag.cornerVerts[i * 3]));
    if (ag.ncorners == 0 || !(ag.cornerFlags[ag.ncorners - 1] & DT_STRAIGHTPATH_END)) out.push_back(destination_);
    return out;
}

}  // namespace vl
