#pragma once
// Plays a level the way a person on a phone would, for the demo and for scenario
// files: it holds the stick forward, turns the view as a look drag does, walks the
// navigation mesh's path, picks up a key and spends it when a locked door stands in
// the way, aims at a spot and presses the search button, and walks into the exit.
// Every step runs whole frames of the ScenarioRun, so what it does is recorded and
// replayed like any other input.
//
// Scenario commands (registered by Autopilot.cpp):
//   walk PATH [WITHIN]    walks to the object at PATH (default: within 1 m)
//   search PATH           walks to the spot at PATH and searches it
//   search books          searches the spots that hold the level's books, nearest first
//   search next           searches the nearest spot not yet searched
//   exit                  walks into the revealed exit
//   unlock                picks up a key if none is held and unlocks the nearest locked door
//   expect platform url == "https://..."    the address opened last ("" when none)
//   expect platform urls == 2               how many addresses were opened
//   expect platform quit == false           whether the game asked to quit
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace vl {

class DoorLock;
class NavMesh;
class ScenarioRun;

class Autopilot {
public:
    using Narrator = std::function<void(const std::string&)>;

    explicit Autopilot(ScenarioRun& run, Narrator narrate = {});
    ~Autopilot();

    // Each returns false with `error` set when the step cannot be done: no level, no
    // path, stuck, out of time, or the player was caught on the way (caught() tells).
    bool WalkTo(Vec3 target, float within, std::string& error);
    bool Search(SceneObject& spot, std::string& error);
    bool SearchForBooks(std::string& error);
    bool SearchNearest(std::string& error);
    bool WalkIntoExit(std::string& error);
    // Picks up a key if none is held, then unlocks the locked door nearest to the player.
    bool UnlockNearestDoor(std::string& error);

    // Runs after every frame the autopilot plays (the demo watches the level through it).
    std::function<void()> afterFrame;

    bool caught() const { return caught_; }
    void ClearCaught() { caught_ = false; }
    // Seconds of game time the last step took.
    float lastSeconds() const { return lastSeconds_; }

    // A plain name for a level object: "the desk Spot3", "door Door2".
    static std::string Describe(const SceneObject& o);

private:
    enum class Walk { Arrived, DoorAhead, Failed };
    Walk Follow(Vec3 target, float within, std::string& error);
    bool FollowTo(Vec3 target, float within, std::string& error);  // Follow without the door check
    bool OpenDoorsOnTheWay(Vec3 target, std::string& error);
    bool FetchKey(std::string& error);
    bool Unlock(DoorLock& door, Vec3 from, std::string& error);
    bool AimAt(Vec3 point, float seconds);
    void Turn(Vec3 towards, float maxDegrees, bool level);
    void Stick(Vec2 value);
    bool Frame();  // one frame; false once the player is caught
    // A path that goes round locked doors when there is one, else the level's own
    // (through them). False when neither reaches anywhere.
    bool Plan(Vec3 from, Vec3 to, std::vector<Vec3>& corners, bool& aroundLockedDoors);
    const NavMesh* LockedMesh();

    ScenarioRun& run_;
    Narrator narrate_;
    bool caught_ = false;
    float lastSeconds_ = 0;
    int depth_ = 0;  // keys fetched on the way to a door, doors opened on the way to a key
    std::unique_ptr<NavMesh> lockedMesh_;  // the level's mesh with every locked door standing
    int lockedMeshDoors_ = -1;             // locked doors when it was baked
};

}  // namespace vl
