/*
 * Drives the level's interface: the counters, the search bar, the prompts, the all-books message,
 * the scare and the buttons of the level-complete panel. Figures are read from
 * GameManager::instance at each refresh and not kept here, so a change shows only after the
 * matching refresh is called. OnStart has to run first, as it finds the bar's image and the
 * panel's buttons and binds the clicks. The message fade and the end of a scare run as sequences,
 * and overlapping scares share a scream count and one saved music volume.
 */
#include "game/core/UIManager.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundController.h"
#include "game/core/GameManager.h"
#include "game/core/SceneSupport.h"
#include "game/enemies/JumpScare.h"

namespace vl {

void DescribeUIManager(Registry& registry) {
    registry.AddComponent<UIManager>()
        .Field("levelCompletePanel", &UIManager::levelCompletePanel, kRequired)
        .Field("okButton", &UIManager::okButton)
        .Field("noButton", &UIManager::noButton)
        .Field("searchPanel", &UIManager::searchPanel, kRequired)
        .Field("searchButton", &UIManager::searchButton, kRequired)
        .Field("searchBarFill", &UIManager::searchBarFill)
        .Field("keyCountText", &UIManager::keyCountText, kRequired)
        .Field("openDoorButton", &UIManager::openDoorButton, kRequired)
        .Field("needKeyNotice", &UIManager::needKeyNotice, kRequired)
        .Field("bookCountText", &UIManager::bookCountText, kRequired)
        .Field("scareImage", &UIManager::scareImage, kRequired)
        .Field("allBooksMessage", &UIManager::allBooksMessage, kRequired)
        .Field("caughtNotice", &UIManager::caughtNotice)
        .Method("RefreshBookCount", &UIManager::RefreshBookCount)
        .Method("RefreshKeyCount", &UIManager::RefreshKeyCount)
        .Method("SetSearchProgress", &UIManager::SetSearchProgress)
        .Method("ShowAllBooksMessage", &UIManager::ShowAllBooksMessage)
        .Method("ShowScare", &UIManager::ShowScare)
        .Method("OnOkPressed", &UIManager::OnOkPressed)
        .Method("OnNoPressed", &UIManager::OnNoPressed)
        .Children<Button>(&UIManager::levelCompletePanel, {UIManager::kOk, UIManager::kNo})
        .Children(&UIManager::searchPanel, {UIManager::kSearchingBar})
        .Check([](const UIManager& ui, SceneReport& report) {
            // The search bar: child 0 of "SearchingBar" is the filled image.
            Transform* bar = ui.searchPanel ? ui.searchPanel->transform().Find(UIManager::kSearchingBar) : nullptr;
            // A missing bar is not reported by this check, only one whose first child lacks an
            // Image; OnStart finds the image by the same path.
            Transform* fill = bar ? bar->GetChild(0) : nullptr;
            if (bar && !(fill && fill->object().GetComponent<Image>()))
                report(bar->object(), "UIManager.searchPanel", "child 0 of \"SearchingBar\" needs the Image that shows the bar");
        })
        .Triggers(&UIManager::bookCountText, {"Show"})
        .Triggers(&UIManager::keyCountText, {"Show"});
}

namespace {

// Looked up afresh on each call. The result is null without a level, without a player, or when the
// player's own object has no SoundController, so callers test it.
SoundController* PlayerSound() {
    GameManager* level = GameManager::instance.get();
    Transform* player = level ? level->GetPlayerTransform() : nullptr;
    return player ? player->object().GetComponent<SoundController>() : nullptr;
}

// The close-up on the player's camera, if the player has one.
JumpScare* PlayerCloseUp() {
    GameManager* level = GameManager::instance.get();
    Transform* player = level ? level->GetPlayerTransform() : nullptr;
    return player ? player->object().GetComponentInChildren<JumpScare>() : nullptr;
}

// Puts `clip` on the player's source and plays it.
void PlayOnPlayer(SoundController* sound, const std::shared_ptr<AudioClip>& clip, bool loop) {
    AudioSource* source = sound ? sound->audioSource() : nullptr;
    if (!source) return;
    source->clip = clip;
    source->loop = loop;
    source->Play();
}

}  // namespace

void UIManager::OnCreate() {
    // The first component created takes the slot, and a later one leaves it alone while it is set.
    if (!instance) instance = this;
}

void UIManager::OnStart() {
    const std::string path = object().Path();
    if (SceneObject* panel = levelCompletePanel.get()) {
        // With a panel set, both fields are overwritten by the lookup by name, whatever the scene
        // put in them; a failed lookup leaves null and the button is not bound below.
        noButton = RequireOnChild<Button>(*panel, kNo, *this);
        okButton = RequireOnChild<Button>(*panel, kOk, *this);
    } else {
        log::Error(path + " UIManager: levelCompletePanel is not set");
    }

    // Bound to the controller registered now, as the buttons are wired once.
    Ref<GameManager> level = GameManager::instance;
    // The handlers hold Refs and test them at the click, so a button that outlives the controller
    // or this component does nothing.
    Ref<UIManager> self = this;
    if (searchButton) searchButton->onClick.AddListener([level] { if (level) level->StartSearch(); });
    if (openDoorButton) openDoorButton->onClick.AddListener([level] { if (level) level->UnlockCurrentDoor(); });
    if (noButton) noButton->onClick.AddListener([self] { if (self) self->OnNoPressed(); });
    if (okButton) okButton->onClick.AddListener([self] { if (self) self->OnOkPressed(); });

    Transform* bar = nullptr;
    if (searchPanel) {
        Transform* searchingBar = searchPanel->transform().Find(kSearchingBar);
        bar = searchingBar ? searchingBar->GetChild(0) : nullptr;
    }
    searchBarFill = bar ? bar->object().GetComponent<Image>() : nullptr;
    if (!searchBarFill) log::Error(path + " UIManager: no Image on child 0 of \"SearchingBar\" under searchPanel");

    // The first count waits 0.1 seconds, so it shows what the level holds then and not what it
    // held during OnStart.
    Invoke(
        "RefreshBookCount", [this] { RefreshBookCount(); }, 0.1f);
}

void UIManager::RefreshBookCount() {
    GameManager* level = GameManager::instance.get();
    if (!level || !bookCountText) return;
    // With 3 books found of 8 required the text is "3/8".
    bookCountText->SetText(std::to_string(level->GetBooksFound()) + "/" + std::to_string(level->GetBooksRequired()));
}

void UIManager::RefreshKeyCount() {
    GameManager* level = GameManager::instance.get();
    if (!level || !keyCountText) return;
    keyCountText->SetText(std::to_string(level->GetKeyCount()));
}

// The bar shows the time left, so it empties as the search runs: 1.5 seconds left of a
// searchDuration of 6 gives 0.25. A duration of zero or less gives an empty bar and avoids the
// division.
void UIManager::SetSearchProgress(float remainingSeconds) {
    GameManager* level = GameManager::instance.get();
    if (!level || !searchBarFill) return;
    // The image keeps the fraction in 0..1, so the last step below zero shows empty.
    searchBarFill->SetFillAmount(level->searchDuration > 0 ? remainingSeconds / level->searchDuration : 0.0f);
}

void UIManager::ShowAllBooksMessage() {
    if (!allBooksMessage) return;
    allBooksMessage->object().SetActive(true);
    StartSequence(MessageFadeSequence());
}

// Holds the message for messageHoldTime, or 2 seconds without a level, then lowers its alpha by
// the frame's seconds: from an alpha of 1 the fade takes about one second at any frame rate. The
// message is tested again after each wait because it may have been destroyed meanwhile.
Sequence UIManager::MessageFadeSequence() {
    GameManager* level = GameManager::instance.get();
    co_await WaitSeconds(level ? level->messageHoldTime : 2.0f);
    while (allBooksMessage && allBooksMessage->color.a > 0) {
        allBooksMessage->color.a -= time().deltaTime;
        co_await EndOfFrame();
    }
    if (allBooksMessage) allBooksMessage->object().SetActive(false);
}

void UIManager::ShowScare() {
    if (scareImage) scareImage->SetActive(true);
    if (JumpScare* closeUp = PlayerCloseUp()) closeUp->Begin();
    SoundController* sound = PlayerSound();
    AudioSource* scream = sound ? sound->ScreamSource() : nullptr;
    if (scream) {
        scream->clip = sound->screamerClip;
        scream->loop = false;
        scream->Play();
    }
    // The scream stands out over the music, which comes back when the last scream ends.
    AudioSource* music = sound ? sound->audioSource() : nullptr;
    // Only the first of several overlapping screams saves and lowers the volume; a second one
    // would save the lowered value as the normal one. With music at 0.8 and two overlapping
    // screams, the count goes 1, 2, 1, 0 and 0.8 comes back at the last step. A source shared by
    // music and scream is neither counted nor lowered, and ScareSequence makes the same test so
    // that the count stays balanced.
    if (music && music != scream && screamsPlaying_++ == 0) {
        musicVolume_ = music->volume;
        music->volume = musicVolume_ * kMusicDuck;
    }
    // Started after the scream's clip is in place, because the sequence takes its waiting time
    // from that clip.
    StartSequence(ScareSequence());
}

Sequence UIManager::ScareSequence() {
    // The wait is the length of the clip on the scream's source now, that is the scream's.
    Ref<SoundController> sound = PlayerSound();
    // Kept as Refs across the wait, since the player may be destroyed before the scream ends; both
    // are tested again afterwards.
    Ref<JumpScare> closeUp = PlayerCloseUp();
    AudioSource* scream = sound ? sound->ScreamSource() : nullptr;
    co_await WaitSeconds(scream && scream->clip ? scream->clip->length() : 0.0f);
    if (scareImage) scareImage->SetActive(false);
    if (closeUp) closeUp->End();
    if (!sound) co_return;
    AudioSource* music = sound->audioSource();
    if (music && music != scream) {
        // The test for a positive count keeps it from going below zero, which would upset the test
        // for the first scream in ShowScare.
        if (screamsPlaying_ > 0 && --screamsPlaying_ == 0) music->volume = musicVolume_;
        // The music only needs starting again if something else took its source.
        if (music->clip == sound->musicClip && music->isPlaying()) co_return;
    }
    // Also reached when scream and music share one source: the scream's clip replaced the music
    // there, so the music clip is put back and looped.
    PlayOnPlayer(sound.get(), sound->musicClip, true);
}

void UIManager::HidePrompts() {
    if (searchButton) searchButton->object().SetActive(false);
    if (openDoorButton) openDoorButton->object().SetActive(false);
    if (needKeyNotice) needKeyNotice->SetActive(false);
}

// Progress is saved before the scene is loaded, because the next level reads its number from the
// store when it starts. A night level returns early, so the day's saves are not made for it.
// Without a level nothing is saved and "Game" is loaded.
void UIManager::OnOkPressed() {
    GameManager* level = GameManager::instance.get();
    if (level && level->night) {
        level->SaveNextNightProgress();
        world().LoadScene("NightScene");
        return;
    }
    if (level) {
        level->SaveNextLevelProgress();
        level->MarkLevelPassed();
    }
    world().LoadScene("Game");
}

void UIManager::OnNoPressed() {
    if (GameManager* level = GameManager::instance.get()) level->ReturnToMenu();
}

}  // namespace vl
