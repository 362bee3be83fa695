/*
 * Plays a level by steering the stick, look drag, run key and interface buttons. Steps advance the
 * game through Frame, which refreshes what was seen and heard and may run a flight from an enemy
 * before returning. Paths are planned, where possible, on meshes baked here, in which a locked
 * door is an obstacle only once noticed. PlayLevel asks NextMove for a move, lets Step run it with
 * retries, and repeats until the level ends, time runs out or no move is left. A frame can destroy
 * objects or the level, so pointers needed across one call for a Ref or a fresh lookup.
 */
#include "app/sim/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/core/Search.h"
#include "game/core/UIManager.h"
#include "game/enemies/Character.h"
#include "game/level/DoorLock.h"
#include "game/level/EneregyzerItem.h"
#include "game/player/JoystickPlayerController.h"
#include "game/player/PlayerComponent.h"
#include "game/player/PlayerController.h"
#include "game/services/AdsServices.h"
#include "harness/Scenario.h"
#include "sdk/ads/TestAdNetwork.h"

namespace vl {
namespace {

// A limit per frame and per axis, not per second: a half turn takes 23 frames at this rate (180 /
// 8 = 22.5). Evade doubles it.
constexpr float kTurnPerFrame = 8;      // degrees: a quick thumb on the look surface
constexpr float kWalkSeconds = 120;     // game time one walk may take
constexpr float kCornerReached = 0.4f;  // m
constexpr float kDoorNearPath = 0.9f;   // m: a locked door this close to the path stands in the way
constexpr float kDoorApproach = 1.5f;   // m in front of a door, where the player stops to unlock it
constexpr float kSearchReach = 2.5f;    // m, origin to origin: well inside the aim scan's 3 m
constexpr float kDoorNoticed = 4.5f;    // m: a door that stays shut this close is known to be locked
constexpr float kHalfView = 50;         // degrees either side of the view's centre (a 64-degree phone view, landscape)
constexpr float kHeardGain = 0.05f;     // the growl is heard above this loudness
constexpr Vec3 kFlat{1, 0, 1};          // keeps the level part of a vector
constexpr float kFlightSeconds = 10;    // a flight ends by then: round a corner and on with the errand
constexpr float kFlightRest = 20;       // s between flights
constexpr float kLowStamina = 0.35f;    // below this an energizer is worth a detour

// The height is dropped before normalising, so a target above or below still gives a level
// direction of full length.
Vec3 FlatDir(Vec3 from, Vec3 to) {
    Vec3 d = to - from;
    d.y = 0;
    return d.Normalized();
}

// Distance on the ground from p to the nearest point of the segment, not of the endless line. For
// a (0, 0), b (4, 0) and p (5, 1), t comes to 20 / 16 = 1.25 and is clamped to 1, so the result is
// the 1.41 m to b. A segment of no length keeps t at 0 and measures to a.
float SegmentDistance(Vec3 p, Vec3 a, Vec3 b) {
    const float abx = b.x - a.x, abz = b.z - a.z;
    const float len = abx * abx + abz * abz;
    float t = len > 0 ? ((p.x - a.x) * abx + (p.z - a.z) * abz) / len : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    return GroundDistance(p, {a.x + abx * t, 0, a.z + abz * t});
}

// Measures in three dimensions, so stairs count, unlike the GroundDistance used for arrival tests.
// Fewer than two corners give 0; writing i + 1 on the left keeps an empty list from wrapping the
// unsigned size.
float Length(const std::vector<Vec3>& corners) {
    float length = 0;
    for (size_t i = 0; i + 1 < corners.size(); ++i) length += Distance(corners[i], corners[i + 1]);
    return length;
}

// Null when no level is loaded. The pointer is good until the next frame runs, since that frame
// may load another scene; the helpers below look the level up afresh at each call and give null or
// 0 without one.
GameManager* Level() { return GameManager::instance.get(); }
PlayerController* Player() {
    GameManager* level = Level();
    return level ? level->player.get() : nullptr;
}
int KeysHeld() {
    GameManager* level = Level();
    return level ? level->GetKeyCount() : 0;
}
PlayerComponent* PlayerState() {
    GameManager* level = Level();
    return level ? level->GetPlayerInteraction() : nullptr;
}

// Paths start on the floor, but the player object's origin need not be there, so the bottom of the
// mover's capsule is used. With the origin at y 1, centre 0 and height 2, the feet are at 1 + 0 -
// 1 = 0. Without a mover the origin itself is taken.
Vec3 Feet(const PlayerController& p) {
    Vec3 at = p.transform().position();
    if (const CharacterMover* m = p.GetComponent<CharacterMover>()) at.y += m->center.y - m->height * 0.5f;
    return at;
}
// How far above the feet the player object (the aim ray's origin) is.
float AimHeight(const PlayerController& p) { return p.transform().position().y - Feet(p).y; }
// Sight is judged from the camera. The aim ray is a different line: it starts at the player
// object's own position, which is why the approach methods use AimHeight instead.
Vec3 Eye(const PlayerController& p) {
    if (const Transform* camera = p.transform().Find("Camera")) return camera->position();
    return p.transform().position();
}

// Where the aim ray should meet an object: the middle of its collider.
Vec3 AimPoint(const SceneObject& o) {
    // Without a collider a point one metre above the object's origin stands in, so the aim does
    // not go to the floor.
    if (const Collider* c = o.GetComponent<Collider>()) return c->worldCenter();
    return o.transform().position() + Vec3{0, 1, 0};
}

bool Active(const Ref<SceneObject>& o) { return o && o->activeInHierarchy(); }
// A ray may meet a child's collider, a door leaf or a drawer, so hits below `o` in the hierarchy
// count as `o`.
bool Part(const SceneObject* hit, const SceneObject& o) {
    return hit && (hit == &o || hit->transform().IsChildOf(o.transform()));
}
// Nothing but `o` (or nothing at all) between `from` and `to`.
bool ClearLine(Vec3 from, Vec3 to, const SceneObject* o = nullptr) {
    const Vec3 d = to - from;
    const float length = d.Length();
    // Keeps the division below from dividing by zero when both points coincide.
    if (length < 1e-3f) return true;
    RaycastHit hit;
    // The ray stops 5 cm short, so a surface lying exactly at `to` does not count as something in
    // between.
    if (!Physics::Raycast(from, d / length, length - 0.05f, hit)) return true;
    return o && Part(hit.object, *o);
}

// Sets `error` and gives false, for the many ways a step can end early.
bool Fail(std::string& error, std::string what) {
    error = std::move(what);
    return false;
}
template <class T>
bool Shown(const Ref<T>& c) { return c && c->object().activeInHierarchy(); }

// None also when no test ad network is installed, so callers need no check of their own.
ads::OverlayKind Overlay() {
    auto network = AdsServices::TestNetwork();
    return network ? network->CurrentOverlay().kind : ads::OverlayKind::None;
}

std::string Metres(float m) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f m", m);
    return text;
}

}  // namespace

Autopilot::Autopilot(ScenarioRun& run, Narrator narrate) : Autopilot(run, Options{}, std::move(narrate)) {}
Autopilot::Autopilot(ScenarioRun& run, Options options, Narrator narrate)
    : run_(run), options_(options), narrate_(std::move(narrate)) {}
Autopilot::~Autopilot() = default;

// ---------------------------------------------------------------- the floor plan

void Autopilot::Remember() {
    // A new level (or the same one loaded again) is a new building to learn.
    GameManager* level = Level();
    // Compared on each frame through Look and before each use of the plan. While the level stays
    // the same, what was learned is kept; when it changes, all of it goes at once.
    if (level == levelSeen_.get()) return;
    levelSeen_ = level;
    floorPlan_.reset();
    knownMesh_.reset();
    knownMeshBaked_ = false;
    knownMeshDoors_.clear();
    // KnownMesh reads these doors through plain pointers, so they must not outlive the level they
    // came from.
    knownLocked_.clear();
    seenItems_.clear();
    enemies_.clear();
    samples_.clear();
    visited_.clear();
}

// The boxes of the building with the locked doors' boxes left out but for `standing`.
std::unique_ptr<NavMesh> Autopilot::BakeWith(const std::set<const DoorLock*>& standing) {
    // A NavBox carries no link to its door here, so the doors to leave out are remembered by the
    // centre of their collider and matched by position below. A lock that is disabled, already
    // open or without a collider adds nothing to the list.
    std::vector<Vec3> open;
    for (DoorLock* lock : run_.world().FindAll<DoorLock>())
        if (lock->enabled() && !lock->unlocked && !standing.count(lock) && lock->doorCollider)
            open.push_back(lock->doorCollider->worldCenter());
    std::vector<NavBox> boxes;
    const NavWorld* nav = run_.world().Find<NavWorld>();
    if (!nav) return nullptr;
    // A box whose centre lies within 1 cm of a listed door's centre is that door's box and is
    // dropped. Collider and box have to be read in the same frame, or a moving door would no
    // longer match.
    for (const NavBox& b : nav->CollectBoxes())
        if (std::none_of(open.begin(), open.end(), [&](Vec3 c) { return Distance(c, b.center) < 0.01f; })) boxes.push_back(b);
    const NavSurface* surface = run_.world().FindFirst<NavSurface>();
    if (!surface) return nullptr;
    std::string error;
    return NavMesh::Bake(boxes, surface->settings(), error);
}

const NavMesh* Autopilot::FloorPlan() {
    Remember();
    // The level's own mesh shuts every closed door to paths; a person knows a closed
    // door opens as they come near, so the plan is baked with every doorway open.
    if (!floorPlan_) floorPlan_ = BakeWith({});
    // floorPlan_ stays empty when the bake gave nothing. The level's own mesh then serves, and the
    // bake is tried again at the next call.
    if (floorPlan_) return floorPlan_.get();
    NavWorld* nav = run_.world().Find<NavWorld>();
    return nav ? nav->mesh() : nullptr;
}

// The floor plan with the doors found locked put back as obstacles. A door unlocked since then
// drops out of the set, which makes the set differ from the baked one and so leads to a new bake.
// With no such door the plain floor plan is returned.
const NavMesh* Autopilot::KnownMesh() {
    const NavMesh* plan = FloorPlan();
    std::set<const DoorLock*> locked;
    for (const DoorLock* d : knownLocked_)
        if (!d->unlocked) locked.insert(d);
    if (locked.empty()) return plan;
    // knownMeshBaked_ records that a bake was tried even if it gave no mesh, so a failing bake is
    // not repeated on each call for the same doors; the floor plan is used in its place.
    if (!knownMeshBaked_ || locked != knownMeshDoors_) {
        knownMeshBaked_ = true;
        knownMeshDoors_ = locked;
        knownMesh_ = BakeWith(locked);
    }
    return knownMesh_ ? knownMesh_.get() : plan;
}

// Tries two meshes. The first has the known locked doors standing and must give a complete path
// that ends within 1 m of the target. The second has the doorways open and accepts a partial path
// too. The flag is false for the second even when no door lies on it, so a caller must still look
// for one with FirstLockedDoorOn, and must check where the path ends.
bool Autopilot::Plan(Vec3 from, Vec3 to, std::vector<Vec3>& corners, bool& aroundLockedDoors) {
    corners.clear();
    if (const NavMesh* mesh = KnownMesh(); mesh && mesh->CalculatePath(from, to, corners) == NavPathStatus::Complete &&
                                           !corners.empty() && GroundDistance(corners.back(), to) < 1.0f) {
        aroundLockedDoors = true;
        return true;
    }
    corners.clear();
    aroundLockedDoors = false;
    const NavMesh* plan = FloorPlan();
    return plan && plan->CalculatePath(from, to, corners) != NavPathStatus::None && !corners.empty();
}

// Infinity stands for no usable way, so results can be compared directly. The 1 m test at the end
// is needed because Plan lets partial paths through: one that stops 3 m from a shelf gives
// infinity, not its length. With aroundDoors set, a path that may need a locked door opened is
// infinite too.
float Autopilot::PathLength(Vec3 from, Vec3 to, bool aroundDoors) {
    std::vector<Vec3> corners;
    bool around = false;
    if (!Plan(from, to, corners, around) || (aroundDoors && !around) || GroundDistance(corners.back(), to) > 1.0f)
        return std::numeric_limits<float>::infinity();
    return Length(corners);
}

// Finds a floor point near the spot from which the search can be offered, and leaves `out`
// unchanged when there is none. The candidates are checked with rays, then ranked by the walk to
// them, because the point nearest in a straight line may be in the next room.
bool Autopilot::SpotApproach(SceneObject& spot, Vec3& out) {
    PlayerController* p = Player();
    const NavMesh* mesh = FloorPlan();
    if (!p || !mesh) return false;
    const Vec3 origin = spot.transform().position();
    const Vec3 aim = AimPoint(spot);
    const float up = AimHeight(*p);
    const Vec3 feet = Feet(*p);
    // Rings round the spot; a point counts when the aim from there meets the spot
    // first (not the wall it backs on to) and within the search distance.
    std::vector<std::pair<float, Vec3>> points;
    for (float radius : {1.0f, 1.4f, 1.8f, 2.2f, 2.6f})
        for (int k = 0; k < 16; ++k) {
            // Sixteen directions, 22.5 degrees apart, on five rings: at most 80 candidates.
            const float a = k * (2 * kPi / 16);
            const Vec3 want{origin.x + radius * std::sin(a), origin.y, origin.z + radius * std::cos(a)};
            Vec3 on;
            // The sampled point may be pulled sideways to the nearest floor; more than 30 cm of
            // that puts it somewhere other than the place asked for.
            if (!mesh->SamplePosition(want, 0.3f, on) || GroundDistance(on, want) > 0.3f) continue;
            const Vec3 eye = on + Vec3{0, up, 0};
            // Measured from the aim height, so the ground distance allowed is smaller than the
            // reach: with the ray starting 1 m above the spot's origin it is the root of 2.5² -
            // 1², about 2.29 m. A point of the widest ring passes only after being pulled inwards.
            if (Distance(eye, origin) > kSearchReach) continue;
            RaycastHit hit;
            // The spot object itself has to be hit first. A hit on a child is not accepted here,
            // unlike in ClearLine.
            if (!Physics::Raycast(eye, (aim - eye).Normalized(), Physics::Infinity, hit) || hit.object != &spot) continue;
            points.push_back({GroundDistance(on, feet), on});
        }
    if (points.empty()) return false;
    // Sorted by straight distance so that only the first eight need a path worked out, up to twice
    // each.
    std::sort(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // The nearest walk round the doors known to be locked; through them when there is none.
    for (bool around : {true, false}) {
        float best = std::numeric_limits<float>::infinity();
        for (size_t i = 0; i < points.size() && i < 8; ++i) {
            const float length = PathLength(feet, points[i].second, around);
            if (length < best) best = length, out = points[i].second;
        }
        if (best < std::numeric_limits<float>::infinity()) return true;
    }
    return false;
}

namespace {
// A point on `door` that the aim from `eye` meets first: its middle, or either half when
// something (the enemy waiting at the door) stands in front of the middle.
bool DoorAim(const DoorLock& door, Vec3 eye, Vec3& aim) {
    // The door's sideways axis, levelled so that a tilted door still gives offsets along the
    // floor.
    Vec3 along = door.transform().right();
    along.y = 0;
    along = along.Normalized();
    for (float aside : {0.0f, 0.45f, -0.45f}) {
        aim = AimPoint(door.object()) + along * aside;
        if (ClearLine(eye, aim, &door.object())) return true;
    }
    return false;
}
}  // namespace

// Finds a place to stand in front of the door on the side where `from` lies. The first candidate
// to pass every test is taken, so the order of the two loops is the order of preference: 15 places
// in all, five sideways offsets for each distance.
bool Autopilot::DoorApproach(const DoorLock& door, Vec3 from, Vec3& out) {
    PlayerController* p = Player();
    const NavMesh* mesh = FloorPlan();
    if (!p || !mesh) return false;
    const Vec3 at = door.transform().position();
    Vec3 across = door.transform().forward();
    across.y = 0;
    across = across.Normalized();
    // Which side of the door plane `from` is on. For a door at the origin facing +z and `from` at
    // z -3 the side is -1, and the first place tried is at z -1.5. A point exactly in the plane
    // counts as in front.
    const float side = Dot(from - at, across) >= 0 ? 1.0f : -1.0f;
    const float up = AimHeight(*p);
    // Straight in front first, then a little to either side and nearer.
    for (float back : {kDoorApproach, 1.2f, 1.9f})
        for (float aside : {0.0f, 0.4f, -0.4f, 0.8f, -0.8f}) {
            const Vec3 along = Cross(Vec3::Up(), across);
            const Vec3 want = at + across * (back * side) + along * aside;
            Vec3 on;
            if (!mesh->SamplePosition(want, 0.4f, on) || GroundDistance(on, want) > 0.4f) continue;
            if (Dot(on - at, across) * side < 0.8f) continue;  // snapped through to the other side
            const Vec3 eye = on + Vec3{0, up, 0};
            if (Distance(eye, at) > kSearchReach) continue;
            // Standing close is not enough: some part of the door has to be the first thing the
            // aim ray meets.
            if (Vec3 aim; !DoorAim(door, eye, aim)) continue;
            out = on;
            return true;
        }
    return false;
}

// Returns the locked door met first when walking the corners, not the one nearest to the player. A
// path with fewer than two corners has no segments and gives null. With knownOnly, doors that have
// not been noticed yet are passed over.
DoorLock* Autopilot::FirstLockedDoorOn(const std::vector<Vec3>& corners, bool knownOnly) {
    DoorLock* first = nullptr;
    float firstAlong = std::numeric_limits<float>::infinity();
    for (DoorLock* lock : run_.world().FindAll<DoorLock>()) {
        if (!lock->enabled() || lock->unlocked || (knownOnly && !knownLocked_.count(lock))) continue;
        float along = 0;
        for (size_t i = 0; i + 1 < corners.size(); ++i) {
            if (SegmentDistance(lock->transform().position(), corners[i], corners[i + 1]) <= kDoorNearPath) {
                // The way so far plus the distance from this corner to the door. For corners (0,
                // 0), (5, 0), (5, 4) and a door at (5, 3), the first segment misses it and adds 5,
                // the second meets it and adds 3: the door is 8 m along.
                along += GroundDistance(corners[i], lock->transform().position());
                if (along < firstAlong) firstAlong = along, first = lock;
                break;
            }
            along += GroundDistance(corners[i], corners[i + 1]);
        }
    }
    return first;
}

std::string Autopilot::Describe(const SceneObject& o) {
    // The furniture prefabs are told apart by a part only they have.
    static const std::pair<const char*, const char*> kinds[] = {
        {"Drawers", "desk"}, {"Board0", "bookshelf"}, {"Drawer0", "cabinet"}, {"Vent", "locker"}, {"DoorL", "wardrobe"}, {"Lid", "crate"}};
    // The first part found decides, so the table's order matters for furniture that has more than
    // one of them. Anything else keeps its bare name.
    for (const auto& [part, kind] : kinds)
        if (o.transform().Find(part)) return std::string("the ") + kind + " " + o.name();
    return o.name();
}

// ---------------------------------------------------------------- hands

bool Autopilot::Frame() {
    // False tells the running step to give up, because time is up or the player is caught. True
    // does not promise that the level, the player or any object is still there.
    if (clock_ > deadline_) return false;  // the level's time is up: every step ends here
    run_.RunFrame();
    // lastSeconds_ is set back by WalkTo, while clock_ runs on through the pilot's life and is the
    // time base for the senses, the flights and the deadline.
    lastSeconds_ += run_.frameDelta();
    clock_ += run_.frameDelta();
    if (afterFrame) afterFrame();
    // A person closes a covering ad as soon as it lets them; the headless network
    // plays it through at once. The game stands still under it, so a scenario's steps in a
    // level close it too; the one at the level's end is left for the scenario to look at.
    GameManager* level = Level();
    const bool playing = level && level->state == LevelState::Playing;
    if ((watchAds_ || playing) && Overlay() == ads::OverlayKind::Interstitial) run_.Execute("ads watch", "autopilot", 0);
    if (level && level->state == LevelState::Caught) {
        caught_ = true;
        // Stick and run key are let go at the catch, so nothing is still held when a revival puts
        // the player back in the level.
        Stick({});
        Running(false);
        return false;
    }
    // Comes after the frame has run and before Threatened, which trusts only what was sensed in
    // the last 0.2 s.
    Look();
    // After a flight it gets on with the errand for a while: a chase that does not let
    // go is outwalked to the next spot, not run from for ever.
    if (options_.evade && !evading_ && level && level->state == LevelState::Playing && clock_ - lastFlight_ > kFlightRest &&
        Threatened()) {
        // Evade runs frames through this same method; the flag stops those from starting a flight
        // inside the flight. Afterwards interrupted_ tells the walk or search that called Frame
        // that the player is no longer where it left them.
        evading_ = true;
        Evade();
        evading_ = false;
        lastFlight_ = clock_;
        interrupted_ = true;
        if (caught_) return false;
    }
    return true;
}

// Lets game time pass while standing still. It may end early on a catch or the deadline, and
// reports neither, so callers look at caught_ or the clock where it matters.
void Autopilot::Hold(float seconds) {
    Stick({});
    for (float t = 0; t < seconds; t += run_.frameDelta())
        if (!Frame()) return;
}

// Walks pass {0, speed} and steer by turning the view, and pass {} when they stop. Without a
// player or a joystick the call does nothing.
void Autopilot::Stick(Vec2 value) {
    if (PlayerController* p = Player())
        if (JoystickPlayerController* stick = p->joystick.get()) stick->inputVector = value;
}

// Called on each frame of a flight with the wish for that moment. runKeyDown_ mirrors the queued
// key state, so events go out only on a change. If the press on one frame started no run, the next
// call releases the key and the one after presses it again. Empty stamina counts as not wanting to
// run.
void Autopilot::Running(bool on) {
    // The run key goes down while the stick is held: the run rule starts a run only
    // on the frame it goes down, so a press that found the stick still is let go and
    // pressed again on the next frame.
    PlayerComponent* state = PlayerState();
    if (!state) return;
    Input& input = run_.world().input();
    if (on && state->Stamina() > 0) {
        if (!runKeyDown_) {
            input.QueueKey(Key::LeftShift, true);
            runKeyDown_ = true;
        } else if (!state->IsRunning()) {
            input.QueueKey(Key::LeftShift, false);
            runKeyDown_ = false;
        }
    } else if (runKeyDown_) {
        input.QueueKey(Key::LeftShift, false);
        runKeyDown_ = false;
    }
}

// Turns the view towards a point by at most maxDegrees on each axis, so a large turn takes several
// calls with a frame between them. With `level` set the pitch goes back to the horizon, as walking
// needs. Dividing by the sensitivity turns degrees into the drag that Look takes, hence the guard
// against zero.
void Autopilot::Turn(Vec3 towards, float maxDegrees, bool level) {
    PlayerController* p = Player();
    if (!p || p->lookSensitivity <= 0) return;
    const Vec3 from = p->transform().position();
    const Vec3 d = towards - from;
    // Yaw 0 faces +z, so x comes first in atan2. Pitch is positive downwards, so the elevation
    // below is negated.
    const float wantYaw = std::atan2(d.x, d.z) * kRad2Deg;
    const float wantPitch = level ? 0.0f : -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * kRad2Deg;
    const Vec3 e = p->transform().eulerAngles();
    // Wrapping picks the short way round: from yaw 350 to a wanted 10 the plain difference is
    // -340, which wraps to 20 and is then clamped to 8 degrees to the right.
    const float yaw = std::clamp(WrapAngle180(wantYaw - e.y), -maxDegrees, maxDegrees);
    const float pitch = std::clamp(wantPitch - WrapAngle180(e.x), -maxDegrees, maxDegrees);
    // A look drag: x turns right, y looks up.
    p->Look({yaw / p->lookSensitivity, -pitch / p->lookSensitivity});
}

// Turns until the view is within 1.5 degrees of the point. Running out of `seconds` gives true as
// well; false means only that the player is gone or a frame ended the step. Callers therefore
// check whether the button appeared and do not take true as proof of the aim.
bool Autopilot::AimAt(Vec3 point, float seconds) {
    for (float t = 0; t < seconds; t += run_.frameDelta()) {
        PlayerController* p = Player();
        if (!p) return false;
        Turn(point, kTurnPerFrame, false);
        const Vec3 want = (point - p->transform().position()).Normalized();
        if (Angle(p->transform().forward(), want) < 1.5f) return true;
        if (!Frame()) return false;
    }
    return true;
}

// ---------------------------------------------------------------- eyes and ears

bool Autopilot::Sees(const SceneObject& o, Vec3 point, float range, float halfAngle) {
    PlayerController* p = Player();
    if (!p) return false;
    const Vec3 eye = Eye(*p);
    const Vec3 d = point - eye;
    if (d.Length() > range) return false;
    // The angle is taken on the ground plane, so something on the floor or high on a shelf is in
    // view when its direction is; looking up or down plays no part.
    if (Angle(Scale(p->transform().forward(), kFlat), Scale(d, kFlat)) > halfAngle) return false;
    return ClearLine(eye, point, &o);
}

// Updates the pilot's picture of the level from the player's current place. Everything else asks
// the records made here, so it knows an enemy's last sensed place, not the true one.
void Autopilot::Look() {
    Remember();
    PlayerController* p = Player();
    GameManager* level = Level();
    if (!p || !level) return;
    const Vec3 feet = Feet(*p);
    const Vec3 eye = Eye(*p);
    const float dt = run_.frameDelta();
    for (Character* c : run_.world().FindAll<Character>()) {
        // One record per enemy, kept after it is out of sight. `who` is a handle that turns null
        // when the enemy is destroyed, which is why each reader tests it first.
        auto it = std::find_if(enemies_.begin(), enemies_.end(), [&](const Enemy& e) { return e.who.get() == c; });
        if (it == enemies_.end()) {
            enemies_.push_back({});
            it = enemies_.end() - 1;
            it->who = c;
        }
        Enemy& e = *it;
        const Vec3 at = c->transform().position();
        const Vec3 body = at + Vec3{0, 1.2f, 0};
        e.seen = Sees(c->object(), body, 40, kHalfView);
        e.heard = false;
        if (const AudioSource* growl = c->GetComponent<AudioSource>(); growl && growl->isPlaying()) {
            const StereoGain g = SourceGain(*growl, &p->transform());
            // Through a wall it is heard muffled.
            const float loud = (g.left + g.right) * 0.5f * (ClearLine(eye, body, &c->object()) ? 1.0f : 0.5f);
            // Half of the loudness is lost behind an obstacle: gains of 0.08 and 0.06 average 0.07
            // and are heard in the open, but behind a wall they count 0.035 and fall under the
            // limit.
            e.heard = loud >= kHeardGain;
        }
        // An enemy not sensed now keeps its old place, distance and closing speed. These are
        // memories whose age is clock_ - lastSensed, and each reader sets its own limit on that
        // age.
        if (!e.seen && !e.heard) continue;
        const float distance = GroundDistance(at, feet);
        // The speed is worked out from the previous place and time, so this has to come before
        // e.at and e.lastSensed are overwritten. After a gap of half a second or more the old
        // place says nothing about the present pace, and the average starts again at 0.
        if (clock_ - e.lastSensed < 0.5f) {
            // Its own pace towards the player, not the player's towards it.
            const float rate = Dot(at - e.at, FlatDir(at, feet)) / std::max(dt, clock_ - e.lastSensed);
            // A running average that needs several frames to build up: an enemy coming straight on
            // at 3 m/s gives 0.3 after the first frame and 0.57 after the second. One jerky frame
            // therefore cannot look like a charge.
            e.closing = e.closing * 0.9f + rate * 0.1f;
        } else {
            e.closing = 0;
        }
        e.at = at;
        e.distance = distance;
        e.lastSensed = clock_;
        // Only a seen enemy can be facing the player; a growl alone does not tell the direction it
        // looks in.
        e.facingMe = e.seen && Angle(Scale(c->transform().forward(), kFlat), Scale(feet - at, kFlat)) < 30;
    }
    // Enemies are checked on each call, items and doors on every tenth, as each costs rays against
    // the level.
    if (++lookTick_ % 10 != 0) return;
    // Keys and energizers catch the eye in view; doors that stay shut close by are locked.
    auto glance = [&](SceneObject& o) {
        const Vec3 at = o.transform().position();
        // Either in view within 25 m, or less than 5 m away in any direction as long as nothing
        // stands in between.
        if (Sees(o, at, 25, 60) || (Distance(eye, at) < 5 && ClearLine(eye, at, &o))) seenItems_.insert(&o);
    };
    for (const Ref<SceneObject>& key : level->keyObjects)
        if (Active(key) && !seenItems_.count(key.get())) glance(*key);
    for (EneregyzerItem* item : run_.world().FindAll<EneregyzerItem>())
        if (!seenItems_.count(&item->object())) glance(item->object());
    for (DoorLock* lock : run_.world().FindAll<DoorLock>())
        if (lock->enabled() && !lock->unlocked && !knownLocked_.count(lock) && GroundDistance(lock->transform().position(), feet) < kDoorNoticed &&
            ClearLine(eye, AimPoint(lock->object()), &lock->object()))
            knownLocked_.insert(lock);
}

// Whether to break off the errand now. During a search, or with the controls disabled, the player
// could not move anyway, so the answer is no.
bool Autopilot::Threatened() {
    const PlayerComponent* state = PlayerState();
    const PlayerController* p = Player();
    if (!state || !p || state->IsSearching() || !p->enabled()) return false;
    for (const Enemy& e : enemies_) {
        if (!e.who || clock_ - e.lastSensed > 0.2f) continue;
        // It sees straight ahead: in front of it is where it finds the player.
        if (e.seen && e.facingMe && e.distance < 15) return true;
        // A growl alone counts only when near and clearly approaching, so an enemy pacing behind a
        // wall does not set off a flight.
        if (e.heard && e.closing > 1.5f && e.distance < 4.5f) return true;
    }
    return false;
}

// Chooses a point to run to. Sample points are first sifted by straight distances and directions,
// which is cheap; the best ten then get real paths for both the player and the enemy. A strict
// round comes first and a looser one after it. Without an enemy sensed in the last 6 s the result
// is false. The paths use the mesh with known locked doors standing, so no refuge lies behind one.
bool Autopilot::Refuge(Vec3& out) {
    PlayerController* p = Player();
    const NavMesh* mesh = KnownMesh();
    if (!p || !mesh) return false;
    if (samples_.empty()) {
        // Points on the floor plan every few metres, the rooms and corridors to run to.
        std::vector<Vec3> tris;
        const NavMesh* plan = FloorPlan();
        if (!plan) return false;
        plan->AppendTriangles(tris);
        // Starts inside out, so the first vertex sets both corners of the bounding box.
        Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        for (Vec3 v : tris) lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)}, hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
        for (float x = lo.x; x <= hi.x; x += 2.5f)
            for (float z = lo.z; z <= hi.z; z += 2.5f) {
                Vec3 on;
                // The grid is laid at the mesh's lowest height, and points nearer than 1.2 m to
                // one already taken are left out, since neighbouring grid points can be pulled to
                // the same piece of floor.
                if (plan->SamplePosition({x, lo.y, z}, 1.0f, on) &&
                    std::none_of(samples_.begin(), samples_.end(), [&](Vec3 s) { return GroundDistance(s, on) < 1.2f; }))
                    samples_.push_back(on);
            }
    }
    const Vec3 me = Feet(*p);
    // The threat: the nearest enemy sensed lately.
    const Enemy* threat = nullptr;
    for (const Enemy& e : enemies_)
        if (e.who && clock_ - e.lastSensed < 6 && (!threat || e.distance < threat->distance)) threat = &e;
    if (!threat) return false;
    const Vec3 enemy = threat->at;
    const Vec3 toEnemy = FlatDir(me, enemy);
    const Vec3 heading = threat->who ? Scale(threat->who->transform().forward(), kFlat) : Vec3{};
    struct Candidate {
        float score;
        Vec3 at;
    };
    std::vector<Candidate> candidates;
    const float mine = GroundDistance(me, enemy);
    for (int strict = 1; strict >= 0; --strict) {
        candidates.clear();
        for (Vec3 s : samples_) {
            const float reach = GroundDistance(me, s);
            // Nearer than 4 m gains nothing on the enemy, and beyond 35 m the run could not be
            // finished within a flight.
            if (reach < 4 || reach > 35) continue;
            const float theirs = GroundDistance(s, enemy);
            // The strict round wants a place at least 3 m farther from the enemy than the player
            // is now.
            if (strict && theirs < mine + 3) continue;
            // The dot product is the cosine of the angle to the enemy's direction: the strict
            // round refuses places within about 73 degrees of it, the loose one within about 46.
            if (Dot(FlatDir(me, s), toEnemy) > (strict ? 0.3f : 0.7f)) continue;
            // Not where it is heading.
            if (strict && Angle(heading, Scale(s - enemy, kFlat)) < 25) continue;
            // A rough score for sorting only: far from the enemy is good, and a long way for the
            // player costs half its length.
            candidates.push_back({theirs - 0.5f * reach, s});
        }
        std::sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
        // The walk there against the enemy's: a dead end it reaches first is no refuge.
        float best = -1e9f;
        for (size_t i = 0; i < candidates.size() && i < 10; ++i) {
            std::vector<Vec3> corners, theirs;
            if (mesh->CalculatePath(me, candidates[i].at, corners) != NavPathStatus::Complete || corners.size() < 2) continue;
            // The place may lie away from the enemy while the way out of the room leads towards
            // it, so the first leg is tested as well (0.6 is about 53 degrees).
            if (Dot(FlatDir(me, corners[1]), toEnemy) > 0.6f) continue;
            bool past = false;
            // No leg may pass within 2.5 m of where the enemy was last sensed.
            for (size_t k = 0; k + 1 < corners.size() && !past; ++k) past = SegmentDistance(enemy, corners[k], corners[k + 1]) < 2.5f;
            if (past) continue;
            const float myWay = Length(corners);
            const float theirWay = mesh->CalculatePath(enemy, candidates[i].at, theirs) == NavPathStatus::Complete ? Length(theirs) : 1e3f;
            const bool hidden = !ClearLine(enemy + Vec3{0, 1.5f, 0}, candidates[i].at + Vec3{0, 1.5f, 0});
            // Mostly the lead over the enemy. With 20 m for the enemy, 12 m for the player and the
            // place out of its sight, the score is 20 - 12 + 5 + 3.6 = 16.6. A place the enemy has
            // no path to counts as 1000 m for it. The last term slightly favours longer runs, up
            // to 20 m.
            const float score = theirWay - myWay + (hidden ? 5.0f : 0.0f) + std::min(myWay, 20.0f) * 0.3f;
            if (score > best) best = score, out = candidates[i].at;
        }
        // Still at its starting value when no candidate survived, and then the looser round
        // follows.
        if (best > -1e9f) return true;
    }
    // Nowhere good: straight away from it, as far as the floor goes.
    Vec3 on;
    if (mesh->SamplePosition(me - toEnemy * 8.0f, 3.0f, on)) {
        out = on;
        return true;
    }
    return false;
}

// Runs from the enemy for at most kFlightSeconds and returns as soon as it is quiet or far off.
// The caller must have set evading_ and afterwards marks the errand as interrupted. It gives no
// result; a catch shows in caught_.
void Autopilot::Evade() {
    ++report_.evasions;
    if (narrate_) narrate_("The enemy is coming: running for it.");
    Vec3 refuge{};
    bool haveRefuge = false;
    // Large enough to make the first pass plan at once.
    float sincePlan = 1e9f;
    std::vector<Vec3> corners;
    size_t next = 0;
    float quietFor = 0;
    for (float t = 0; t < kFlightSeconds; t += run_.frameDelta()) {
        PlayerController* p = Player();
        GameManager* level = Level();
        if (!p || !level || level->state != LevelState::Playing) break;
        const Vec3 feet = Feet(*p);
        bool sensed = false;
        float nearest = 1e9f;
        for (const Enemy& e : enemies_)
            if (e.who && clock_ - e.lastSensed < 0.2f) sensed = true, nearest = std::min(nearest, e.distance);
        // Seconds since an enemy was last sensed, back to 0 whenever one is.
        quietFor = sensed ? 0 : quietFor + run_.frameDelta();
        float closing = 0;
        for (const Enemy& e : enemies_)
            if (e.who && clock_ - e.lastSensed < 0.3f) closing = std::max(closing, e.closing);
        // Wider than Threatened, which starts a flight: once running, an enemy approaching at a
        // moderate pace within 15 m is enough to keep going. The gap between the two keeps the
        // pilot from stopping and starting by turns.
        const bool close = Threatened() || (sensed && closing > 0.8f && nearest < 15);
        if (!close && quietFor > 1.5f) break;                  // out of its way: carry on
        if (!close && sensed && nearest > 12 && t > 2) break;  // far off and not coming this way
        const bool atRefuge = haveRefuge && GroundDistance(feet, refuge) < 0.8f;
        // A new refuge is picked at most once a second while the enemy is close, sooner when the
        // refuge was reached and the enemy is still there. As long as none has been found it is
        // tried on each frame.
        if ((sincePlan > 1.0f && close) || !haveRefuge || (atRefuge && close && sincePlan > 0.3f)) {
            haveRefuge = Refuge(refuge);
            sincePlan = 0;
            corners.clear();
            bool around = false;
            if (haveRefuge) Plan(feet, refuge, corners, around);
            // Corner 0 is the place the path starts from, so walking aims at corner 1.
            next = corners.size() > 1 ? 1 : 0;
        }
        sincePlan += run_.frameDelta();
        if (corners.empty() || (next + 1 >= corners.size() && GroundDistance(feet, corners.back()) < 0.6f)) {
            // At the refuge: keep still and listen, facing where it would come from.
            Stick({});
            Running(false);
            if (!Frame()) return;
            continue;
        }
        while (next + 1 < corners.size() && GroundDistance(feet, corners[next]) < kCornerReached) ++next;
        Vec3 aim = corners[next];
        aim.y = p->transform().position().y;
        Turn(aim, kTurnPerFrame * 2, true);
        const float off = Angle(Scale(p->transform().forward(), kFlat), FlatDir(p->transform().position(), aim));
        // Creeps while the view is more than 70 degrees off, so that it keeps moving without
        // running the wrong way during the turn.
        Stick({0, off > 70 ? 0.2f : 1.0f});
        // Run while it is near and stamina lasts.
        Running((close || (quietFor < 1 && nearest < 12)) && off < 45);
        if (!Frame()) return;
    }
    Stick({});
    Running(false);
}

// Whether an enemy sensed within the last `seconds` was nearer than `metres` to the player. It is
// softer than Threatened, as it asks neither that the enemy faces the player nor that it comes on
// fast.
bool Autopilot::EnemyAbout(float metres, float seconds) const {
    // Seen, or heard coming nearer: a growl behind a wall that keeps its distance is no reason to run.
    for (const Enemy& e : enemies_)
        if (e.who && clock_ - e.lastSensed < seconds && e.distance < metres && (e.seen || e.closing > 0.5f)) return true;
    return false;
}

// Judged by where an enemy was last sensed, up to 12 s ago, against a place and not against the
// player. It is used to put off errands, not to start a flight.
bool Autopilot::Dangerous(Vec3 point) const {
    for (const Enemy& e : enemies_)
        if (e.who && clock_ - e.lastSensed < 12 && GroundDistance(e.at, point) < 9) return true;
    return false;
}

// True when a detour was made, even one that failed and left its reason in `error`; false when
// stamina is high enough or no known energizer is worth it. Only items seen by Look, away from
// enemies and less than 30 m of path away come into question.
bool Autopilot::StaminaStop(std::string& error) {
    const PlayerComponent* state = PlayerState();
    PlayerController* p = Player();
    if (!state || !p || state->Stamina() >= kLowStamina) return false;
    SceneObject* best = nullptr;
    float bestLength = 30;
    for (EneregyzerItem* item : run_.world().FindAll<EneregyzerItem>()) {
        if (!seenItems_.count(&item->object()) || item->object().destroyPending() || Dangerous(item->transform().position())) continue;
        const float length = PathLength(Feet(*p), item->transform().position(), true);
        if (length < bestLength) bestLength = length, best = &item->object();
    }
    if (!best) return false;
    if (narrate_) narrate_("Stamina is low: going for " + best->name() + ".");
    // Picking the item up may destroy it during the walk, so a handle is kept; its turning null is
    // one of the signs that the pickup is done.
    const Ref<SceneObject> target = best;
    if (!WalkTo(best->transform().position(), 0.3f, error)) return true;
    // The pickup may take a few frames to register after the player arrives, so up to ten are
    // allowed.
    for (int i = 0; i < 10 && target && !target->destroyPending(); ++i)
        if (!Frame()) return true;
    return true;
}

// ---------------------------------------------------------------- walking

bool Autopilot::WalkTo(Vec3 target, float within, std::string& error) {
    lastSeconds_ = 0;
    if (!Player()) {
        error = "no level with a player is running";
        return false;
    }
    // A new plan on the way may lead through a door found locked only then.
    for (int round = 0; round < 8; ++round) {
        if (!OpenDoorsOnTheWay(target, error)) return false;
        // On DoorAhead the next round goes back to OpenDoorsOnTheWay, which fetches a key and
        // unlocks the door before walking on. Follow has already filled in `error` when it failed.
        switch (Follow(target, within, error)) {
            case Walk::Arrived: return true;
            case Walk::Failed: return false;
            case Walk::DoorAhead: break;
        }
    }
    return Fail(error, "locked doors keep standing in the way");
}

// Walks without opening doors, so OpenDoorsOnTheWay can use it without calling itself. Pass an
// empty `error`: it tells a door ahead, which Follow reports without text, from a real failure.
// Step compares this exact message, so the two texts have to stay the same.
bool Autopilot::FollowTo(Vec3 target, float within, std::string& error) {
    return Follow(target, within, error) == Walk::Arrived || (error.empty() && Fail(error, "a locked door stands in the way"));
}

// Walks to within `within` metres of the target, planning again every 2 s and after a flight, a
// newly noticed door or a standstill. Each way out stops the stick, except after a failed frame,
// where a catch has already done so. DoorAhead means the only path found leads through a door
// known to be locked.
Autopilot::Walk Autopilot::Follow(Vec3 target, float within, std::string& error) {
    if (!Player()) {
        Fail(error, "no level with a player is running");
        return Walk::Failed;
    }
    std::vector<Vec3> corners;
    size_t next = 1;
    float sincePlan = 1e9f, sinceCheck = 0;
    Vec3 checkedAt = Feet(*Player());
    int replans = 0;
    size_t doorsKnown = knownLocked_.size();
    const float started = clock_;
    const Ref<GameManager> level = Level();  // a walk ends with the level it began in
    for (float t = 0; t < kWalkSeconds; t += run_.frameDelta()) {
        // A flight sets t back to 0, so t alone could run for ever against an enemy that keeps
        // coming. The clock since the start, flights included, is limited to three walks' worth:
        // 360 s.
        if (clock_ - started > 3 * kWalkSeconds) {
            Stick({});
            Fail(error, "kept running from the enemy on the way");
            return Walk::Failed;
        }
        PlayerController* p = Player();
        if (!p || !level || Level() != level.get()) {
            Stick({});
            Fail(error, "the level ended on the way");
            return Walk::Failed;
        }
        const Vec3 feet = Feet(*p);
        // A won level holds the player where the exit caught them.
        if (GroundDistance(feet, target) <= within || level->state == LevelState::Won) {
            Stick({});
            // One more frame runs with the stick at rest, so the stop takes effect before the next
            // step. A catch in that very frame still makes the walk fail.
            return Frame() ? Walk::Arrived : (Fail(error, "caught on the way"), Walk::Failed);
        }
        if (interrupted_) {
            // Back from running away: a new plan from here, and the time taken not counted.
            interrupted_ = false;
            t = 0;
            replans = 0;
            sincePlan = 1e9f;
            checkedAt = feet;
            sinceCheck = 0;
        }
        // Look may have noticed a locked door during the last frame, and the present path could
        // lead through it.
        if (knownLocked_.size() != doorsKnown) {
            doorsKnown = knownLocked_.size();
            sincePlan = 1e9f;
        }
        if (sincePlan > 2.0f) {
            bool around = false;
            if (!Plan(feet, target, corners, around)) {
                Fail(error, "no path on the navigation mesh");
                Stick({});
                return Walk::Failed;
            }
            next = corners.size() > 1 ? 1 : 0;
            sincePlan = 0;
            // A path from the open floor plan is followed as long as no known locked door lies on
            // it. It may be partial, and the test further down reports that.
            if (!around && FirstLockedDoorOn(corners, true)) {
                Stick({});
                return Walk::DoorAhead;
            }
        }
        while (next + 1 < corners.size() && GroundDistance(feet, corners[next]) < kCornerReached) ++next;
        Vec3 aim = corners[next];
        // Only on reaching the last corner is a path known to fall short. With `within` at 1 and a
        // target 3 m beyond the last corner, the walk ends there with "3.0 m short" and does not
        // push against whatever is in the way.
        if (next + 1 == corners.size() && GroundDistance(corners.back(), target) > within && GroundDistance(feet, corners.back()) < kCornerReached) {
            Fail(error, "the path ends " + Metres(GroundDistance(corners.back(), target)) + " short of the target");
            Stick({});
            return Walk::Failed;
        }
        // The corner lies on the floor; raising it to the player's height keeps the angle measured
        // below level.
        aim.y = p->transform().position().y;
        Turn(aim, kTurnPerFrame, true);
        const Vec3 want = (aim - p->transform().position()).Normalized();
        const float off = Angle(Scale(p->transform().forward(), {1, 0, 1}), want);
        // A sharp corner is turned on the spot, from 60 degrees off at half speed, and from 25 at
        // full speed. Walking on at once would swing wide into walls and door frames.
        Stick({0, off > 60 ? 0.0f : off > 25 ? 0.5f :
                                               1.0f});
        // The frame also fails when the deadline passes. Step checks the clock before it looks at
        // this message.
        if (!Frame()) {
            Fail(error, "caught on the way");
            return Walk::Failed;
        }
        sincePlan += run_.frameDelta();
        sinceCheck += run_.frameDelta();
        p = Player();  // the frame may have ended the level
        if (p && sinceCheck > 1.5f) {
            if (GroundDistance(Feet(*p), checkedAt) < 0.3f) {
                // Less than 0.3 m in 1.5 s counts as a standstill. Four of them bring a new plan
                // and the fifth ends the walk. The count covers the whole walk and only a flight
                // clears it.
                if (++replans > 4) {
                    Stick({});
                    Fail(error, "stuck on the way");
                    return Walk::Failed;
                }
                sincePlan = 1e9f;
            }
            checkedAt = Feet(*p);
            sinceCheck = 0;
        }
    }
    Stick({});
    Fail(error, "out of time on the way");
    return Walk::Failed;
}

// Unlocks, one after the other, the doors that block the way to the target, fetching keys as
// needed. True means that there is nothing left to open, not that a path exists: with no plan at
// all it also returns true, and Follow reports the missing path.
bool Autopilot::OpenDoorsOnTheWay(Vec3 target, std::string& error) {
    for (int doors = 0; doors < 8; ++doors) {
        PlayerController* p = Player();
        if (!p) return Fail(error, "the level ended on the way");
        std::vector<Vec3> corners;
        bool around = false;
        // While no door is known to be locked the plan counts as going round them, so this returns
        // here. A door is dealt with only after it was noticed and leaves no way round.
        if (!Plan(Feet(*p), target, corners, around) || around) return true;
        // The nearest locked door along the way first; the one behind it on the next round.
        DoorLock* door = FirstLockedDoorOn(corners, false);
        if (!door) return true;
        const Ref<DoorLock> lock = door;
        if (KeysHeld() < 1 && !FetchKey(error)) return false;
        if (!lock) return Fail(error, "the door went away");
        // The trip for the key may have opened this door already; the next round plans afresh.
        if (lock->unlocked) continue;
        if (!Player()) return Fail(error, "the level ended on the way");
        Vec3 approach;
        // The side the path comes from.
        Vec3 from = Feet(*Player());
        for (size_t i = 0; i + 1 < corners.size(); ++i)
            if (SegmentDistance(lock->transform().position(), corners[i], corners[i + 1]) <= kDoorNearPath) {
                // The start of the leg that passes the door lies on the side the player arrives
                // from. Standing in the present room says little when the door is several corners
                // away.
                from = corners[i];
                break;
            }
        if (!DoorApproach(*lock, from, approach)) return Fail(error, "no place to stand in front of " + lock->object().name());
        // Marked as known before walking, so that the path to the approach point treats the door
        // as shut and does not lead through it.
        knownLocked_.insert(lock.get());
        if (!FollowTo(approach, 0.35f, error)) return false;
        if (!lock->unlocked && !Unlock(*lock, error)) return false;
    }
    return Fail(error, "locked doors keep standing in the way");
}

// Goes for the key with the shortest way and returns once the key count has changed. It looks
// through the level's own key list, seen or not, unlike NextMove, which fetches only keys that
// were noticed.
bool Autopilot::FetchKey(std::string& error) {
    // A key behind a locked door makes WalkTo open that door, which comes back here for another
    // key. depth_ counts these nested trips; the fifth is refused, which ends a ring of keys
    // locked behind one another.
    if (depth_ > 3) return Fail(error, "no key can be reached");
    GameManager* level = Level();
    if (!level || !Player()) return Fail(error, "no level with a player is running");
    const Vec3 from = Feet(*Player());
    SceneObject* best = nullptr;
    float bestLength = std::numeric_limits<float>::max();
    for (const Ref<SceneObject>& key : level->keyObjects) {
        if (!Active(key) || key->destroyPending()) continue;
        std::vector<Vec3> corners;
        bool around = false;
        if (!Plan(from, key->transform().position(), corners, around)) continue;
        // A key behind a locked door counts as far away: it needs a key of its own.
        float length = (around ? 0.0f : 1000.0f) + Length(corners);
        // With the surcharge a key 12 m away behind a door counts 1012 m and loses to one 80 m
        // away in the open, yet it still wins when nothing else is left.
        if (length < bestLength) bestLength = length, best = key.get();
    }
    if (!best) return Fail(error, "a locked door stands in the way and no key is left to pick up");
    const std::string name = best->name();
    const int before = level->GetKeyCount();
    if (narrate_) narrate_("No key is held: going for " + name + ".");
    ++depth_;
    const bool walked = WalkTo(best->transform().position(), 0.3f, error);
    --depth_;
    if (!walked) return false;
    for (int i = 0; i < 10 && KeysHeld() == before; ++i)
        if (!Frame()) return Fail(error, "caught on the way");
    if (KeysHeld() == before) return Fail(error, "walked to " + name + " but picked nothing up");
    return true;
}

// Expects the player to stand at the door with a key in hand. It aims, waits for the door button,
// presses it through the interface as a player would, and takes the lock's own state as proof of
// success.
bool Autopilot::Unlock(DoorLock& door, std::string& error) {
    const Ref<DoorLock> lock = &door;
    const std::string name = door.object().name();
    const Ref<UIManager> ui = UIManager::instance;
    if (!ui || !ui->openDoorButton) return Fail(error, "the interface has no door button");
    Vec3 aim = AimPoint(door.object());
    if (PlayerController* p = Player()) DoorAim(door, p->transform().position(), aim);
    if (!AimAt(aim, 1.5f)) return Fail(error, "caught at " + name);
    // The button follows the aim with some delay, so the wait starts after aiming. Door and
    // interface are tested before each look, as a frame may remove either.
    for (float t = 0; t < 1.5f && lock && ui && !Shown(ui->openDoorButton); t += run_.frameDelta())
        if (!Frame()) return Fail(error, "caught at " + name);
    if (!lock || !ui || !ui->openDoorButton) return Fail(error, name + " went away");
    if (!Shown(ui->openDoorButton))
        return Fail(error, "the door button did not show at " + name +
                               (Player() ? " (" + Metres(GroundDistance(Feet(*Player()), lock->transform().position())) + " from it)" : ""));
    if (!ScenarioPress(run_, ui->openDoorButton->object().Path(), error)) return false;
    if (!lock || !lock->unlocked) return Fail(error, "pressed the door button but " + name + " stayed locked");
    if (narrate_) narrate_("Unlocked " + name + " with a key (" + std::to_string(KeysHeld()) + " left).");
    // Let the door swing before walking through it.
    for (int i = 0; i < 20; ++i)
        if (!Frame()) return Fail(error, "caught at " + name);
    return true;
}

// ---------------------------------------------------------------- searching

bool Autopilot::Search(SceneObject& spotObject, std::string& error) {
    // Every step below runs frames, and a frame can take the spot, the level or the
    // interface with it (a scene loaded, the spot destroyed): they are held by handles
    // and looked at again after each step.
    const Ref<SceneObject> spot = &spotObject;
    // Written with its namespace because inside this class the plain name Search means the method.
    const Ref<vl::Search> search = spotObject.GetComponent<vl::Search>();
    const Ref<GameManager> level = Level();
    const Ref<UIManager> ui = UIManager::instance;
    const std::string name = spotObject.name();
    if (!search || !level || !ui || !ui->searchButton) return Fail(error, name + " is no search spot of a running level");
    if (!search->searchable) return Fail(error, name + " was searched already");
    // Asked after anything that ran frames. It also notices a level that was replaced by another
    // one while the handles were held.
    auto gone = [&] { return !spot || !search || !level || !ui || !ui->searchButton || Level() != level.get(); };
    const std::string wentAway = name + " went away (the level ended or the spot was removed)";
    bool offered = false;
    int flights = 0, misses = 0;
    // Only a look from the right place that showed no button is a miss, and three of those end the
    // search. Attempts broken off by a flight are not held against the spot, but twelve attempts
    // in all are the limit.
    for (int tries = 0; !offered && misses < 3 && tries < 12; ++tries) {
        Vec3 at;
        const bool seenFromThere = SpotApproach(*spot, at);
        // No place with a clear aim was found, so it walks towards the object itself and stops 1.5
        // m short, which the furniture's own bulk makes necessary.
        if (!seenFromThere) at = spot->transform().position();
        // When the spot still exists, the walk's own message is left in `error`.
        if (!WalkTo(at, seenFromThere ? 0.25f : 1.5f, error)) return gone() ? Fail(error, wentAway) : false;
        // A flight during the walk was already made good by the walk's new plan. From here on the
        // flag means a flight after arrival, which makes the aim worthless.
        interrupted_ = false;
        if (gone()) return Fail(error, wentAway);
        if (!AimAt(AimPoint(*spot), 1.5f)) return Fail(error, gone() ? wentAway : "caught at " + name);
        for (float t = 0; t < 1.0f && !offered && !interrupted_; t += run_.frameDelta()) {
            if (gone()) return Fail(error, wentAway);
            // The button alone is not enough: it could be offered for a neighbouring spot, and
            // pressing it would search the wrong one.
            offered = Shown(ui->searchButton) && level->GetCurrentSearch() == search.get();
            if (!offered && !Frame()) return Fail(error, gone() ? wentAway : "caught at " + name);
        }
        // Frozen for five seconds with the enemy about is no place to be: whoever
        // stands beside the spot when the search ends catches the player.
        if (offered && options_.evade && clock_ - lastFlight_ > kFlightRest && (Threatened() || EnemyAbout(8, 2))) {
            evading_ = true;
            Evade();
            evading_ = false;
            lastFlight_ = clock_;
            ++flights;
            if (caught_) return Fail(error, "caught at " + name);
            interrupted_ = true;
        }
        if (gone()) return Fail(error, wentAway);
        // After a flight the player stands elsewhere, so an offer seen before it no longer holds
        // and the approach starts again.
        if (interrupted_) offered = false;
        else if (!offered) ++misses;
    }
    if (!offered) return Fail(error, misses > 0 || flights == 0 ? "the search button did not show at " + name : "the enemy kept coming at " + name);
    const int before = level->GetBooksFound();
    if (!ScenarioPress(run_, ui->searchButton->object().Path(), error)) return false;
    // The spot ceases to be searchable when its search is complete. One second more than the set
    // duration is allowed: 6 s for a search of 5.
    for (float t = 0; level && t < level->searchDuration + 1 && search && search->searchable; t += run_.frameDelta())
        if (!Frame()) return Fail(error, "caught while searching " + name);
    if (gone()) return Fail(error, wentAway);
    if (search->searchable) return Fail(error, "the search of " + name + " did not finish");
    if (narrate_) {
        const int found = level->GetBooksFound();
        narrate_("Searched " + Describe(*spot) + " for " + std::to_string(static_cast<int>(level->searchDuration)) +
                 " seconds: " + (found > before ? "a book! (" + std::to_string(found) + "/" + std::to_string(level->GetBooksRequired()) + ")" : "nothing there."));
    }
    return true;
}

// Searches until the required number of books is found, going straight to spots that hold one,
// which a player could not know. The nearest is chosen again by straight distance after each
// search. The loop ends because a search that succeeds leaves its spot no longer searchable.
bool Autopilot::SearchForBooks(std::string& error) {
    GameManager* level = Level();
    if (!level) return Fail(error, "no level is running");
    while (level->GetBooksFound() < level->GetBooksRequired()) {
        SceneObject* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        if (!Player()) return Fail(error, "the level ended");
        const Vec3 from = Feet(*Player());
        for (const Ref<vl::Search>& s : level->searchSpots)
            if (s && s->holdsBook && s->searchable && GroundDistance(from, s->transform().position()) < bestDistance)
                bestDistance = GroundDistance(from, s->transform().position()), best = &s->object();
        if (!best) return Fail(error, "no spot with a book is left to search");
        if (!Search(*best, error)) return false;
        level = Level();
        if (!level) return Fail(error, "the level ended");
    }
    return true;
}

// One search of the nearest unsearched spot, whether or not it holds a book. Nearest is by
// straight distance, so it may be behind a wall.
bool Autopilot::SearchNearest(std::string& error) {
    GameManager* level = Level();
    if (!level || !Player()) return Fail(error, "no level with a player is running");
    SceneObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    const Vec3 from = Feet(*Player());
    for (const Ref<vl::Search>& s : level->searchSpots)
        if (s && s->searchable && GroundDistance(from, s->transform().position()) < bestDistance)
            bestDistance = GroundDistance(from, s->transform().position()), best = &s->object();
    if (!best) return Fail(error, "every spot was searched");
    return Search(*best, error);
}

// The exit has to be active already. Follow treats a won level as an arrival, since the win may
// come before the exit's centre is reached; otherwise up to 30 frames are given for it to
// register.
bool Autopilot::WalkIntoExit(std::string& error) {
    GameManager* level = Level();
    if (!level || !level->exitObject) return Fail(error, "the level has no exit");
    if (!level->exitObject->activeInHierarchy()) return Fail(error, "the exit is not revealed yet");
    if (!WalkTo(level->exitObject->transform().position(), 0.3f, error)) return false;
    for (int i = 0; i < 30 && Level() && Level()->state != LevelState::Won; ++i)
        if (!Frame()) return Fail(error, "caught at the exit");
    if (!Level() || Level()->state != LevelState::Won) return Fail(error, "walked into the exit but the level was not won");
    return true;
}

// Takes the locked door nearest in a straight line, fetching a key first if none is held. It does
// not matter whether the door was noticed or is on the way to anything.
bool Autopilot::UnlockNearestDoor(std::string& error) {
    GameManager* level = Level();
    if (!level || !Player()) return Fail(error, "no level with a player is running");
    DoorLock* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    const Vec3 from = Feet(*Player());
    for (DoorLock* lock : run_.world().FindAll<DoorLock>())
        if (lock->enabled() && !lock->unlocked && GroundDistance(from, lock->transform().position()) < best)
            best = GroundDistance(from, lock->transform().position()), nearest = lock;
    if (!nearest) return Fail(error, "no door is locked");
    const Ref<DoorLock> door = nearest;
    if (level->GetKeyCount() < 1 && !FetchKey(error)) return false;
    if (!door || !Player()) return Fail(error, "the door went away");
    Vec3 approach;
    if (!DoorApproach(*door, Feet(*Player()), approach)) return Fail(error, "no place to stand in front of " + door->object().name());
    knownLocked_.insert(door.get());
    if (!WalkTo(approach, 0.35f, error)) return false;
    // The walk runs frames: a catch or a scene load on the way can take the door with it.
    if (!door) return Fail(error, "the door went away");
    // The walk opens doors that bar its way and may have unlocked this one too, in which case
    // nothing remains to be done.
    return door->unlocked || Unlock(*door, error);
}

// ---------------------------------------------------------------- a whole level

bool Autopilot::Revive() {
    // Follows a catch to its end. True means revived and playing again; false means that the level
    // is over for the pilot, or that it was caught again while it held still after the revival.
    ++report_.catches;
    if (narrate_) narrate_("Caught! The jump scare screams and a rewarded video is offered to carry on.");
    // Frames are run directly here because Frame returns false as long as the level is in the
    // Caught state. The video has 120 frames to appear.
    for (int i = 0; i < 120 && Overlay() != ads::OverlayKind::Rewarded; ++i) {
        run_.RunFrame();
        clock_ += run_.frameDelta();
        if (afterFrame) afterFrame();
    }
    GameManager* level = Level();
    if (Overlay() == ads::OverlayKind::Rewarded && run_.Execute("ads reward", "autopilot", 0)) {
        // A few frames let the reward reach the level before its state is read again.
        for (int i = 0; i < 3; ++i) run_.RunFrame();
        level = Level();
        if (level && level->state == LevelState::Playing) {
            ++report_.revives;
            caught_ = false;
            if (narrate_) narrate_("The video was watched to the end: revived; the enemy is back at its respawn point.");
            // The scare picture goes and the scream ends before the thumb moves again.
            Hold(1.5f);
            return !caught_;
        }
    }
    if (narrate_) narrate_("No video came up: back to the menu.");
    // PlayLevel reads this flag to word the ending and to stop after a failed step. The button is
    // pressed only if it is found; the 60 frames that follow give the menu time to load.
    leftByMenu_ = true;
    if (UIManager* ui = UIManager::instance.get()) {
        std::string error;
        const std::string menu = ui->object().Path() + "/HUD/MenuButton";
        if (run_.world().FindByPath(menu)) ScenarioPress(run_, menu, error);
    }
    for (int i = 0; i < 60; ++i) run_.RunFrame();
    return false;
}

// Runs one move with up to patience + 1 attempts. True means that the caller should choose again,
// which includes a level won along the way and a walk that stopped at a locked door. Both flags
// are cleared before each attempt, so nothing left over from the last one is misread.
bool Autopilot::Step(const std::string& what, const std::function<bool(std::string&)>& step) {
    for (int attempt = 0; attempt <= options_.patience; ++attempt) {
        std::string error;
        caught_ = false;
        interrupted_ = false;
        if (step(error)) return true;
        if (clock_ >= deadline_) return false;
        GameManager* level = Level();
        if (!level) return false;
        if (level->state == LevelState::Won) return true;
        if (caught_ || level->state == LevelState::Caught) {
            if (!Revive()) return false;
            // Cancels the loop's increment, so with a patience of 2 there are still three real
            // attempts after any number of catches. The limit of 40 catches is what ends the loop
            // then.
            --attempt;  // a catch is no fault of the step
            if (report_.catches > 40) return false;
            continue;
        }
        if (error == "a locked door stands in the way") return true;  // the next move sees to the door
        if (narrate_) narrate_("Failed " + what + ": " + error);
        // Only the last failure of a move goes into the report, so a move that succeeds on a retry
        // leaves no trace there.
        if (attempt == options_.patience) report_.stuck.push_back(what + ": " + error);
        Hold(0.5f);
    }
    return false;
}

// Chooses the next move without running a frame: the exit if it is open, an energizer when stamina
// is low, a reachable spot, a locked door, a key, and at last a look round. The text in `what` is
// also the key under which PlayLevel remembers failures, so the failed_ lookups below must build
// exactly the same words.
bool Autopilot::NextMove(std::string& what, std::function<bool(std::string&)>& step) {
    GameManager* level = Level();
    PlayerController* p = Player();
    if (!level || !p) return false;
    const Vec3 me = Feet(*p);
    if (Active(level->exitObject)) {
        // Each wait adds 2, so at most 15 of them are made in one level; after that the pilot goes
        // to the exit whatever was sensed there.
        if (Dangerous(level->exitObject->transform().position()) && waited_ < 30) {
            // The enemy was about the exit a moment ago: let it move off first.
            what = "waiting for the way to the exit to clear";
            step = [this](std::string&) {
                waited_ += 2;
                Hold(2);
                return true;
            };
            return true;
        }
        what = "walking to the exit";
        step = [this](std::string& e) { return WalkIntoExit(e); };
        return true;
    }
    if (const PlayerComponent* s = PlayerState(); s && s->Stamina() < kLowStamina) {
        // A detour for an energizer seen not far off.
        for (EneregyzerItem* item : run_.world().FindAll<EneregyzerItem>())
            if (seenItems_.count(&item->object()) && !item->object().destroyPending() && !Dangerous(item->transform().position()) &&
                PathLength(me, item->transform().position(), true) < 30) {
                what = "going for an energizer";
                // StaminaStop picks its item anew, as things may have changed by the time this
                // runs. An empty error, even with no detour made, counts as done.
                step = [this](std::string& e) {
                    StaminaStop(e);
                    return e.empty();
                };
                return true;
            }
    }
    // The spots still to search, by the length of the walk round the doors known locked.
    std::vector<std::pair<float, vl::Search*>> open, shut;
    for (const Ref<vl::Search>& s : level->searchSpots) {
        // With the oracle option spots without a book are skipped, as are those whose search has
        // failed in this round.
        if (!s || !s->searchable || (options_.oracle && !s->holdsBook) || failed_.count("searching " + s->object().name())) continue;
        // Where the enemy was a moment ago comes last.
        const float around = PathLength(me, s->transform().position(), true) + (Dangerous(s->transform().position()) ? 60.0f : 0.0f);
        // Adding 60 m for danger leaves infinity as it is, so spots with no way round the known
        // locked doors still go into the second list. That list can be ordered only by straight
        // distance.
        if (around < std::numeric_limits<float>::infinity()) open.push_back({around, s.get()});
        else shut.push_back({GroundDistance(me, s->transform().position()), s.get()});
    }
    auto byLength = [](const auto& a, const auto& b) { return a.first < b.first; };
    if (!open.empty()) {
        // The step runs after this method has returned, so it holds a handle and tests it again; a
        // spot that vanished or was searched meanwhile counts as done.
        const Ref<vl::Search> spot = std::min_element(open.begin(), open.end(), byLength)->second;
        what = "searching " + spot->object().name();
        step = [this, spot](std::string& e) { return spot && spot->searchable ? Search(spot->object(), e) : true; };
        return true;
    }
    if (shut.empty()) return false;
    // Every spot left is behind a locked door: the nearest door on the way to the nearest of them.
    const Ref<vl::Search> spot = std::min_element(shut.begin(), shut.end(), byLength)->second;
    std::vector<Vec3> corners;
    // Planned with all doorways open on purpose: the path has to lead through the locked door for
    // that door to be found on it.
    if (const NavMesh* plan = FloorPlan()) plan->CalculatePath(me, spot->transform().position(), corners);
    DoorLock* door = FirstLockedDoorOn(corners, true);
    if (!door) {
        // The known doors do not explain it (a door not yet seen): walk there and see.
        what = "walking towards " + spot->object().name();
        step = [this, spot](std::string& e) { return spot && spot->searchable ? Search(spot->object(), e) : true; };
        return true;
    }
    const Ref<DoorLock> lock = door;
    if (level->GetKeyCount() > 0 && !failed_.count("unlocking " + door->object().name())) {
        what = "unlocking " + door->object().name();
        // Takes a copy of the corners, which show the side of the door the path comes from.
        // FollowTo stops at another locked door before this one; Step takes that as done, and the
        // next choice can deal with that door.
        step = [this, lock, corners](std::string& e) {
            if (!lock || lock->unlocked) return true;
            if (!Player()) return Fail(e, "the level ended");
            Vec3 from = Feet(*Player()), approach;
            for (size_t i = 0; i + 1 < corners.size(); ++i)
                if (SegmentDistance(lock->transform().position(), corners[i], corners[i + 1]) <= kDoorNearPath) {
                    from = corners[i];
                    break;
                }
            if (!DoorApproach(*lock, from, approach)) return Fail(e, "no place to stand in front of " + lock->object().name());
            return FollowTo(approach, 0.35f, e) && (lock->unlocked || Unlock(*lock, e));
        };
        return true;
    }
    // A key: the nearest one seen that can be reached; else look round for one.
    SceneObject* key = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const Ref<SceneObject>& k : level->keyObjects)
        if (Active(k) && !k->destroyPending() && seenItems_.count(k.get()) && !failed_.count("fetching " + k->name()))
            if (const float length = PathLength(me, k->transform().position(), true); length < best) best = length, key = k.get();
    if (key) {
        const Ref<SceneObject> target = key;
        what = "fetching " + key->name();
        step = [this, target](std::string& e) {
            if (!target) return true;
            const int before = KeysHeld();
            if (!FollowTo(target->transform().position(), 0.3f, e)) return false;
            for (int i = 0; i < 10 && KeysHeld() == before; ++i)
                if (!Frame()) return Fail(e, "caught on the way");
            // The count has to rise; merely reaching the key's place is not success.
            return KeysHeld() > before || Fail(e, "walked to the key but picked nothing up");
        };
        return true;
    }
    // Nothing seen yet: the nearest part of the building not yet looked at.
    if (samples_.empty()) {
        // The call is made for samples_ alone: Refuge fills it before it looks for a threat, and
        // the point it may give is not used.
        Vec3 unused;
        Refuge(unused);  // fills the samples as a side effect when an enemy was sensed
    }
    if (samples_.empty()) {
        std::vector<Vec3> tris;
        if (const NavMesh* plan = FloorPlan()) plan->AppendTriangles(tris);
        // Three vertices make a triangle. The middle of each is taken unless another sample lies
        // within 2.5 m, so finely divided floor does not get more than its share.
        for (size_t i = 0; i < tris.size(); i += 3) {
            const Vec3 c = (tris[i] + tris[i + 1] + tris[i + 2]) / 3.0f;
            if (std::none_of(samples_.begin(), samples_.end(), [&](Vec3 s) { return GroundDistance(s, c) < 2.5f; })) samples_.push_back(c);
        }
    }
    Vec3 look{};
    best = std::numeric_limits<float>::infinity();
    for (Vec3 s : samples_) {
        // A place counts as looked at when a visited point lies within 4 m, so one look usually
        // settles several samples.
        if (std::any_of(visited_.begin(), visited_.end(), [&](Vec3 v) { return GroundDistance(v, s) < 4; })) continue;
        if (const float length = PathLength(me, s, true); length < best) best = length, look = s;
    }
    if (best == std::numeric_limits<float>::infinity()) return false;
    // Noted when chosen, not on arrival, so a place that cannot be reached is not picked again
    // until PlayLevel clears the list for its second round.
    visited_.push_back(look);
    what = "looking round for a key";
    step = [this, look](std::string& e) {
        if (!FollowTo(look, 0.8f, e)) return false;
        // A look round where it stands.
        PlayerController* pc = Player();
        // Turns to four points 90 degrees apart at eye level. The looking itself is done by Frame
        // during the turns, which notes keys, energizers and locked doors.
        for (int k = 0; k < 4 && pc; ++k) {
            const Vec3 here = pc->transform().position();
            const float a = k * kPi / 2;
            if (!AimAt(here + Vec3{std::sin(a) * 5, 0, std::cos(a) * 5}, 0.6f)) return Fail(e, "caught looking round");
        }
        return true;
    };
    return true;
}

// Plays the running level to an end and reports how it went. Each round chooses a single move from
// the state of that moment, so nothing planned earlier has to be undone after a catch, a flight or
// a newly found door.
PlayReport Autopilot::PlayLevel() {
    report_ = {};
    const float start = clock_;
    // From here Frame refuses to run past this time, which ends even a deeply nested step.
    deadline_ = clock_ + options_.levelSeconds;
    watchAds_ = true;
    failed_.clear();
    waited_ = 0;
    bool secondRound = false;
    while (true) {
        GameManager* level = Level();
        if (!level || !Player()) {
            report_.ending = leftByMenu_ ? "caught, no video: left by the menu" : "the level ended";
            break;
        }
        // Checked before the clock, so a win on the very last frame still counts as one.
        if (level->state == LevelState::Won) {
            report_.won = true;
            report_.ending = "won";
            break;
        }
        if (level->state == LevelState::Caught && !Revive()) {
            report_.ending = "caught, no video: left by the menu";
            break;
        }
        if (clock_ >= deadline_) {
            report_.ending = "out of time";
            break;
        }
        std::string what;
        std::function<bool(std::string&)> step;
        if (!NextMove(what, step)) {
            // Patience: what failed once is tried once more before the level is given up.
            if (!failed_.empty() && !secondRound) {
                // Happens once per level. Failures can come from an enemy in the way or a door
                // that has since been opened, so both lists are emptied for one more try.
                secondRound = true;
                failed_.clear();
                visited_.clear();
                continue;
            }
            report_.ending = "nothing left it could do";
            break;
        }
        if (narrate_) narrate_("Next: " + what + ".");
        // Compared after the step: one that succeeded without running a frame changed nothing, and
        // is put among the failures.
        const int64_t before = run_.frame();
        const bool done = Step(what, step);
        // A move that took no time at all would be chosen again and again.
        if (done && run_.frame() == before) failed_.insert(what);
        if (!done) {
            level = Level();
            // A failed move ends the play only if the level is gone, was left or cannot be
            // revived. Otherwise the move is set aside and another one is chosen.
            if (!level || leftByMenu_ || level->state == LevelState::Caught || report_.catches > 40) {
                report_.ending = leftByMenu_ || level ? "caught, no video: left by the menu" : "the level ended";
                break;
            }
            failed_.insert(what);
        }
    }
    // Lifted again, or single steps called later on the same pilot would fail at once.
    deadline_ = std::numeric_limits<float>::infinity();
    watchAds_ = false;
    Stick({});
    Running(false);
    report_.seconds = clock_ - start;
    return report_;
}

// ---------------------------------------------------------------- scenario commands

namespace {

// The single steps keep to their errand: a scenario that checks the road of a level
// wants the same walk every time, not a flight from the enemy.
Autopilot::Options Errand() {
    Autopilot::Options o;
    o.evade = false;
    return o;
}

bool Walk(ScenarioRun& run, const ScenarioArgs& a, std::string& error) {
    float within = 1.0f;
    // strtof gives 0 for text that is no number, so the one comparison refuses words, zero and
    // negative distances alike.
    if (a.size() < 1 || a.size() > 2 || (a.size() == 2 && !(std::strtof(a[1].c_str(), nullptr) > 0))) {
        error = "usage: walk PATH [WITHIN]";
        return false;
    }
    if (a.size() == 2) within = std::strtof(a[1].c_str(), nullptr);
    SceneObject* o = run.world().FindByPath(a[0]);
    if (!o) return Fail(error, "walk: no object at " + a[0]);
    // Each command makes a new pilot, so nothing learned about doors, keys or enemies carries over
    // to the next one.
    Autopilot pilot(run, Errand());
    if (pilot.WalkTo(o->transform().position(), within, error)) return true;
    error = "walk " + a[0] + ": " + error;
    return false;
}

// The words books and next are taken before any lookup; everything else is the path of an object.
// Errors get the command and its argument in front, so that a scenario's log shows which line
// failed.
bool SearchCommand(ScenarioRun& run, const ScenarioArgs& a, std::string& error) {
    if (a.size() != 1) return Fail(error, "usage: search PATH | books | next");
    Autopilot pilot(run, Errand());
    bool ok = false;
    if (a[0] == "books") {
        ok = pilot.SearchForBooks(error);
    } else if (a[0] == "next") {
        ok = pilot.SearchNearest(error);
    } else {
        SceneObject* o = run.world().FindByPath(a[0]);
        if (!o) return Fail(error, "search: no object at " + a[0]);
        ok = pilot.Search(*o, error);
    }
    if (!ok) error = "search " + a[0] + ": " + error;
    return ok;
}

bool ExitCommand(ScenarioRun& run, const ScenarioArgs& a, std::string& error) {
    if (a.size() != 0) return Fail(error, "usage: exit");
    Autopilot pilot(run, Errand());
    if (pilot.WalkIntoExit(error)) return true;
    error = "exit: " + error;
    return false;
}

bool UnlockCommand(ScenarioRun& run, const ScenarioArgs& a, std::string& error) {
    if (a.size() != 0) return Fail(error, "usage: unlock");
    Autopilot pilot(run, Errand());
    if (pilot.UnlockNearestDoor(error)) return true;
    error = "unlock: " + error;
    return false;
}

// What the last `play` came to, for `expect play ...`.
PlayReport& LastPlay() {
    // One report for the whole process, since the pilot is gone by the time an expectation is
    // checked. Before the first play it holds the default values.
    static PlayReport report;
    return report;
}

bool PlayCommand(ScenarioRun& run, const ScenarioArgs& a, std::string& error) {
    if (a.size() > 1 || (a.size() == 1 && a[0] != "oracle")) return Fail(error, "usage: play [oracle]");
    Autopilot::Options options;
    options.oracle = a.size() == 1;
    Autopilot pilot(run, options);
    const PlayReport report = pilot.PlayLevel();
    // Stored before the result is judged, so that catches and revives can be checked after a lost
    // level too.
    LastPlay() = report;
    if (report.won) return true;
    // The last move that got stuck is added as a hint, for example "play: out of time (walking to
    // the exit: stuck on the way)".
    error = "play: " + report.ending + (report.stuck.empty() ? "" : " (" + report.stuck.back() + ")");
    return false;
}

// Gives the value as text; the comparison with OP and VALUE is left to the scenario harness. Truth
// values are spelled true and false.
bool PlayProbe(ScenarioRun&, const ScenarioArgs& a, std::string& actual, std::string& error) {
    const PlayReport& r = LastPlay();
    if (a.size() == 1 && a[0] == "catches") actual = std::to_string(r.catches);
    else if (a.size() == 1 && a[0] == "revives") actual = std::to_string(r.revives);
    else if (a.size() == 1 && a[0] == "won") actual = r.won ? "true" : "false";
    else return Fail(error, "usage: expect play catches|revives|won OP VALUE");
    return true;
}

// Reads what the headless platform recorded in place of doing it. With no address opened yet, url
// gives the empty text and does not fail.
bool PlatformProbe(ScenarioRun& run, const ScenarioArgs& a, std::string& actual, std::string& error) {
    const HeadlessPlatform& p = run.platform();
    if (a.size() == 1 && a[0] == "url") {
        actual = TextString(p.openedUrls.empty() ? std::string() : p.openedUrls.back());
    } else if (a.size() == 1 && a[0] == "urls") {
        actual = std::to_string(p.openedUrls.size());
    } else if (a.size() == 1 && a[0] == "quit") {
        actual = p.quitRequested ? "true" : "false";
    } else {
        error = "usage: expect platform url|urls|quit OP VALUE";
        return false;
    }
    return true;
}

// The initialiser runs during static initialisation, so the commands are known without any call
// into this code. The strings are the words that scenario scripts use, and renaming one breaks the
// scripts.
[[maybe_unused]] const bool kRegistered = [] {
    RegisterScenarioCommand("walk", Walk);
    RegisterScenarioCommand("search", SearchCommand);
    RegisterScenarioCommand("exit", ExitCommand);
    RegisterScenarioCommand("unlock", UnlockCommand);
    RegisterScenarioCommand("play", PlayCommand);
    RegisterScenarioExpect("platform", PlatformProbe);
    RegisterScenarioExpect("play", PlayProbe);
    return true;
}();

}  // namespace
}  // namespace vl
