#pragma once
// Plays a level the way a person on a phone would, for the demo, the campaign table
// and scenario files: it holds the stick, turns the view as a look drag does, walks
// the navigation mesh, aims at a spot and presses the search button, fetches keys
// and spends them on the locked doors in its way, and walks into the exit.
//
// It goes by what a player sees and hears, not by what the scene knows: the enemy
// only when it is in view or its growl is heard, keys and energizers once seen, a
// door as locked once it stood closed in front of it. It knows the building's floor
// plan (the navigation mesh), as someone who has played it before does. The books'
// places are known only in an "oracle" run (options.oracle).
//
// When the enemy comes for it, it runs while stamina lasts, away from the enemy and
// round corners, waits in a room the enemy is not heading for until the growl has
// faded, and goes for an energizer when the bar runs low. Caught, it takes the
// rewarded revive when a video is there and leaves by the menu when none is.
//
// Every step runs whole frames of the ScenarioRun.
//
// Scenario commands (registered by Autopilot.cpp):
//   walk PATH [WITHIN]    walks to the object at PATH (default: within 1 m)
//   search PATH           walks to the spot at PATH and searches it
//   search books          searches the spots that hold the level's books, nearest first
//   search next           searches the nearest spot not yet searched
//   exit                  walks into the revealed exit
//   unlock                picks up a key if none is held and unlocks the nearest locked door
//   play [oracle]         plays the running level to the end (won, or caught with no video)
//   expect play catches <= 1                what the last `play` came to (catches, revives, won)
//   expect platform url == "https://..."    the address opened last ("" when none)
//   expect platform urls == 2               how many addresses were opened
//   expect platform quit == false           whether the game asked to quit
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace vl {

class Character;
class DoorLock;
class GameManager;
class NavMesh;
class ScenarioRun;
class Search;

// What one played level came to.
struct PlayReport {
    bool won = false;
    float seconds = 0;  // game time in the level
    int catches = 0;
    int revives = 0;
    int evasions = 0;  // times it ran from the enemy
    // Where it gave up on a step and what it was doing then ("searching Spot3: ...").
    std::vector<std::string> stuck;
    std::string ending;  // "won", "caught, no video: left by the menu", "out of time", ...
};

class Autopilot {
public:
    using Narrator = std::function<void(const std::string&)>;

    struct Options {
        bool oracle = false;       // knows where the books are
        int patience = 3;          // times a failed step is tried again before it is given up
        float levelSeconds = 900;  // game time a whole level may take
        bool evade = true;         // keeps away from the enemy
    };

    explicit Autopilot(ScenarioRun& run, Narrator narrate = {});
    Autopilot(ScenarioRun& run, Options options, Narrator narrate = {});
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

    // The running level to its end: every book found and the exit walked into, or
    // caught with no video to revive by (then it leaves by the menu), or out of time.
    PlayReport PlayLevel();
    // After a catch: watches the rewarded video when one comes up (true, revived),
    // otherwise presses the menu button (false).
    bool Revive();

    // Runs after every frame the autopilot plays (the demo watches the level through it).
    std::function<void()> afterFrame;

    bool caught() const { return caught_; }
    void ClearCaught() { caught_ = false; }
    // Seconds of game time the last step took.
    float lastSeconds() const { return lastSeconds_; }
    const PlayReport& report() const { return report_; }
    Options& options() { return options_; }

    // A plain name for a level object: "the desk Spot3", "door Door2".
    static std::string Describe(const SceneObject& o);

private:
    enum class Walk { Arrived,
                      DoorAhead,
                      Failed };
    struct Enemy {  // what the player has gathered of one enemy
        Ref<Character> who;
        bool seen = false, heard = false;
        Vec3 at;                   // where it was last seen or heard
        float lastSensed = -1e9f;  // game time
        float distance = 1e9f;     // at the last sensing
        float closing = 0;         // m/s it came nearer, smoothed
        bool facingMe = false;     // seen looking this way
    };

    Walk Follow(Vec3 target, float within, std::string& error);
    bool FollowTo(Vec3 target, float within, std::string& error);  // Follow without the door check
    bool OpenDoorsOnTheWay(Vec3 target, std::string& error);
    bool FetchKey(std::string& error);
    bool Unlock(DoorLock& door, std::string& error);
    bool AimAt(Vec3 point, float seconds);
    void Turn(Vec3 towards, float maxDegrees, bool level);
    void Stick(Vec2 value);
    void Running(bool on);
    bool Frame();  // one frame; false once the player is caught
    void Hold(float seconds);

    // A path that goes round the locked doors it knows of when there is one, else
    // the level's own (through them). False when neither reaches anywhere.
    bool Plan(Vec3 from, Vec3 to, std::vector<Vec3>& corners, bool& aroundLockedDoors);
    const NavMesh* KnownMesh();
    const NavMesh* FloorPlan();  // every doorway open
    std::unique_ptr<NavMesh> BakeWith(const std::set<const DoorLock*>& standing);
    void Remember();  // forgets what it learnt when another level runs
    float PathLength(Vec3 from, Vec3 to, bool aroundDoors);
    // A point on the mesh from which the aim meets `spot` within the search distance.
    bool SpotApproach(SceneObject& spot, Vec3& out);
    // A point on the mesh in front of `door` on the side `from` is on.
    bool DoorApproach(const DoorLock& door, Vec3 from, Vec3& out);
    DoorLock* FirstLockedDoorOn(const std::vector<Vec3>& corners, bool knownOnly);

    // Senses.
    void Look();  // every frame: the enemies; every few frames: keys, energizers, doors
    bool Sees(const SceneObject& o, Vec3 point, float range, float halfAngle);
    bool Threatened();
    void Evade();
    bool Refuge(Vec3& out);
    bool StaminaStop(std::string& error);                // an energizer when the bar runs low
    bool Dangerous(Vec3 point) const;                    // near where an enemy was sensed lately
    bool EnemyAbout(float metres, float seconds) const;  // one sensed that near, that lately

    // The whole-level play.
    bool Step(const std::string& what, const std::function<bool(std::string&)>& step);
    bool NextMove(std::string& what, std::function<bool(std::string&)>& step);

    ScenarioRun& run_;
    Options options_;
    Narrator narrate_;
    bool caught_ = false;
    float lastSeconds_ = 0;
    int depth_ = 0;                       // keys fetched on the way to a door, doors opened on the way to a key
    Ref<GameManager> levelSeen_;          // the level all this was learnt in
    std::unique_ptr<NavMesh> floorPlan_;  // the building with every doorway open
    std::unique_ptr<NavMesh> knownMesh_;  // ... and the doors known to be locked standing
    std::set<const DoorLock*> knownMeshDoors_;
    bool knownMeshBaked_ = false;

    // Senses and memory.
    std::vector<Enemy> enemies_;
    std::set<const SceneObject*> seenItems_;  // keys and energizers seen
    std::set<const DoorLock*> knownLocked_;   // doors seen standing locked
    std::vector<Vec3> samples_;               // points on the mesh, for refuges and looking round
    std::vector<Vec3> visited_;               // looked round there already
    std::set<std::string> failed_;            // moves given up in this level
    int lookTick_ = 0;
    bool evading_ = false;
    bool runKeyDown_ = false;                                  // the run key is held
    bool leftByMenu_ = false;                                  // caught with no video, it went back to the menu
    bool watchAds_ = false;                                    // a covering interstitial is watched through (whole-level play)
    bool interrupted_ = false;                                 // an evasion ran inside the last frames: replan
    float clock_ = 0;                                          // game time since the autopilot started
    float lastFlight_ = -1e9f;                                 // when the last flight from the enemy ended
    float waited_ = 0;                                         // seconds waited for the way to the exit to clear
    float deadline_ = std::numeric_limits<float>::infinity();  // of the level being played
    PlayReport report_;
};

}  // namespace vl
