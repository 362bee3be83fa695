/*
 * A repeating scan casts a ray along the player's view and decides two things from the first
 * object hit: which interaction prompt to offer, and whether the player is staring at an object
 * tagged "Vorlaine". A stare starts a delayed sequence that ends in the scare and the catch;
 * looking away stops it. GameManager and UIManager are fetched anew through their instances on
 * each use, since they can go away with the scene.
 */
#include "game/player/PlayerComponent.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/core/Search.h"
#include "game/core/UIManager.h"
#include "game/level/DoorLock.h"

namespace vl {

void DescribePlayerComponent(Registry& registry) {
    registry.AddComponent<PlayerComponent>()
        .Field("staminaBar", &PlayerComponent::staminaBar, kRequired)
        .Field("isStaring", &PlayerComponent::isStaring)
        .State("Stamina", &PlayerComponent::Stamina)
        .State("IsRunning", &PlayerComponent::IsRunning)
        .State("IsSearching", &PlayerComponent::IsSearching)
        .Method("ScanAim", &PlayerComponent::ScanAim);
}

namespace {

bool IsActive(const Ref<SceneObject>& o) { return o && o->activeSelf(); }
SceneObject* ObjectOf(const Ref<Button>& b) { return b ? &b->object() : nullptr; }
bool IsActive(const Ref<Button>& b) { return b && b->object().activeSelf(); }
void SetActive(SceneObject* o, bool active) {
    if (o) o->SetActive(active);
}

}  // namespace

// The value is stored as given and only the bar is clamped: 1.2 fills the bar completely, yet
// stamina_ remains 1.2.
void PlayerComponent::SetStamina(float stamina) {
    stamina_ = stamina;
    RefreshStaminaBar();
}

void PlayerComponent::RefreshStaminaBar() {
    if (Image* bar = staminaBar.get()) bar->SetFillAmount(Clamp01(stamina_));
}

void PlayerComponent::OnStart() {
    SetStamina(1.0f);
    InvokeRepeating(
        "ScanAim", [this] { ScanAim(); }, kScanFirst, kScanPeriod);
}

void PlayerComponent::ScanAim() {
    GameManager* level = GameManager::instance.get();
    UIManager* ui = UIManager::instance.get();
    if (!level || !ui) {
        problems_.Report(*this, "no GameManager or UIManager in the scene; the aim scan does nothing");
        return;
    }
    const Vec3 eye = transform().position();
    RaycastHit hit;
    const bool found = Physics::Raycast(eye, transform().forward(), Physics::Infinity, hit);
    // Hitting nothing or being in a search ends a running stare, but leaves visible prompts as
    // they are.
    if (!found || IsSearching()) {
        if (isStaring) StopStare();
        return;
    }
    SceneObject& aimed = *hit.object;
    // Origin to origin: a big object counts from its centre, not from its surface.
    const float d = Distance(eye, aimed.transform().position());
    // Distance limits only the prompts. The ray has no limit and the stare test below runs for far
    // objects too, so a stare counts from across the level.
    if (d > kInteractDistance) {
        HideInteractionPrompts();
    } else if (level->state == LevelState::Caught) {
        // Held until revived: nothing is offered, as the catch hid the prompts.
    } else {
        if (aimed.CompareTag("Search")) {
            Search* spot = aimed.GetComponent<Search>();
            if (!spot) problems_.Report(*this, aimed.Path() + " is tagged \"Search\" but has no Search");
            if (spot && spot->searchable) {
                if (level->GetCurrentSearch() != spot) level->SetCurrentSearch(spot);
                if (!IsActive(ui->searchButton) && !IsSearching()) SetActive(ObjectOf(ui->searchButton), true);
            }
        }
        if (aimed.CompareTag("Door")) {
            DoorLock* lock = aimed.GetComponent<DoorLock>();
            if (!lock) problems_.Report(*this, aimed.Path() + " is tagged \"Door\" but has no DoorLock");
            if (lock) {
                // An opened door is part of the wall again: no prompt and no stare test.
                if (lock->unlocked) return;
                // The notice and the button exclude each other here: with no key only the notice
                // is switched on, and with one or more the button is shown and the notice taken
                // down.
                if (level->GetKeyCount() < 1) {
                    SetActive(ui->needKeyNotice.get(), true);
                } else {
                    if (level->GetCurrentDoorLock() != lock) level->SetCurrentDoorLock(lock);
                    if (!IsActive(ui->openDoorButton)) SetActive(ObjectOf(ui->openDoorButton), true);
                    if (IsActive(ui->needKeyNotice)) ui->needKeyNotice->SetActive(false);
                }
            }
        }
    }
    if (aimed.CompareTag("Vorlaine")) {
        // Only the first scan of a stare starts the sequence; later scans leave it running, so the
        // delay counts from first sight instead of restarting each time. isStaring also stays set
        // after the sequence finishes, so another one needs the aim to leave first.
        if (!isStaring) {
            isStaring = true;
            stareSequence = StartSequence(StareSequence(level->stareDelay));
        }
    } else if (isStaring) {
        StopStare();
    }
}

// With all three prompts showing, the first scan hides the search button, the second the door
// button and the third the key notice.
void PlayerComponent::HideInteractionPrompts() {
    UIManager* ui = UIManager::instance.get();
    if (!ui) return;
    // One a scan, so the prompts go one after another.
    if (IsActive(ui->searchButton)) ui->searchButton->object().SetActive(false);
    else if (IsActive(ui->openDoorButton)) ui->openDoorButton->object().SetActive(false);
    else if (IsActive(ui->needKeyNotice)) ui->needKeyNotice->SetActive(false);
}

// Stopping the sequence is what cancels a pending catch, whether it is still in its delay or
// waiting out the grace period.
void PlayerComponent::StopStare() {
    if (GameManager* level = GameManager::instance.get()) level->NotifyEnemySighted();
    isStaring = false;
    stareSequence.Stop();
}

Sequence PlayerComponent::StareSequence(float delay) {
    co_await WaitSeconds(delay);
    // A stare that ends inside a just-revived player's grace waits for it to pass.
    for (GameManager* g = GameManager::instance.get(); g && g->InCatchGrace(); g = GameManager::instance.get())
        co_await NextFrame();
    // The level may have gone with its scene while we waited.
    if (UIManager* ui = UIManager::instance.get()) ui->ShowScare();
    // Looked up again instead of reusing g from the loop, whose scope has ended and which may have
    // been null.
    if (GameManager* now = GameManager::instance.get()) now->OnPlayerCaught();
}

}  // namespace vl
