/*
 * Routes the game's ad requests to the background provider and drives the question, pending and
 * reward panels around them. The static entry points find the scene's manager and hand over to its
 * private methods. An accepted question leads into RequestRewarded, which hooks the provider's
 * reward event, starts the video and opens the pending panel; the reward then comes back through
 * GrantReward. closeAction carries the question's close callback over to the pending panel's
 * button, and questionPanelShown tells a later request or hide whether the question is still up.
 */
#include "game/services/AdsManager.h"
#include "game/core/SceneSupport.h"

#include "engine/anim/Animator.h"
#include "engine/platform/Log.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "game/services/AdProviderBackground.h"

namespace vl {

void DescribeAdsManager(Registry& registry) {
    registry.AddComponent<AdsManager>()
        .Field("isShowPanelQuestion", &AdsManager::isShowPanelQuestion)
        .Field("questionPanel", &AdsManager::questionPanel)
        .Field("usePendingPanel", &AdsManager::usePendingPanel)
        .Field("pendingPanel", &AdsManager::pendingPanel)
        .Field("useRewardPanel", &AdsManager::useRewardPanel)
        .Field("rewardPanel", &AdsManager::rewardPanel)
        .Children<Button>(&AdsManager::pendingPanel, {AdsManager::kClose})
        .Children<Button>(&AdsManager::questionPanel, {AdsManager::kOk, AdsManager::kNo})
        .Children(&AdsManager::questionPanel, {AdsManager::kTextProduct, AdsManager::kTextCharge})
        .Triggers(&AdsManager::pendingPanel, {"Show", "Hide"})
        .Triggers(&AdsManager::questionPanel, {"Show", "Hide"})
        .Triggers(&AdsManager::rewardPanel, {"Show"});
}

// One rewarded request. Its two reward listeners share it, so the first reward event after the
// request grants and a repeated one (an SDK reporting twice) finds the request spent.
struct AdsManager::RewardRequest {
    // A request moves one way: Waiting to Granting in the first listener, Granting to Done in the
    // second. A repeated event finds Done, so both listeners return at their stage check.
    enum class Stage { Waiting,
                       Granting,
                       Done };
    Stage stage = Stage::Waiting;
};

namespace {

void Trigger(const Ref<Animator>& panel, const char* trigger) {
    if (Animator* animator = panel.get()) animator->SetTrigger(trigger);
}

// The button on the panel's direct child `name`; an error line when the panel lacks it.
Button* ChildButton(Animator& panel, const char* name) {
    Transform* child = panel.transform().Find(name);
    Button* button = child ? child->object().GetComponent<Button>() : nullptr;
    if (!button)
        log::Error("AdsManager: panel " + panel.object().Path() + " has no child \"" + name + "\" with a button");
    return button;
}

Animator* Panel(const Ref<Animator>& panel, const char* field) {
    Animator* animator = panel.get();
    if (!animator) log::Error(std::string("AdsManager: ") + field + " is not set");
    return animator;
}

}  // namespace

void AdsManager::ShowInterstitial() {
    if (!Instance()) return;
    if (AdProviderBackground* provider = AdProviderBackground::Instance()) provider->ShowInterstitial();
}

void AdsManager::ShowRewarded(Action onRewarded) {
    if (AdsManager* manager = Instance()) manager->RequestRewarded(std::move(onRewarded));
}

void AdsManager::ShowRewarded(const Object& owner, Action onRewarded) {
    // An empty action stays unwrapped: a wrapper would pass GrantReward's null test and then call
    // an empty std::function, which throws. The cast below only serves to build the reference; the
    // owner is not modified.
    if (onRewarded) {
        const Ref<Object> alive(const_cast<Object*>(&owner));
        onRewarded = [alive, action = std::move(onRewarded)] {
            if (alive) action();
        };
    }
    ShowRewarded(std::move(onRewarded));
}

bool AdsManager::RewardedReady() {
    const AdProviderBackground* provider = AdProviderBackground::Instance();
    return provider && provider->IsRewardedVideoLoaded();
}

void AdsManager::ShowQuestionPanel(Action onYes, Action onNo, Action onClose, bool isCharge) {
    AdsManager* manager = Instance();
    if (!manager) return;
    // With the setting off, none of the three callbacks runs; the caller gets only an error line.
    if (!manager->isShowPanelQuestion) {
        log::Error("isShowPanelQuestion = false");
        return;
    }
    manager->OpenQuestionPanel(std::move(onYes), std::move(onNo), std::move(onClose), isCharge);
}

void AdsManager::HideQuestionPanel() {
    AdsManager* manager = Instance();
    // The empty action means that neither the "NO" callback nor the stored close action runs.
    if (manager && manager->questionPanelShown) manager->CloseQuestionPanel({});
}

// The reward panel is registered with "Show" alone, hence the parameter test before "Hide" is
// reset.
void AdsManager::ShowPanel(Animator& panel) {
    panel.transform().SetLocalScale({1.6f, 0.5f, 1.0f});
    panel.object().SetActive(true);
    // A "Hide" left over from a quick second tap on "Close" would close it again at once.
    if (panel.HasParameter("Hide")) panel.ResetTrigger("Hide");
    panel.SetTrigger("Show");
}

void AdsManager::Hide(const Ref<Animator>& panel) { Trigger(panel, "Hide"); }

void AdsManager::RequestRewarded(Action onRewarded) {
    if (questionPanelShown) Hide(questionPanel);

    AdProviderBackground* provider = AdProviderBackground::Instance();
    if (provider) {
        // The listeners hold this manager weakly: a reward that comes after it has gone with its
        // scene grants nothing, so the action never runs against an unloaded scene.
        const Ref<AdsManager> self(this);
        const auto request = std::make_shared<RewardRequest>();
        RewardEvent& rewarded = provider->OnRewardedVideoRewarded;
        // Dropping the earlier listeners makes the newest request the sole owner of the reward.
        // The new ones go in before ShowRewardedVideo is called below, so a reward raised from
        // within that call still finds them.
        rewarded.RemoveAllListeners();
        rewarded.AddListener([self, request, onRewarded](const ads::Sender&, const ads::Reward&) {
            AdsManager* manager = self.get();
            if (!manager || request->stage != RewardRequest::Stage::Waiting) return;
            request->stage = RewardRequest::Stage::Granting;
            manager->GrantReward(onRewarded);
        });
        // Relies on running after the granting listener: subscribers of onRewardGranted then see
        // the action's effects in place, and the stage check keeps this one quiet when nothing was
        // granted.
        rewarded.AddListener([self, request](const ads::Sender&, const ads::Reward&) {
            if (request->stage != RewardRequest::Stage::Granting) return;
            request->stage = RewardRequest::Stage::Done;
            if (AdsManager* manager = self.get()) manager->onRewardGranted.Invoke();
        });
    }

    questionPanelShown = false;
    if (provider) provider->ShowRewardedVideo();

    if (!usePendingPanel) return;
    Animator* panel = Panel(pendingPanel, "pendingPanel");
    if (!panel) return;
    ShowPanel(*panel);
    Button* close = ChildButton(*panel, kClose);
    if (!close) return;
    ClearClickListeners(*close);                               // the calls authored in the scene too
    if (closeAction) close->onClick.AddListener(closeAction);  // the action stored now
    close->onClick.AddListener([hide = pendingPanel] { Trigger(hide, "Hide"); });
}

void AdsManager::GrantReward(const Action& onRewarded) {
    if (usePendingPanel) {
        // Cleared once the reward is in, so this question's close callback cannot attach itself to
        // the pending panel of a later request.
        closeAction = nullptr;
        // The player may have closed it already; a panel that went inactive is left alone.
        if (Animator* panel = pendingPanel.get(); panel && panel->isActiveAndEnabled()) panel->SetTrigger("Hide");
    }
    if (useRewardPanel)
        if (Animator* panel = Panel(rewardPanel, "rewardPanel")) ShowPanel(*panel);
    if (onRewarded) onRewarded();
}

void AdsManager::OpenQuestionPanel(Action onYes, Action onNo, Action onClose, bool isCharge) {
    Animator* panel = Panel(questionPanel, "questionPanel");
    if (!panel) return;
    // isCharge picks the wording: true shows "TextCharge" and hides "TextProduct", false does the
    // reverse. A missing text is skipped silently, while a missing button is logged.
    if (Transform* product = panel->transform().Find(kTextProduct)) product->object().SetActive(!isCharge);
    if (Transform* charge = panel->transform().Find(kTextCharge)) charge->object().SetActive(isCharge);
    // Not run here: it waits until "OK" leads to RequestRewarded, which hangs it on the pending
    // panel's "Close".
    if (onClose) closeAction = std::move(onClose);

    ShowPanel(*panel);
    questionPanelShown = true;

    Button* ok = ChildButton(*panel, kOk);
    Button* no = ChildButton(*panel, kNo);
    // Cleared on each opening, or a press would also run the answers given for an earlier
    // question.
    if (ok) ClearClickListeners(*ok);
    if (no) ClearClickListeners(*no);
    const Ref<AdsManager> self(this);
    if (ok)
        ok->onClick.AddListener([self, onYes = std::move(onYes)] {
            if (AdsManager* manager = self.get()) manager->RequestRewarded(onYes);
        });
    if (no)
        no->onClick.AddListener([self, onNo = std::move(onNo)] {
            if (AdsManager* manager = self.get()) manager->CloseQuestionPanel(onNo);
        });
}

void AdsManager::CloseQuestionPanel(const Action& action) {
    // The action runs while the panel still counts as shown. The close action is then dropped
    // unrun, since a refused question opens no pending panel.
    if (action) action();
    closeAction = nullptr;
    Hide(questionPanel);
    questionPanelShown = false;
}

}  // namespace vl
