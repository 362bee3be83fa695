#pragma once
// The in-game interface of a level: counters, the search button and bar, the door
// button, the need-key hint, the level-complete panel with "OK" and "NO", the
// jump-scare shade and the all-books message. It wires the buttons to the level
// controller at start, writes the counters, drives the bar, plays the jump scare
// (the scream, and the close-up on the player's camera: JumpScare) and fades the
// all-books message. Which prompt is visible is decided by its callers; they switch
// the objects here directly.
#include "engine/core/Engine.h"

namespace vl {

class Button;
class Image;
class Text;

class UIManager : public Component {
public:
    Ref<SceneObject> levelCompletePanel;  // shown at the exit; direct children "OK" and "NO" with buttons
    Ref<Button> okButton;                 // found at start on the child "OK"
    Ref<Button> noButton;                 // found at start on the child "NO"
    Ref<SceneObject> searchPanel;         // shown during a search; direct child "SearchingBar"
    Ref<Button> searchButton;             // starts a search of the aimed-at spot
    Ref<Image> searchBarFill;             // found at start: the image on child 0 of "SearchingBar"
    Ref<Text> keyCountText;               // the key count; its object has an animator with "Show"
    Ref<Button> openDoorButton;           // unlocks the aimed-at door
    Ref<SceneObject> needKeyNotice;       // hint: the aimed-at door needs a key
    Ref<Text> bookCountText;              // "found/required"; its object has an animator with "Show"
    Ref<SceneObject> scareImage;          // shown over the screen while a jump scare plays
    Ref<Text> allBooksMessage;            // shown when all books are found, then faded out by alpha
    Ref<SceneObject> caughtNotice;        // optional: shown while caught with no revive video to be had

    // Children the code looks up by name.
    static constexpr const char* kOk = "OK";                      // of levelCompletePanel
    static constexpr const char* kNo = "NO";                      // of levelCompletePanel
    static constexpr const char* kSearchingBar = "SearchingBar";  // of searchPanel

    static inline Ref<UIManager> instance;  // the live interface (the first one wins)

    void RefreshBookCount();
    void RefreshKeyCount();
    // Bar fill = remaining / the controller's searchDuration (kept in 0..1 by the image).
    void SetSearchProgress(float remainingSeconds);
    void ShowAllBooksMessage();
    void ShowScare();
    // Hides the search button, the door button and the need-key hint at once (a catch).
    void HidePrompts();
    void OnOkPressed();
    void OnNoPressed();

    void OnCreate() override;
    void OnStart() override;

    // While a scream plays the music is turned down to this share of its volume.
    static constexpr float kMusicDuck = 0.25f;

private:
    Sequence MessageFadeSequence();
    Sequence ScareSequence();
    int screamsPlaying_ = 0;  // scares whose sequence has not ended; the music is ducked while > 0
    float musicVolume_ = 1;   // the music's volume before the first of them
};

}  // namespace vl
