// The gateway's panels: pending, reward and question, opened and closed through their animators
// and wired to their buttons, around real rewarded requests on the test network.
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "game/services/AdsManager.h"
#include "tests/ads/AdsFixture.h"

namespace vl::test {
namespace {

// Builds three inactive panels with their buttons, a provider on the instant test network and an
// AdsManager wired to them; the tests then call the manager's static functions. A test presses
// buttons, or closes the video or watches it to its end on the network. It reads the outcome from
// active flags, from triggers, which stay set until Clear resets them, and from the journal. There
// onRewardGranted writes "granted" and Note writes the names of actions that ran, so the journal
// also proves their order. The frame at the end of SetUp must come first, since the ads load in
// it.
class PanelsTest : public AdsTest {
protected:
    AdsManager* manager = nullptr;
    Animator* pending = nullptr;
    Animator* reward = nullptr;
    Animator* question = nullptr;
    Button* closeButton = nullptr;
    Button* okButton = nullptr;
    Button* noButton = nullptr;
    std::vector<std::string> journal;

    // A panel whose controller knows the two triggers and never consumes them, so a test can
    // read what was fired.
    Animator* MakePanel(const std::string& name) {
        SceneObject& o = Make(name);
        auto controller = std::make_shared<AnimatorController>();
        controller->parameters = {{"Show", AnimParamType::Trigger, 0}, {"Hide", AnimParamType::Trigger, 0}};
        controller->states = {{"Idle", nullptr, 1, false}};
        // Panels start inactive, so a panel found active later was activated by the code under
        // test.
        o.SetActive(false);
        return o.AddComponent<Animator>([&](Animator& a) { a.controller = controller; });
    }
    // The button becomes a child of the panel under the given name, which matters because the
    // manager finds "Close" by child name and reports a panel that lacks it.
    Button* MakeButton(Animator& panel, const std::string& name) {
        return Make(name, &panel.object()).AddComponent<Button>();
    }
    // The base SetUp goes first because it installs the network and marks the policy accepted
    // before a provider exists. The panels and their children are built before the manager that
    // points at them.
    void SetUp() override {
        AdsTest::SetUp();
        MakeProvider();
        pending = MakePanel("Pending");
        closeButton = MakeButton(*pending, "Close");
        reward = MakePanel("Reward");
        question = MakePanel("Question");
        Make("TextProduct", &question->object());
        Make("TextCharge", &question->object());
        okButton = MakeButton(*question, "OK");
        noButton = MakeButton(*question, "NO");
        manager = Make("AdsManager").AddComponent<AdsManager>([&](AdsManager& m) {
            m.pendingPanel = pending;
            m.rewardPanel = reward;
            m.questionPanel = question;
        });
        manager->onRewardGranted.AddListener([this] { journal.push_back("granted"); });
        // Runs the provider's start-up. Fills are instant, so the interstitial and the video are
        // ready when a test body begins, and ShowRewarded can put a video up without another
        // frame.
        Frames(1);
    }
    // The text is copied into the action, which may run long after the call that made it, for
    // example when a video is watched to its end.
    AdsManager::Action Note(std::string what) {
        return [this, what] { journal.push_back(what); };
    }
    static bool Fired(Animator& panel, const char* trigger) { return panel.GetTrigger(trigger); }
    // Lets a test forget triggers fired so far, so that a later Fired sees new ones only.
    static void Clear(Animator& panel) {
        panel.ResetTrigger("Show");
        panel.ResetTrigger("Hide");
    }
    // The name must be one that SetUp created under this panel, because the result of Find is
    // dereferenced directly.
    SceneObject& Child(Animator& panel, const char* name) { return panel.transform().Find(name)->object(); }
    // A failed ASSERT_TRUE returns from this helper only; the calling test still goes on to its
    // own checks.
    void WatchToEnd() {
        ASSERT_TRUE(network->WatchToEnd());
        Frames(1);
    }
};

TEST_F(PanelsTest, ShowPanelRescalesActivatesAndShows) {
    AdsManager::ShowPanel(*reward);
    EXPECT_EQ(reward->transform().localScale(), Vec3(1.6f, 0.5f, 1.0f));
    EXPECT_TRUE(reward->object().activeSelf());
    EXPECT_TRUE(Fired(*reward, "Show"));
}

// The action and the announcement do not depend on the panels: with the flags at their defaults
// both still run, the action first.
TEST_F(PanelsTest, WithAllFlagsOffNoPanelIsTouched) {
    AdsManager::ShowRewarded(Note("action"));
    WatchToEnd();
    EXPECT_EQ(journal, (std::vector<std::string>{"action", "granted"}));
    for (Animator* panel : {pending, reward, question}) {
        EXPECT_FALSE(panel->object().activeSelf());
        EXPECT_FALSE(Fired(*panel, "Show"));
    }
}

TEST_F(PanelsTest, ARewardHidesThePendingPanelShowsTheRewardPanelThenRunsTheAction) {
    manager->usePendingPanel = true;
    manager->useRewardPanel = true;
    // The checks sit inside the action so they see the triggers at the moment it runs. Made after
    // WatchToEnd, they could not tell whether the panels changed before or after the action.
    AdsManager::ShowRewarded([&] {
        journal.push_back("action");
        EXPECT_TRUE(Fired(*pending, "Hide"));
        EXPECT_TRUE(Fired(*reward, "Show"));
    });
    // No frame has run since the request, so the pending panel goes up within the ShowRewarded
    // call itself.
    EXPECT_TRUE(pending->object().activeSelf());
    EXPECT_TRUE(Fired(*pending, "Show"));
    EXPECT_FALSE(Fired(*pending, "Hide"));
    WatchToEnd();
    EXPECT_EQ(journal, (std::vector<std::string>{"action", "granted"}));
}

TEST_F(PanelsTest, ClosingThePendingPanelHidesItAndGrantsNothing) {
    manager->usePendingPanel = true;
    AdsManager::ShowRewarded(Note("action"));
    ASSERT_TRUE(network->Close());  // the player leaves the video early
    closeButton->Press();
    EXPECT_TRUE(Fired(*pending, "Hide"));
    // Ten frames are one second, which gives a late grant time to reach the journal before it is
    // checked for being empty.
    Frames(10);
    EXPECT_TRUE(journal.empty());
}

// Each request rewires "Close", so a second request does not stack a second listener.
TEST_F(PanelsTest, EachRequestRewiresTheCloseButton) {
    manager->usePendingPanel = true;
    int closes = 0;
    manager->closeAction = [&] { ++closes; };
    AdsManager::ShowRewarded({});
    AdsManager::ShowRewarded({});
    closeButton->Press();
    EXPECT_EQ(closes, 1);
    // Two listeners are what a single request leaves on the button. Had the second request added
    // to the first, the count would be higher and closeAction would have run twice.
    EXPECT_EQ(closeButton->onClick.listenerCount(), 2);
}

// No action: the panels still do their part and the reward is still announced.
TEST_F(PanelsTest, ARewardWithoutAnActionStillHidesPendingAndShowsTheRewardPanel) {
    manager->usePendingPanel = true;
    manager->useRewardPanel = true;
    AdsManager::ShowRewarded({});
    WatchToEnd();
    EXPECT_TRUE(Fired(*pending, "Hide"));
    EXPECT_TRUE(reward->object().activeSelf());
    EXPECT_TRUE(Fired(*reward, "Show"));
    EXPECT_EQ(journal, (std::vector<std::string>{"granted"}));
}

// Rewiring "Close", "OK" and "NO" drops whatever the scene had them do.
TEST_F(PanelsTest, CallsAuthoredOnThePanelButtonsAreRemovedWhenTheyAreRewired) {
    manager->isShowPanelQuestion = true;
    manager->usePendingPanel = true;
    // If an authored call survived the rewiring, its button would write a line such as "authored
    // Close" to the journal.
    for (Button* b : {closeButton, okButton, noButton}) {
        SceneCallbacks calls;
        calls.Add({b, "Authored", [this, b] { journal.push_back("authored " + b->object().name()); }});
        b->onClickCalls = calls;
    }
    AdsManager::ShowQuestionPanel({}, Note("no"), {}, false);
    noButton->Press();
    // The second question carries an action for OK, so pressing it starts a video and thereby
    // shows the pending panel, whose "Close" is rewired in turn. The video is then left early,
    // which is why "yes" is missing from the journal.
    AdsManager::ShowQuestionPanel(Note("yes"), {}, {}, false);
    okButton->Press();
    ASSERT_TRUE(network->Close());
    closeButton->Press();
    EXPECT_EQ(journal, (std::vector<std::string>{"no"}));
    EXPECT_TRUE(Fired(*pending, "Hide"));
}

TEST_F(PanelsTest, ARewardAfterThePendingPanelWentInactiveLeavesItAlone) {
    manager->usePendingPanel = true;
    manager->useRewardPanel = true;
    AdsManager::ShowRewarded(Note("action"));
    // The video is still up at this point; only the pending panel is dismissed, and the reward
    // arrives later.
    closeButton->Press();
    pending->object().SetActive(false);  // its hide animation ended
    // The press above already fired "Hide". Without this reset the check after the reward could
    // not tell that old trigger from a new one.
    Clear(*pending);
    WatchToEnd();
    EXPECT_FALSE(Fired(*pending, "Hide"));
    EXPECT_FALSE(pending->object().activeSelf());
    EXPECT_TRUE(Fired(*reward, "Show"));
    EXPECT_EQ(journal, (std::vector<std::string>{"action", "granted"}));
}

TEST_F(PanelsTest, TheQuestionPanelNeedsItsSwitch) {
    AdsManager::ShowQuestionPanel(Note("yes"), Note("no"), Note("close"), false);
    EXPECT_TRUE(logs.HasError("isShowPanelQuestion = false"));
    EXPECT_FALSE(question->object().activeSelf());
    EXPECT_FALSE(manager->questionPanelShown);
    // The refused call stores nothing, not even the onClose it was given.
    EXPECT_FALSE(manager->closeAction);
    EXPECT_TRUE(journal.empty());
}

class QuestionTextTest : public PanelsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(QuestionTextTest, TheChargeFlagPicksTheText) {
    const bool isCharge = GetParam();
    manager->isShowPanelQuestion = true;
    // Both texts start in the opposite state to the expected one, so the call has to flip each of
    // them. With isCharge true, TextProduct starts on and TextCharge off, and they must end the
    // other way round.
    Child(*question, isCharge ? "TextProduct" : "TextCharge").SetActive(true);
    Child(*question, isCharge ? "TextCharge" : "TextProduct").SetActive(false);
    AdsManager::ShowQuestionPanel({}, {}, {}, isCharge);
    EXPECT_EQ(Child(*question, "TextProduct").activeSelf(), !isCharge);
    EXPECT_EQ(Child(*question, "TextCharge").activeSelf(), isCharge);
    EXPECT_TRUE(question->object().activeSelf());
    EXPECT_TRUE(Fired(*question, "Show"));
    EXPECT_TRUE(manager->questionPanelShown);
}

INSTANTIATE_TEST_SUITE_P(Charge, QuestionTextTest, ::testing::Values(false, true));

TEST_F(PanelsTest, OkHidesTheQuestionAndRequestsTheVideoForOnYes) {
    manager->isShowPanelQuestion = true;
    AdsManager::ShowQuestionPanel(Note("yes"), Note("no"), {}, false);
    okButton->Press();
    EXPECT_TRUE(Fired(*question, "Hide"));
    EXPECT_FALSE(manager->questionPanelShown);
    // The video is up as soon as OK is pressed, but "yes" waits for the reward: it enters the
    // journal only after WatchToEnd.
    EXPECT_EQ(network->CurrentOverlay().kind, ads::OverlayKind::Rewarded);
    WatchToEnd();
    EXPECT_EQ(journal, (std::vector<std::string>{"yes", "granted"}));
}

TEST_F(PanelsTest, NoRunsOnNoClearsTheCloseActionAndHides) {
    manager->isShowPanelQuestion = true;
    AdsManager::ShowQuestionPanel(Note("yes"), Note("no"), Note("close"), false);
    EXPECT_TRUE(manager->closeAction);
    noButton->Press();
    // The stored close action is dropped without being run, so "close" does not appear.
    EXPECT_EQ(journal, (std::vector<std::string>{"no"}));
    EXPECT_FALSE(manager->closeAction);
    EXPECT_TRUE(Fired(*question, "Hide"));
    EXPECT_FALSE(manager->questionPanelShown);
    EXPECT_EQ(network->CurrentOverlay().kind, ads::OverlayKind::None);
}

// The question's onClose becomes what the pending panel's "Close" runs, until a reward clears it.
TEST_F(PanelsTest, OnCloseRunsFromThePendingPanelsClose) {
    manager->isShowPanelQuestion = true;
    manager->usePendingPanel = true;
    AdsManager::ShowQuestionPanel(Note("yes"), {}, Note("close"), false);
    okButton->Press();
    // Leaving the video early is no reward, so the stored action is still there when "Close" is
    // pressed.
    ASSERT_TRUE(network->Close());
    closeButton->Press();
    EXPECT_EQ(journal, (std::vector<std::string>{"close"}));
    EXPECT_TRUE(Fired(*pending, "Hide"));
}

TEST_F(PanelsTest, ARewardClearsTheCloseAction) {
    manager->isShowPanelQuestion = true;
    manager->usePendingPanel = true;
    AdsManager::ShowQuestionPanel(Note("yes"), {}, Note("close"), false);
    okButton->Press();
    WatchToEnd();
    EXPECT_FALSE(manager->closeAction);
    // The reward discards the close action instead of running it, hence no "close" here.
    EXPECT_EQ(journal, (std::vector<std::string>{"yes", "granted"}));
}

TEST_F(PanelsTest, AnAbsentOnCloseKeepsTheStoredCloseAction) {
    manager->isShowPanelQuestion = true;
    manager->closeAction = Note("earlier");
    AdsManager::ShowQuestionPanel({}, {}, {}, false);
    ASSERT_TRUE(manager->closeAction);
    // Running the stored action shows that it is still the earlier one and not just some action
    // that is set.
    manager->closeAction();
    EXPECT_EQ(journal, (std::vector<std::string>{"earlier"}));
}

TEST_F(PanelsTest, HideQuestionPanelClosesItOnlyWhenUp) {
    // With no question up this call must fire nothing; the same call further down, after
    // ShowQuestionPanel, does hide the panel.
    AdsManager::HideQuestionPanel();
    EXPECT_FALSE(Fired(*question, "Hide"));
    manager->isShowPanelQuestion = true;
    AdsManager::ShowQuestionPanel(Note("yes"), Note("no"), Note("close"), false);
    AdsManager::HideQuestionPanel();
    EXPECT_TRUE(Fired(*question, "Hide"));
    EXPECT_FALSE(manager->questionPanelShown);
    EXPECT_FALSE(manager->closeAction);
    // Hiding from code counts as no answer: neither onYes, onNo nor onClose runs.
    EXPECT_TRUE(journal.empty());
}

TEST_F(PanelsTest, ARewardedRequestHidesAQuestionThatIsUp) {
    manager->isShowPanelQuestion = true;
    AdsManager::ShowQuestionPanel({}, {}, {}, false);
    // The request comes straight from code, not through OK, and must still take the question down.
    AdsManager::ShowRewarded({});
    EXPECT_TRUE(Fired(*question, "Hide"));
    EXPECT_FALSE(manager->questionPanelShown);
}

// A scene that sets a flag but forgot its panel gets an error line, and the reward still comes.
TEST_F(PanelsTest, AMissingPanelIsReportedAndTheRewardStillRuns) {
    manager->usePendingPanel = true;
    manager->useRewardPanel = true;
    manager->pendingPanel = nullptr;
    manager->rewardPanel = nullptr;
    AdsManager::ShowRewarded(Note("action"));
    WatchToEnd();
    EXPECT_TRUE(logs.HasError("AdsManager: pendingPanel is not set"));
    EXPECT_TRUE(logs.HasError("AdsManager: rewardPanel is not set"));
    EXPECT_EQ(journal, (std::vector<std::string>{"action", "granted"}));
}

TEST_F(PanelsTest, APendingPanelWithoutCloseIsReported) {
    manager->usePendingPanel = true;
    world.Destroy(closeButton->object());
    // Destroyed objects go at the end of a frame, so the button is still found until this one has
    // run. After it closeButton must not be used any more.
    Frames(1);
    AdsManager::ShowRewarded({});
    EXPECT_TRUE(logs.HasError("AdsManager: panel /Pending has no child \"Close\" with a button"));
    EXPECT_TRUE(pending->object().activeSelf());
}

TEST_F(PanelsTest, ShowInterstitialShowsALoadedOneOrNothing) {
    AdsManager::ShowInterstitial();
    EXPECT_EQ(network->CurrentOverlay().kind, ads::OverlayKind::Interstitial);
    ASSERT_TRUE(network->Close());
    network->FailAllLoads("offline");
    // Six frames are 0.6 s, enough for one half-second reload check. It finds the closed
    // interstitial no longer loaded and asks for another, which fails, so the next show has
    // nothing to put up.
    Frames(6);
    AdsManager::ShowInterstitial();
    EXPECT_EQ(network->CurrentOverlay().kind, ads::OverlayKind::None);
}

}  // namespace
}  // namespace vl::test
