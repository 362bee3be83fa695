#include "game/core/GameManager.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundController.h"
#include "game/core/SaveManager.h"
#include "game/core/Shuffle.h"
#include "game/core/UIManager.h"
#include "game/enemies/Character.h"
#include "game/level/BonusController.h"
#include "game/level/DoorOpen.h"
#include "game/player/PlayerComponent.h"
#include "game/player/PlayerController.h"
#include "game/player/SwipePlayerController.h"
#include "game/services/AdsManager.h"

namespace vl {

void DescribeGameManager(Registry& registry) {
    registry.AddEnum<LevelState>({{"Playing", 0}, {"Won", 1}, {"Caught", 2}});
    registry.AddComponent<GameManager>()
        .Field("night", &GameManager::night)
        .Field("levelNumber", &GameManager::levelNumber)
        .Field("booksFound", &GameManager::booksFound)
        .Field("booksRequired", &GameManager::booksRequired)
        .Field("keyCount", &GameManager::keyCount)
        .Field("lockedDoorCount", &GameManager::lockedDoorCount)
        .Field("currentSearch", &GameManager::currentSearch)
        .Field("currentDoorLock", &GameManager::currentDoorLock)
        .Field("lookInput", &GameManager::lookInput, kRequired)
        .Field("enemy", &GameManager::enemy, kRequired)
        .Field("searchSpots", &GameManager::searchSpots)
        .Field("chaseTarget", &GameManager::chaseTarget, kRequired)
        .Field("state", &GameManager::state)
        .Field("player", &GameManager::player, kRequired)
        .Field("searchDuration", &GameManager::searchDuration)
        .Field("stareDelay", &GameManager::stareDelay)
        .Field("enemyCatchCooldown", &GameManager::enemyCatchCooldown)
        .Field("catchGrace", &GameManager::catchGrace)
        .Field("enemyRespawnPoint", &GameManager::enemyRespawnPoint, kRequired)
        .Field("exitObject", &GameManager::exitObject, kRequired)
        .Field("messageHoldTime", &GameManager::messageHoldTime)
        .Field("lookScareDelay", &GameManager::lookScareDelay)
        .Field("doorLocks", &GameManager::doorLocks)
        .Field("keyObjects", &GameManager::keyObjects)
        .Field("sightingHoldTime", &GameManager::sightingHoldTime)
        .Field("sightingTailTime", &GameManager::sightingTailTime)
        .Field("sightReference", &GameManager::sightReference)
        .Field("enemySighted", &GameManager::enemySighted)
        .Field("sightPoint", &GameManager::sightPoint)
        .Method("StartSearch", &GameManager::StartSearch)
        .Method("UnlockCurrentDoor", &GameManager::UnlockCurrentDoor)
        .Method("OnPlayerCaught", &GameManager::OnPlayerCaught)
        .Method("RevivePlayer", &GameManager::RevivePlayer)
        .Method("OnExitReached", &GameManager::OnExitReached)
        .Method("SaveNextLevelProgress", &GameManager::SaveNextLevelProgress)
        .Method("MarkLevelPassed", &GameManager::MarkLevelPassed)
        .Method("SaveNextNightProgress", &GameManager::SaveNextNightProgress)
        .Method("ReturnToMenu", &GameManager::ReturnToMenu)
        .Method("NotifyEnemySighted", &GameManager::NotifyEnemySighted);
}

namespace {

constexpr int kMaxLockedDoors = 7;
// m: an enemy this close to a revived player is sent back with the one that caught.
constexpr float kReviveClearance = 6.0f;

void FireShow(const Ref<Text>& counter) {
    if (Animator* animator = counter ? counter->GetComponent<Animator>() : nullptr) animator->SetTrigger("Show");
}

void PlayEffect(std::shared_ptr<AudioClip> AudioManager::*clip) {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayEffect(audio->*clip);
}

// "1 door", "5 doors".
std::string Count(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

// Drops the entries a scene left empty or whose target is gone.
template <class T>
void DropMissing(std::vector<Ref<T>>& list) {
    std::erase_if(list, [](const Ref<T>& r) { return !r; });
}

}  // namespace

// ---------------------------------------------------------------- set-up

void GameManager::OnCreate() {
    if (!instance) instance = this;
    searchSpots.clear();
    for (Search* spot : world().FindAll<Search>()) searchSpots.push_back(spot);
    lockedDoorCount = world().random().RandomInt(1, kMaxLockedDoors + 1);
}

void GameManager::OnStart() {
    graceEnds_ = time().time + catchGrace;
    doorLocks.clear();
    for (DoorLock* lock : world().FindAll<DoorLock>()) doorLocks.push_back(lock);
    // A night entry stores no books count: a night hides as many books as the
    // entry's safes ("BooksCount" is whatever the last day level left).
    levelNumber = SaveManager::Get(night ? stored::NightLvlOpen : stored::LevelOpen);
    // A negative count hides no book, so it reads as none.
    booksRequired =
        std::max(SaveManager::Get(night ? stored::SafesCount : stored::BooksCount), std::int32_t{0});
    if (player)
        if (auto* bonus = player->GetComponent<BonusController>()) bonus->OnLevelStart();

    // A scene may hold fewer spots, doors or keys than the level asks for: hide,
    // lock and place what there is, and say once what was short, so the level can
    // still be played (and won) with what it has.
    DropMissing(searchSpots);
    DropMissing(doorLocks);
    DropMissing(keyObjects);
    std::string shortage;
    auto note = [&shortage](const std::string& what) { shortage += (shortage.empty() ? "" : ", ") + what; };
    const int spots = static_cast<int>(searchSpots.size());
    const int doors = static_cast<int>(doorLocks.size());
    const int keys = static_cast<int>(keyObjects.size());
    if (booksRequired > spots) {
        note(Count(spots, "search spot", "search spots") + " for " + Count(booksRequired, "book", "books"));
        booksRequired = spots;
    }
    if (lockedDoorCount > doors)
        note(Count(doors, "door", "doors") + " for " + Count(lockedDoorCount, "locked door", "locked doors"));
    if (lockedDoorCount > keys)
        note(Count(keys, "key object", "key objects") + " for " + Count(lockedDoorCount, "key", "keys"));
    if (!shortage.empty()) {
        lockedDoorCount = std::min({lockedDoorCount, doors, keys});
        log::Error(object().Path() + " GameManager: the scene is short for this level: " + shortage);
    }

    PlaceBooks();
    LockDoorsAndPlaceKeys();
    // Nothing to find (a stored count of 0, or a scene without spots): the exit is
    // open from the start, or the level could never be won.
    if (booksRequired == 0 && exitObject) exitObject->SetActive(true);
}

void GameManager::PlaceBooks() {
    ShuffleWholeRange(searchSpots, world().random());
    const int count = std::clamp(booksRequired, 0, static_cast<int>(searchSpots.size()));
    for (int i = 0; i < count; ++i)
        if (Search* spot = searchSpots[i].get()) spot->holdsBook = true;
}

void GameManager::LockDoorsAndPlaceKeys() {
    ShuffleWholeRange(doorLocks, world().random());
    const int doors = std::clamp(lockedDoorCount, 0, static_cast<int>(doorLocks.size()));
    for (int i = 0; i < doors; ++i) {
        DoorLock* lock = doorLocks[i].get();
        if (!lock) continue;
        SceneObject& door = lock->object();
        if (auto* box = door.GetComponent<BoxCollider>()) box->SetEnabled(true);
        lock->SetEnabled(true);
        if (auto* opener = door.GetComponent<DoorOpen>()) opener->SetEnabled(false);
        if (auto* animator = door.GetComponent<Animator>()) animator->SetEnabled(false);
    }
    ShuffleWholeRange(keyObjects, world().random());
    const int keys = std::clamp(lockedDoorCount, 0, static_cast<int>(keyObjects.size()));
    for (int i = 0; i < keys; ++i)
        if (SceneObject* key = keyObjects[i].get()) key->SetActive(true);
}

// ---------------------------------------------------------------- the player

Transform* GameManager::GetPlayerTransform() const { return player ? &player->transform() : nullptr; }

Vec3 GameManager::GetPlayerPosition() const { return player ? player->transform().position() : Vec3{}; }

PlayerComponent* GameManager::GetPlayerInteraction() const {
    return player ? player->GetComponent<PlayerComponent>() : nullptr;
}

void GameManager::DisablePlayerMovement() {
    if (player) player->SetEnabled(false);
}

void GameManager::EnablePlayerMovement() {
    if (player) player->SetEnabled(true);
}

// ---------------------------------------------------------------- counters

void GameManager::SetBooksFound(std::int32_t count) {
    booksFound = count;
    PlayEffect(&AudioManager::searchResultClip);
    if (UIManager* ui = UIManager::instance.get()) {
        FireShow(ui->bookCountText);
        ui->RefreshBookCount();
    }
    CheckAllBooksFound();
}

void GameManager::CheckAllBooksFound() {
    if (booksFound < booksRequired) return;
    if (exitObject) exitObject->SetActive(true);
    if (UIManager* ui = UIManager::instance.get()) ui->ShowAllBooksMessage();
}

void GameManager::SetKeyCount(std::int32_t count) {
    keyCount = std::max(count, std::int32_t{0});
    if (UIManager* ui = UIManager::instance.get()) {
        FireShow(ui->keyCountText);
        ui->RefreshKeyCount();
        // The door button is only offered while a key is held.
        if (keyCount == 0 && ui->openDoorButton) ui->openDoorButton->object().SetActive(false);
    }
}

void GameManager::UnlockCurrentDoor() {
    if (DoorLock* lock = currentDoorLock.get()) lock->Unlock();
}

// ---------------------------------------------------------------- search

void GameManager::StartSearch() {
    // The button is hidden while a search runs and only offered at a searchable
    // spot; a second call through any other way must not count a book twice.
    // A caught player stays held until revived: no search hands control back.
    if (searchRun_.running() || state == LevelState::Caught || !currentSearch || !currentSearch->searchable) return;
    searchRun_ = StartSequence(SearchSequence());
}

Sequence GameManager::SearchSequence() {
    PlayEffect(&AudioManager::searchClip);
    if (lookInput) lookInput->SetEnabled(false);
    if (PlayerComponent* interaction = GetPlayerInteraction()) interaction->SetIsSearching(true);
    if (UIManager* ui = UIManager::instance.get()) {
        if (ui->searchPanel) ui->searchPanel->SetActive(true);
        if (ui->searchButton) ui->searchButton->object().SetActive(false);
    }
    DisablePlayerMovement();

    float remaining = searchDuration;
    while (remaining > 0) {
        remaining -= time().deltaTime;
        if (UIManager* ui = UIManager::instance.get()) ui->SetSearchProgress(remaining);
        co_await EndOfFrame();
    }

    if (UIManager* ui = UIManager::instance.get())
        if (ui->searchPanel) ui->searchPanel->SetActive(false);
    FinishSearch();
    EnablePlayerMovement();
    if (lookInput) lookInput->SetEnabled(true);
}

void GameManager::FinishSearch() {
    if (Search* spot = currentSearch.get()) {
        spot->searchable = false;
        if (spot->holdsBook) SetBooksFound(booksFound + 1);
    }
    if (PlayerComponent* interaction = GetPlayerInteraction()) interaction->SetIsSearching(false);
}

// ---------------------------------------------------------------- caught, revive, exit

void GameManager::OnPlayerCaught() {
    if (lookInput) lookInput->SetEnabled(false);
    state = LevelState::Caught;
    DisablePlayerMovement();
    UIManager* ui = UIManager::instance.get();
    if (ui) ui->HidePrompts();
    // Without a video nothing will revive: say so, and that Menu leads out.
    if (ui && ui->caughtNotice && !AdsManager::RewardedReady()) ui->caughtNotice->SetActive(true);
    // Dropped if this level is gone by the time a reward arrives.
    AdsManager::ShowRewarded(*this, [this] { RevivePlayer(); });
}

void GameManager::RevivePlayer() {
    if (UIManager* ui = UIManager::instance.get(); ui && ui->caughtNotice) ui->caughtNotice->SetActive(false);
    if (enemy) enemy->Respawn();
    // Any other enemy that is after the player, or standing at them, would catch
    // again at once: it goes back too, blind for as long as a catch blinds.
    const Vec3 at = GetPlayerPosition();
    for (Character* other : world().FindAll<Character>()) {
        if (other == enemy.get() || !(other->isChasing || Distance(other->transform().position(), at) <= kReviveClearance))
            continue;
        other->Respawn();
        other->BlindFor(enemyCatchCooldown);
    }
    if (lookInput) lookInput->SetEnabled(true);
    if (SoundController* sound = player ? player->GetComponent<SoundController>() : nullptr)
        if (AudioSource* source = sound->audioSource()) {
            source->clip = sound->musicClip;
            source->loop = true;
            source->Play();
        }
    EnablePlayerMovement();
    state = LevelState::Playing;
    graceEnds_ = time().time + catchGrace;
}

bool GameManager::InCatchGrace() const { return time().time < graceEnds_; }

void GameManager::OnExitReached() {
    if (state == LevelState::Won) return;
    state = LevelState::Won;
    DisablePlayerMovement();
}

// ---------------------------------------------------------------- level complete

std::optional<NextLevelProgress> GameManager::NextLevelProgressFor(std::int32_t level) {
    if (level < 1 || level > 7) return std::nullopt;
    // The last day level leads past the list: seven safes and fifteen books at most.
    if (level == 7) return NextLevelProgress{7, 8, 15};
    return NextLevelProgress{level + 1, level + 1, 2 * (level + 1)};
}

void GameManager::SaveNextLevelProgress() {
    const auto next = NextLevelProgressFor(levelNumber);
    if (!next) return;
    // Plain writes: the write switch of SaveManager does not hold back progress.
    SaveManager::Set(stored::SafesCount, next->safesCount);
    SaveManager::Set(stored::LevelOpen, next->levelOpen);
    SaveManager::Set(stored::BooksCount, next->booksCount, WriteSwitch::Ignored);
}

std::optional<NextNightProgress> GameManager::NextNightProgressFor(std::int32_t night) {
    constexpr std::int32_t kLastNight = 5;
    if (night < 1 || night >= kLastNight) return std::nullopt;
    return NextNightProgress{night + 1, night + 1, night + 2};
}

void GameManager::SaveNextNightProgress() {
    const auto next = NextNightProgressFor(levelNumber);
    if (!next) return;
    SaveManager::Set(stored::NightLvlOpen, next->nightLevel);
    SaveManager::Set(stored::SafesCount, next->safesCount);
    SaveManager::Set(stored::SecurityCount, next->securityCount);
    // Like the passed flag of a day level, the flag is subject to the write switch.
    SaveManager::Set(stored::NightLevelPassed[next->nightLevel], 1, WriteSwitch::Applies);
}

void GameManager::MarkLevelPassed() { SaveManager::Set(stored::DayLevelPassed[levelNumber], 1, WriteSwitch::Applies); }

void GameManager::ReturnToMenu() { world().LoadScene("Main"); }

// ---------------------------------------------------------------- sighting

void GameManager::NotifyEnemySighted() {
    enemySighted = true;
    StartSequence(SightingSequence());
}

// Looking away from the title enemy starts this timer; nothing reads its flag or
// its point yet.
Sequence GameManager::SightingSequence() {
    for (float t = 0; t < sightingHoldTime; t += time().deltaTime) co_await NextFrame();
    for (float t = 0; t < sightingTailTime; t += time().deltaTime) {
        const Vec3 reference = sightReference ? sightReference->position() : Vec3{};
        sightPoint = {reference.x, GetPlayerPosition().y - 0.25f, reference.z};
        co_await NextFrame();
    }
    enemySighted = false;
}

}  // namespace vl
