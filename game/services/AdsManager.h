#pragma once
// The ad gateway: every ad the game asks for goes through the static entry points here.
// Interstitials are forwarded to the ad provider; a rewarded request runs the caller's action
// when, and only when, the provider reports the reward, and can show a pending panel (with a
// "Close" button) while the reward is outstanding and a reward panel when it has arrived. A
// question panel ("OK" / "NO") can ask before a rewarded video is shown.
//
// Rewards are one-shot: the latest ShowRewarded owns the provider's reward listeners, and the
// first reward event after it runs its action; a second reward event for the same request (an
// SDK that reports twice) grants nothing. A reward that arrives after this AdsManager has gone
// with its scene grants nothing either, so an action never runs against a scene that was
// unloaded. An action that touches an object which may be destroyed before the reward arrives
// should be given with ShowRewarded(owner, action): it is dropped once `owner` is gone.
//
// Frame thread only; the provider delivers the reward here on the frame thread.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "game/core/Singleton.h"

namespace vl {

class Animator;
class Button;

class AdsManager : public Singleton<AdsManager> {
public:
    // Children of the panels the code looks up by name.
    static constexpr const char* kClose = "Close";              // of pendingPanel
    static constexpr const char* kOk = "OK";                    // of questionPanel
    static constexpr const char* kNo = "NO";                    // of questionPanel
    static constexpr const char* kTextProduct = "TextProduct";  // of questionPanel
    static constexpr const char* kTextCharge = "TextCharge";    // of questionPanel

    using Action = std::function<void()>;

    // Scene settings.
    bool isShowPanelQuestion = false;  // the question panel may be shown
    Ref<Animator> questionPanel;       // children "TextProduct", "TextCharge", "OK" and "NO" (buttons)
    bool usePendingPanel = false;      // show the pending panel with every rewarded request
    Ref<Animator> pendingPanel;        // child "Close" with a button
    bool useRewardPanel = false;       // show the reward panel when a reward arrives
    Ref<Animator> rewardPanel;

    // Run-time state.
    Action closeAction;               // run by the pending panel's "Close"; set by the question panel
    bool questionPanelShown = false;  // the question panel is up
    Event<> onRewardGranted;          // invoked after every granted reward

    // Entry points; each resolves the scene's instance at the moment of the call.
    static void ShowInterstitial();
    static void ShowRewarded(Action onRewarded);
    // Same, but the action is dropped when `owner` has been destroyed by the time the reward comes.
    static void ShowRewarded(const Object& owner, Action onRewarded);
    // A rewarded video is loaded (it may still wait for an interstitial on screen to close).
    static bool RewardedReady();
    static void ShowQuestionPanel(Action onYes, Action onNo, Action onClose, bool isCharge);
    static void HideQuestionPanel();

    // Opens a panel: scale (1.6, 0.5, 1), activate, trigger "Show".
    static void ShowPanel(Animator& panel);

private:
    struct RewardRequest;
    void RequestRewarded(Action onRewarded);
    void GrantReward(const Action& onRewarded);
    void OpenQuestionPanel(Action onYes, Action onNo, Action onClose, bool isCharge);
    void CloseQuestionPanel(const Action& action);
    void Hide(const Ref<Animator>& panel);
};

}  // namespace vl
