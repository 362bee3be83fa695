#include "app/sim/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scenario.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/core/Search.h"
#include "game/core/UIManager.h"
#include "game/level/DoorLock.h"
#include "game/player/JoystickPlayerController.h"
#include "game/player/PlayerController.h"

namespace vl {
namespace {

constexpr float kTurnPerFrame = 8;     // degrees: a quick thumb on the look surface
constexpr float kWalkSeconds = 120;    // game time one walk may take
constexpr float kCornerReached = 0.4f; // m
constexpr float kDoorNearPath = 0.9f;  // m: a locked door this close to the path stands in the way
constexpr float kDoorApproach = 1.7f;  // m in front of a door, where the player stops to unlock it

float Flat(Vec3 a, Vec3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

float SegmentDistance(Vec3 p, Vec3 a, Vec3 b) {
    const float abx = b.x - a.x, abz = b.z - a.z;
    const float len = abx * abx + abz * abz;
    float t = len > 0 ? ((p.x - a.x) * abx + (p.z - a.z) * abz) / len : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    return Flat(p, {a.x + abx * t, 0, a.z + abz * t});
}

GameManager* Level() { return GameManager::instance.get(); }
PlayerController* Player() {
    GameManager* level = Level();
    return level ? level->player.get() : nullptr;
}

Vec3 Feet(const PlayerController& p) {
    Vec3 at = p.transform().position();
    if (const CharacterMover* m = p.GetComponent<CharacterMover>()) at.y += m->center.y - m->height * 0.5f;
    return at;
}

// Where the aim ray should meet an object: the middle of its collider.
Vec3 AimPoint(const SceneObject& o) {
    if (const Collider* c = o.GetComponent<Collider>()) return c->worldCenter();
    return o.transform().position() + Vec3{0, 1, 0};
}

bool Active(const Ref<SceneObject>& o) { return o && o->activeInHierarchy(); }

// Sets `error` and gives false, for the many ways a step can end early.
bool Fail(std::string& error, std::string what) {
    error = std::move(what);
    return false;
}
template <class T>
bool Shown(const Ref<T>& c) { return c && c->object().activeInHierarchy(); }

}  // namespace

Autopilot::Autopilot(ScenarioRun& run, Narrator narrate) : run_(run), narrate_(std::move(narrate)) {}
Autopilot::~Autopilot() = default;

const NavMesh* Autopilot::LockedMesh() {
    int locked = 0;
    for (DoorLock* lock : run_.world().FindAll<DoorLock>()) locked += lock->enabled() && !lock->unlocked;
    if (locked != lockedMeshDoors_) {
        lockedMeshDoors_ = locked;
        lockedMesh_.reset();
        // A locked door's box is switched on, so the boxes a bake would take now include it.
        if (const NavSurface* surface = run_.world().FindFirst<NavSurface>()) {
            std::string error;
            lockedMesh_ = NavMesh::Bake(run_.world().Get<NavWorld>().CollectBoxes(), surface->settings(), error);
        }
    }
    return lockedMesh_.get();
}

bool Autopilot::Plan(Vec3 from, Vec3 to, std::vector<Vec3>& corners, bool& aroundLockedDoors) {
    corners.clear();
    if (const NavMesh* mesh = LockedMesh(); mesh && mesh->CalculatePath(from, to, corners) == NavPathStatus::Complete &&
                                            !corners.empty() && Flat(corners.back(), to) < 1.0f) {
        aroundLockedDoors = true;
        return true;
    }
    corners.clear();
    aroundLockedDoors = false;
    return run_.world().Get<NavWorld>().CalculatePath(from, to, corners) != NavPathStatus::None && !corners.empty();
}

std::string Autopilot::Describe(const SceneObject& o) {
    // The furniture prefabs are told apart by a part only they have.
    static const std::pair<const char*, const char*> kinds[] = {
        {"Drawers", "desk"}, {"Board0", "bookshelf"}, {"Drawer0", "cabinet"}, {"Vent", "locker"}, {"DoorL", "wardrobe"}, {"Lid", "crate"}};
    for (const auto& [part, kind] : kinds)
        if (o.transform().Find(part)) return std::string("the ") + kind + " " + o.name();
    return o.name();
}

bool Autopilot::Frame() {
    run_.RunFrame();
    lastSeconds_ += run_.frameDelta();
    if (afterFrame) afterFrame();
    if (GameManager* level = Level(); level && level->state == LevelState::Caught) {
        caught_ = true;
        Stick({});
        return false;
    }
    return true;
}

void Autopilot::Stick(Vec2 value) {
    if (PlayerController* p = Player())
        if (JoystickPlayerController* stick = p->joystick.get()) stick->inputVector = value;
}

void Autopilot::Turn(Vec3 towards, float maxDegrees, bool level) {
    PlayerController* p = Player();
    if (!p || p->lookSensitivity <= 0) return;
    const Vec3 from = p->transform().position();
    const Vec3 d = towards - from;
    const float wantYaw = std::atan2(d.x, d.z) * kRad2Deg;
    const float wantPitch = level ? 0.0f : -std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * kRad2Deg;
    const Vec3 e = p->transform().eulerAngles();
    const float yaw = std::clamp(WrapAngle180(wantYaw - e.y), -maxDegrees, maxDegrees);
    const float pitch = std::clamp(wantPitch - WrapAngle180(e.x), -maxDegrees, maxDegrees);
    // A look drag: x turns right, y looks up.
    p->Look({yaw / p->lookSensitivity, -pitch / p->lookSensitivity});
}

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

bool Autopilot::WalkTo(Vec3 target, float within, std::string& error) {
    lastSeconds_ = 0;
    if (!Player()) {
        error = "no level with a player is running";
        return false;
    }
    // A new plan on the way may lead through a door found locked only then.
    for (int round = 0; round < 8; ++round) {
        if (!OpenDoorsOnTheWay(target, error)) return false;
        switch (Follow(target, within, error)) {
            case Walk::Arrived: return true;
            case Walk::Failed: return false;
            case Walk::DoorAhead: break;
        }
    }
    return Fail(error, "locked doors keep standing in the way");
}

bool Autopilot::FollowTo(Vec3 target, float within, std::string& error) {
    return Follow(target, within, error) == Walk::Arrived || (error.empty() && Fail(error, "a locked door stands in the way"));
}

// The first locked door within `kDoorNearPath` of the path, or nullptr.
static DoorLock* LockedDoorOn(World& world, const std::vector<Vec3>& corners, size_t from) {
    for (DoorLock* lock : world.FindAll<DoorLock>()) {
        if (!lock->enabled() || lock->unlocked) continue;
        for (size_t i = from; i + 1 < corners.size(); ++i)
            if (SegmentDistance(lock->transform().position(), corners[i], corners[i + 1]) <= kDoorNearPath) return lock;
    }
    return nullptr;
}

Autopilot::Walk Autopilot::Follow(Vec3 target, float within, std::string& error) {
    std::vector<Vec3> corners;
    size_t next = 1;
    float sincePlan = 1e9f, sinceCheck = 0;
    Vec3 checkedAt = Feet(*Player());
    int replans = 0;
    for (float t = 0; t < kWalkSeconds; t += run_.frameDelta()) {
        PlayerController* p = Player();
        if (!p) {
            Fail(error, "the level ended on the way");
            return Walk::Failed;
        }
        const Vec3 feet = Feet(*p);
        // A won level holds the player where the exit caught them.
        if (Flat(feet, target) <= within || Level()->state == LevelState::Won) {
            Stick({});
            return Frame() ? Walk::Arrived : (Fail(error, "caught on the way"), Walk::Failed);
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
            if (!around && LockedDoorOn(run_.world(), corners, 0)) {
                Stick({});
                return Walk::DoorAhead;
            }
        }
        while (next + 1 < corners.size() && Flat(feet, corners[next]) < kCornerReached) ++next;
        Vec3 aim = corners[next];
        if (next + 1 == corners.size() && Flat(corners.back(), target) > within && Flat(feet, corners.back()) < kCornerReached) {
            Fail(error, "the path ends " + std::to_string(Flat(corners.back(), target)) + " m short of the target");
            Stick({});
            return Walk::Failed;
        }
        aim.y = p->transform().position().y;
        Turn(aim, kTurnPerFrame, true);
        const Vec3 want = (aim - p->transform().position()).Normalized();
        const float off = Angle(Scale(p->transform().forward(), {1, 0, 1}), want);
        Stick({0, off > 60 ? 0.0f : off > 25 ? 0.5f : 1.0f});
        if (!Frame()) {
            Fail(error, "caught on the way");
            return Walk::Failed;
        }
        sincePlan += run_.frameDelta();
        sinceCheck += run_.frameDelta();
        if (sinceCheck > 1.5f) {
            if (Flat(Feet(*p), checkedAt) < 0.3f) {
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

bool Autopilot::OpenDoorsOnTheWay(Vec3 target, std::string& error) {
    PlayerController* p = Player();
    std::vector<Vec3> corners;
    bool around = false;
    if (!Plan(Feet(*p), target, corners, around) || around) return true;
    struct OnTheWay {
        size_t segment;
        DoorLock* door;
        Vec3 approach;
    };
    std::vector<OnTheWay> doors;
    for (DoorLock* lock : run_.world().FindAll<DoorLock>()) {
        if (!lock->enabled() || lock->unlocked) continue;
        const Vec3 at = lock->transform().position();
        for (size_t i = 0; i + 1 < corners.size(); ++i) {
            if (SegmentDistance(at, corners[i], corners[i + 1]) > kDoorNearPath) continue;
            Vec3 dir = corners[i + 1] - corners[i];
            dir.y = 0;
            dir = dir.Normalized();
            doors.push_back({i, lock, at - dir * kDoorApproach});
            break;
        }
    }
    std::sort(doors.begin(), doors.end(), [](const OnTheWay& a, const OnTheWay& b) { return a.segment < b.segment; });
    for (const OnTheWay& d : doors) {
        if (d.door->unlocked) continue;
        if (Level()->GetKeyCount() < 1 && !FetchKey(error)) return false;
        if (!FollowTo(d.approach, 0.35f, error)) return false;
        if (!Unlock(*d.door, d.approach, error)) return false;
    }
    return true;
}

bool Autopilot::FetchKey(std::string& error) {
    if (depth_ > 3) {
        error = "no key can be reached";
        return false;
    }
    GameManager* level = Level();
    const Vec3 from = Feet(*Player());
    SceneObject* best = nullptr;
    float bestLength = std::numeric_limits<float>::max();
    for (const Ref<SceneObject>& key : level->keyObjects) {
        if (!Active(key) || key->destroyPending()) continue;
        std::vector<Vec3> corners;
        bool around = false;
        if (!Plan(from, key->transform().position(), corners, around)) continue;
        // A key behind a locked door counts as far away: it needs a key of its own.
        float length = around ? 0.0f : 1000.0f;
        for (size_t i = 0; i + 1 < corners.size(); ++i) length += Distance(corners[i], corners[i + 1]);
        if (length < bestLength) bestLength = length, best = key.get();
    }
    if (!best) {
        error = "a locked door stands in the way and no key is left to pick up";
        return false;
    }
    const std::string name = best->name();
    const int before = level->GetKeyCount();
    if (narrate_) narrate_("No key is held: going for " + name + ".");
    ++depth_;
    const bool walked = WalkTo(best->transform().position(), 0.3f, error);
    --depth_;
    if (!walked) return false;
    for (int i = 0; i < 10 && Level()->GetKeyCount() == before; ++i)
        if (!Frame()) return Fail(error, "caught on the way");
    if (Level()->GetKeyCount() == before) {
        error = "walked to " + name + " but picked nothing up";
        return false;
    }
    return true;
}

bool Autopilot::Unlock(DoorLock& door, Vec3 from, std::string& error) {
    const Ref<DoorLock> lock = &door;
    const std::string name = door.object().name();
    UIManager* ui = UIManager::instance.get();
    if (!ui || !ui->openDoorButton) {
        error = "the interface has no door button";
        return false;
    }
    if (!AimAt(AimPoint(door.object()), 1.5f)) return Fail(error, "caught at " + name);
    for (float t = 0; t < 1.5f && !Shown(ui->openDoorButton); t += run_.frameDelta())
        if (!Frame()) return Fail(error, "caught at " + name);
    if (!Shown(ui->openDoorButton)) {
        error = "the door button did not show at " + name + " (" + std::to_string(Flat(Feet(*Player()), from)) + " m from where it stopped)";
        return false;
    }
    if (!ScenarioPress(run_, ui->openDoorButton->object().Path(), error)) return false;
    if (!lock || !lock->unlocked) {
        error = "pressed the door button but " + name + " stayed locked";
        return false;
    }
    if (narrate_) narrate_("Unlocked " + name + " with a key (" + std::to_string(Level()->GetKeyCount()) + " left).");
    // Let the door swing before walking through it.
    for (int i = 0; i < 20; ++i)
        if (!Frame()) return Fail(error, "caught at " + name);
    return true;
}

bool Autopilot::Search(SceneObject& spot, std::string& error) {
    const Ref<vl::Search> search = spot.GetComponent<vl::Search>();
    GameManager* level = Level();
    UIManager* ui = UIManager::instance.get();
    if (!search || !level || !ui || !ui->searchButton) {
        error = spot.name() + " is no search spot of a running level";
        return false;
    }
    if (!search->searchable) {
        error = spot.name() + " was searched already";
        return false;
    }
    if (!WalkTo(spot.transform().position(), 1.5f, error)) return false;
    const Vec3 aim = AimPoint(spot);
    bool offered = false;
    for (int attempt = 0; attempt < 2 && !offered; ++attempt) {
        if (!AimAt(aim, 1.5f)) return Fail(error, "caught at " + spot.name());
        for (float t = 0; t < 1.5f && !offered; t += run_.frameDelta()) {
            offered = Shown(ui->searchButton) && level->GetCurrentSearch() == search.get();
            if (!offered && !Frame()) return Fail(error, "caught at " + spot.name());
        }
        if (!offered && !WalkTo(spot.transform().position(), 1.0f, error)) return false;
    }
    if (!offered) {
        error = "the search button did not show at " + spot.name();
        return false;
    }
    const int before = level->GetBooksFound();
    if (!ScenarioPress(run_, ui->searchButton->object().Path(), error)) return false;
    for (float t = 0; t < level->searchDuration + 1 && search && search->searchable; t += run_.frameDelta())
        if (!Frame()) return Fail(error, "caught while searching " + spot.name());
    if (search && search->searchable) {
        error = "the search of " + spot.name() + " did not finish";
        return false;
    }
    if (narrate_) {
        const int found = level->GetBooksFound();
        narrate_("Searched " + Describe(spot) + " for " + std::to_string(static_cast<int>(level->searchDuration)) +
                 " seconds: " + (found > before ? "a book! (" + std::to_string(found) + "/" + std::to_string(level->GetBooksRequired()) + ")"
                                                : "nothing there."));
    }
    return true;
}

bool Autopilot::SearchForBooks(std::string& error) {
    GameManager* level = Level();
    if (!level) return Fail(error, "no level is running");
    while (level->GetBooksFound() < level->GetBooksRequired()) {
        SceneObject* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        const Vec3 from = Feet(*Player());
        for (const Ref<vl::Search>& s : level->searchSpots)
            if (s && s->holdsBook && s->searchable && Flat(from, s->transform().position()) < bestDistance)
                bestDistance = Flat(from, s->transform().position()), best = &s->object();
        if (!best) return Fail(error, "no spot with a book is left to search");
        if (!Search(*best, error)) return false;
        level = Level();
        if (!level) return Fail(error, "the level ended");
    }
    return true;
}

bool Autopilot::SearchNearest(std::string& error) {
    GameManager* level = Level();
    if (!level) return Fail(error, "no level is running");
    SceneObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    const Vec3 from = Feet(*Player());
    for (const Ref<vl::Search>& s : level->searchSpots)
        if (s && s->searchable && Flat(from, s->transform().position()) < bestDistance)
            bestDistance = Flat(from, s->transform().position()), best = &s->object();
    if (!best) return Fail(error, "every spot was searched");
    return Search(*best, error);
}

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

bool Autopilot::UnlockNearestDoor(std::string& error) {
    GameManager* level = Level();
    if (!level) return Fail(error, "no level is running");
    DoorLock* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    const Vec3 from = Feet(*Player());
    for (DoorLock* lock : run_.world().FindAll<DoorLock>())
        if (lock->enabled() && !lock->unlocked && Flat(from, lock->transform().position()) < best)
            best = Flat(from, lock->transform().position()), nearest = lock;
    if (!nearest) return Fail(error, "no door is locked");
    const Ref<DoorLock> door = nearest;
    if (level->GetKeyCount() < 1 && !FetchKey(error)) return false;
    if (!door) return Fail(error, "the door went away");
    // Stand in front of the door on the player's side of it.
    const Vec3 at = door->transform().position();
    Vec3 across = door->transform().forward();
    across.y = 0;
    const Vec3 me = Feet(*Player());
    const float side = (me.x - at.x) * across.x + (me.z - at.z) * across.z >= 0 ? 1.0f : -1.0f;
    const Vec3 approach = at + across.Normalized() * (kDoorApproach * side);
    if (!WalkTo(approach, 0.35f, error)) return false;
    return door->unlocked || Unlock(*door, approach, error);
}

// ---------------------------------------------------------------- scenario commands

namespace {

bool Walk(ScenarioRun& run, const ScenarioArgs& a, std::string& error) {
    float within = 1.0f;
    if (a.size() < 1 || a.size() > 2 || (a.size() == 2 && !(std::strtof(a[1].c_str(), nullptr) > 0))) {
        error = "usage: walk PATH [WITHIN]";
        return false;
    }
    if (a.size() == 2) within = std::strtof(a[1].c_str(), nullptr);
    SceneObject* o = run.world().FindByPath(a[0]);
    if (!o) return Fail(error, "walk: no object at " + a[0]);
    Autopilot pilot(run);
    if (pilot.WalkTo(o->transform().position(), within, error)) return true;
    error = "walk " + a[0] + ": " + error;
    return false;
}

bool SearchCommand(ScenarioRun& run, const ScenarioArgs& a, std::string& error) {
    if (a.size() != 1) return Fail(error, "usage: search PATH | books | next");
    Autopilot pilot(run);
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
    Autopilot pilot(run);
    if (pilot.WalkIntoExit(error)) return true;
    error = "exit: " + error;
    return false;
}

bool UnlockCommand(ScenarioRun& run, const ScenarioArgs& a, std::string& error) {
    if (a.size() != 0) return Fail(error, "usage: unlock");
    Autopilot pilot(run);
    if (pilot.UnlockNearestDoor(error)) return true;
    error = "unlock: " + error;
    return false;
}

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

[[maybe_unused]] const bool kRegistered = [] {
    RegisterScenarioCommand("walk", Walk);
    RegisterScenarioCommand("search", SearchCommand);
    RegisterScenarioCommand("exit", ExitCommand);
    RegisterScenarioCommand("unlock", UnlockCommand);
    RegisterScenarioExpect("platform", PlatformProbe);
    return true;
}();

}  // namespace
}  // namespace vl
