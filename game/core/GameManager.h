#pragma once
// The controller of a level scene: sets the level up from the stored progress
// (books hidden in shuffled search spots, 1..7 locked doors with as many keys),
// keeps the counters, runs the five-second search, reveals the exit when every
// book is found and moves the level between playing, won and caught. Everything
// else in the level reaches it through `instance`.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "game/core/LevelState.h"
#include "game/core/Search.h"
#include "game/level/DoorLock.h"

namespace vl {

class Character;
class PlayerComponent;
class PlayerController;
class SwipePlayerController;

// What winning a day level stores for the next one.
struct NextLevelProgress {
    std::int32_t safesCount = 0;
    std::int32_t levelOpen = 0;
    std::int32_t booksCount = 0;
};

// What winning a night level stores for the next one: what its entry in the
// night list would store when pressed, and the flag that opens that entry.
struct NextNightProgress {
    std::int32_t nightLevel = 0;     // "NightLvlOpen", and the N of the flag "NightLevel" + N
    std::int32_t safesCount = 0;     // "SafesCount": the books the next night hides
    std::int32_t securityCount = 0;  // "SecurityCount"
};

class GameManager : public Component {
public:
    // Which campaign the scene plays (a scene setting): a night level reads its
    // number from "NightLvlOpen" and its books from "SafesCount", both stored by
    // the night list's entry, and its win stores the next night.
    bool night = false;
    // Counters (filled at level start and while playing).
    std::int32_t levelNumber = 0;      // the day level being played; "levelOpen" at level start
    std::int32_t booksFound = 0;       // books found so far
    std::int32_t booksRequired = 0;    // books hidden in this level; "BooksCount" at level start
    std::int32_t keyCount = 0;         // keys held by the player
    std::int32_t lockedDoorCount = 1;  // doors locked and keys placed; drawn 1..7 on creation
    Ref<Search> currentSearch;         // the spot the player last aimed at
    Ref<DoorLock> currentDoorLock;     // the locked door the player last aimed at
    // Scene references.
    Ref<SwipePlayerController> lookInput;  // the player's drag-to-look input
    Ref<Character> enemy;                  // the enemy put back on revive
    std::vector<Ref<Search>> searchSpots;  // every Search of the scene, collected on creation
    Ref<Transform> chaseTarget;            // what an enemy chases once it has seen the player
    LevelState state = LevelState::Playing;
    Ref<PlayerController> player;  // the player's movement; its object also has PlayerComponent,
                                   // SoundController and BonusController
    // Tuning (a scene may override each).
    float searchDuration = 5.0f;               // seconds a search takes; full scale of the search bar [Limit: > 0]
    float stareDelay = 2.5f;                   // seconds the player may look at the title enemy
    float enemyCatchCooldown = 10.0f;          // seconds an enemy waits after a catch
    float catchGrace = 2.5f;                   // seconds after level start or a revive in which nothing catches [Limit: >= 0]
    Ref<Transform> enemyRespawnPoint;          // where the enemy is put on revive
    Ref<SceneObject> exitObject;               // activated when all books are found
    float messageHoldTime = 2.0f;              // seconds the all-books message stays before it fades
    float lookScareDelay = 30.0f;              // re-arm delay of the look-at scare
    std::vector<Ref<DoorLock>> doorLocks;      // every DoorLock of the scene, collected at level start
    std::vector<Ref<SceneObject>> keyObjects;  // key pick-ups, inactive in the scene
    // Sighting timer (started when the player looks away from the title enemy).
    float sightingHoldTime = 60.0f;  // seconds of the first phase
    float sightingTailTime = 1.0f;   // seconds of the second phase
    Ref<Transform> sightReference;   // x and z of the sighting point
    bool enemySighted = false;       // set while the sighting timer runs; nothing reads it
    Vec3 sightPoint;                 // the point built during the second phase; applied to nothing

    static inline Ref<GameManager> instance;  // the live controller (the first one wins)

    // Players of the level.
    Transform* GetPlayerTransform() const;
    Vec3 GetPlayerPosition() const;
    PlayerComponent* GetPlayerInteraction() const;

    Search* GetCurrentSearch() const { return currentSearch.get(); }
    void SetCurrentSearch(Search* spot) { currentSearch = spot; }
    DoorLock* GetCurrentDoorLock() const { return currentDoorLock.get(); }
    void SetCurrentDoorLock(DoorLock* lock) { currentDoorLock = lock; }

    std::int32_t GetBooksFound() const { return booksFound; }
    std::int32_t GetBooksRequired() const { return booksRequired; }
    void SetBooksFound(std::int32_t count);
    std::int32_t GetKeyCount() const { return keyCount; }
    void SetKeyCount(std::int32_t count);

    // The search button: a five-second search of currentSearch.
    void StartSearch();
    void FinishSearch();
    void CheckAllBooksFound();
    // The door button.
    void UnlockCurrentDoor();

    void DisablePlayerMovement();
    void EnablePlayerMovement();
    // Caught and revive.
    void OnPlayerCaught();
    void RevivePlayer();
    // A player who has just spawned or been revived gets catchGrace seconds to see
    // where they are: an enemy at them, or a stare, waits until it has passed.
    bool InCatchGrace() const;
    // Exit and level complete.
    void OnExitReached();
    void SaveNextLevelProgress();
    void MarkLevelPassed();
    // "OK" of a won night level: opens the next night entry and stores what it plays.
    void SaveNextNightProgress();
    void ReturnToMenu();
    void NotifyEnemySighted();

    // Set-up steps of level start.
    void PlaceBooks();
    void LockDoorsAndPlaceKeys();

    // The day campaign's progression; nothing for levels outside 1..7.
    static std::optional<NextLevelProgress> NextLevelProgressFor(std::int32_t levelNumber);
    // The night campaign's progression (five nights); nothing after the last.
    static std::optional<NextNightProgress> NextNightProgressFor(std::int32_t nightLevel);

    void OnCreate() override;
    void OnStart() override;

private:
    Sequence SearchSequence();
    Sequence SightingSequence();
    SequenceHandle searchRun_;
    double graceEnds_ = 0;  // game time; no grace before the level has started
};

}  // namespace vl
