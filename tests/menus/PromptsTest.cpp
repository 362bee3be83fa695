// The one-time rating prompt and the privacy prompt shown until accepted.
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "game/services/PrivacyPolicyOnStart.h"
#include "game/services/Rate.h"
#include "tests/menus/MenuFixture.h"

namespace vl {
namespace {

// Drives the rating prompt and the privacy prompt through button presses and checks what they
// leave in the store, the opened addresses and the active flags. Both fixtures build their prompt
// inside BuildScene, so creation steps run once the whole hierarchy exists. The rating prompt then
// gets one Step for its start step, while the privacy prompt is checked straight after the build.
// A second MakePrompt in one test stands for a later showing: the store keeps its values, and the
// fixture's pointers move to the new objects.
constexpr const char* kStoreUrl = "https://store.example/vorlaine";

class RateTest : public test::MenuTest {
protected:
    // These point at the newest prompt. An earlier one stays in the world, so a test that still
    // needs it must copy the pointer before calling MakePrompt again.
    SceneObject* prompt = nullptr;
    Rate* rate = nullptr;
    Animator* animator = nullptr;

    // A prompt with five stars, its submit button authored not interactable.
    // `beforeStart` runs once the prompt exists, before its start step.
    void MakePrompt(const std::function<void()>& beforeStart = {}) {
        BuildScene([&] {
            prompt = &Make("RatePrompt");
            animator = &AddPanelAnimator(*prompt);
            // Creation order fixes the child indices that Star and SubmitButton rely on: Title is
            // 0, Stars is 1, Submit is 2. A new child added before Submit shifts them.
            Make("Title", prompt);
            SceneObject& stars = Make("Stars", prompt);
            for (int i = 0; i < 5; ++i) {
                MakeButton("Star" + std::to_string(i), &stars).AddComponent<Image>([](Image& im) {
                    // Starting black means that a white star can only have been painted by the
                    // component.
                    im.color = Color::Black();
                });
            }
            MakeButton("Submit", prompt, false);
            rate = prompt->AddComponent<Rate>([](Rate& r) { r.storeUrl = kStoreUrl; });
        });
        // `prompt` is already set here, so the callback can use Star and SubmitButton.
        if (beforeStart) beforeStart();
        Step();  // the start step
    }
    SceneObject& Star(int i) { return Child(Child(*prompt, 1), i); }
    SceneObject& SubmitButton() { return Child(*prompt, 2); }
    // One flag per star in index order, by exact colour match: a rating of 3 reads true, true,
    // true, false, false.
    std::vector<bool> WhiteStars() {
        std::vector<bool> out;
        for (int i = 0; i < 5; ++i) out.push_back(Star(i).GetComponent<Image>()->color == Color::White());
        return out;
    }
};

TEST_F(RateTest, FirstStartShowsThePromptAndMarksItSeenAtOnce) {
    Make("Save").AddComponent<SaveManager>([](SaveManager& s) { s.writesDisabled = true; });
    MakePrompt();
    EXPECT_TRUE(prompt->activeSelf());
    EXPECT_TRUE(animator->GetTrigger("Show"));
    EXPECT_EQ(Int("IsView"), 1);  // a plain store write, not held back by the write switch
    // MakePrompt never fills starButtons, so the component has to collect the five buttons itself.
    EXPECT_EQ(rate->starButtons.size(), 5u);
}

TEST_F(RateTest, PromptAlreadySeenHidesItselfWithoutShowing) {
    // 1 is what a first showing stores. 3 checks that another non-zero value also counts as seen
    // and is not rewritten.
    for (int seen : {1, 3}) {
        store().SetInt("IsView", seen);
        MakePrompt();
        EXPECT_FALSE(prompt->activeSelf());
        EXPECT_FALSE(animator->GetTrigger("Show"));
        EXPECT_EQ(Int("IsView"), seen);
    }
}

TEST_F(RateTest, SecondPromptInTheSameRunDoesNotShow) {
    MakePrompt();
    SceneObject* first = prompt;
    // The first prompt's start step left IsView at 1, and nothing clears the store in between.
    MakePrompt();
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FALSE(prompt->activeSelf());
}

TEST_F(RateTest, LaterStarPressReplacesTheRating) {
    MakePrompt();
    // Stars are indexed from 0 and ratings from 1, so index 2 gives a rating of 3.
    Press(Star(2));
    EXPECT_EQ(rate->rating, 3);
    EXPECT_EQ(WhiteStars(), (std::vector<bool>{true, true, true, false, false}));
    // The fixture authored this button as not interactable, so the star press must have enabled
    // it.
    EXPECT_TRUE(ButtonOf(SubmitButton()).interactable);
    // Going down from 3 to 1 also checks that the second and third stars lose their white.
    Press(Star(0));
    EXPECT_EQ(rate->rating, 1);
    EXPECT_EQ(WhiteStars(), (std::vector<bool>{true, false, false, false, false}));
    Press(SubmitButton());
    // A rating of 1 is under the four-star limit, so submitting hides the prompt without opening
    // the store page.
    EXPECT_TRUE(platform.openedUrls.empty());
    EXPECT_TRUE(animator->GetTrigger("Hide"));
}

TEST_F(RateTest, FourStarsOrMoreOpenTheStorePage) {
    struct Case {
        int star;
        bool opens;
    };
    // Indices 2 and 3 are ratings 3 and 4, the two sides of the limit. Index 4 is the top rating,
    // 5.
    for (const Case& c : {Case{2, false}, Case{3, true}, Case{4, true}}) {
        // Drops the IsView left by the previous case, without which the new prompt would hide
        // itself at its start step.
        store().DeleteAll();
        // The platform is shared by the cases, so an address opened for index 3 would otherwise
        // still be listed when index 4 is checked.
        platform.openedUrls.clear();
        MakePrompt();
        Press(Star(c.star));
        Press(SubmitButton());
        EXPECT_EQ(platform.openedUrls, c.opens ? std::vector<std::string>{kStoreUrl} : std::vector<std::string>{})
            << c.star;
        EXPECT_TRUE(animator->GetTrigger("Hide"));
    }
}

TEST_F(RateTest, ListenersAlreadyOnTheSubmitButtonStay) {
    int authored = 0;
    // The listener goes on before the start step, so a start step that cleared the button would
    // leave `authored` at 0.
    MakePrompt([&] { ButtonOf(SubmitButton()).onClick.AddListener([&] { ++authored; }); });
    Press(Star(0));
    Press(SubmitButton());
    EXPECT_EQ(authored, 1);
    EXPECT_TRUE(animator->GetTrigger("Hide"));
}

TEST_F(RateTest, SubmitBeforeAnyStarOnlyHides) {
    MakePrompt();
    ButtonOf(SubmitButton()).interactable = true;  // a layout that leaves it pressable
    Press(SubmitButton());
    // The rating stays at 0 when no star was pressed, which is below the limit for opening the
    // store page.
    EXPECT_EQ(rate->rating, 0);
    EXPECT_TRUE(platform.openedUrls.empty());
    EXPECT_TRUE(animator->GetTrigger("Hide"));
}

TEST_F(RateTest, AnAddressThePlatformRefusesIsLoggedNotOpened) {
    MakePrompt();
    // Changed after the start step, so this also checks that the address is read when submit is
    // pressed.
    rate->storeUrl = "market://details?id=vorlaine";
    // Index 4 is a rating of 5, high enough for the store page to be tried.
    Press(Star(4));
    Press(SubmitButton());
    EXPECT_TRUE(platform.openedUrls.empty());
    EXPECT_TRUE(logs.AnyErrorContains("market://details?id=vorlaine"));
    EXPECT_TRUE(animator->GetTrigger("Hide"));
}

// Builds the privacy prompt with its panel and three buttons wired by pointer. MakePrompt takes no
// Step, so the checks after it see what the component does as it is created.
class PrivacyTest : public test::MenuTest {
protected:
    SceneObject* prompt = nullptr;
    SceneObject* panel = nullptr;
    SceneObject *policy = nullptr, *accept = nullptr, *quit = nullptr;

    void MakePrompt() {
        BuildScene([&] {
            prompt = &Make("Privacy");
            panel = &Make("ConsentPanel", prompt);
            policy = &MakeButton("Policy", panel);
            accept = &MakeButton("Accept", panel);
            quit = &MakeButton("Quit", panel);
            // Authored hidden, so a visible panel after the build is the component's doing.
            panel->SetActive(false);
            prompt->AddComponent<PrivacyPolicyOnStart>([&](PrivacyPolicyOnStart& p) {
                p.privacyPolicyUrl = "https://studio.example/privacy";
                p.consentPanel = panel;
                p.policyButton = &ButtonOf(*policy);
                p.acceptButton = &ButtonOf(*accept);
                p.quitButton = &ButtonOf(*quit);
            });
        });
    }
};

TEST_F(PrivacyTest, FirstLaunchShowsThePanelAndThePolicyPageLeavesItUp) {
    MakePrompt();
    EXPECT_TRUE(panel->activeSelf());
    Press(*policy);
    EXPECT_EQ(platform.openedUrls, (std::vector<std::string>{"https://studio.example/privacy"}));
    EXPECT_TRUE(prompt->activeSelf());
    // activeInHierarchy also covers the parents, so hiding the prompt object would fail here even
    // with the panel's own flag still set.
    EXPECT_TRUE(panel->activeInHierarchy());
}

TEST_F(PrivacyTest, AcceptedOnceNeverShowsAgain) {
    // Made before the prompt so that its prefix is in force: the acceptance key becomes
    // "p_PrivacyPolicyOnStart".
    Make("Save").AddComponent<SaveManager>([](SaveManager& s) { s.keyPrefix = "p_"; });
    MakePrompt();
    Press(*accept);
    EXPECT_EQ(Int("p_PrivacyPolicyOnStart"), 1);
    EXPECT_FALSE(prompt->activeSelf());
    MakePrompt();  // the next launch
    EXPECT_FALSE(prompt->activeSelf());
    // The panel keeps its authored hidden state, since the accepted prompt does not open it.
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(PrivacyTest, AcceptanceWithWritesDisabledIsNotKept) {
    Make("Save").AddComponent<SaveManager>([](SaveManager& s) { s.writesDisabled = true; });
    MakePrompt();
    Press(*accept);
    // Accepting still closes the prompt for now. With no key written, the next MakePrompt asks
    // again.
    EXPECT_FALSE(prompt->activeSelf());
    EXPECT_FALSE(Has("PrivacyPolicyOnStart"));
    MakePrompt();
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(PrivacyTest, QuittingAsksThePlatformAndTheNextLaunchAsksAgain) {
    MakePrompt();
    Press(*quit);
    // The headless platform just records the request, so the test can go on and build the next
    // launch's prompt.
    EXPECT_TRUE(platform.quitRequested);
    EXPECT_FALSE(Has("PrivacyPolicyOnStart"));
    MakePrompt();
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(PrivacyTest, AnyNonZeroValueCountsAsAccepted) {
    // Accepting stores 1, so 5 rules out a test for exactly 1. No SaveManager is made here, so the
    // key has no prefix.
    store().SetInt("PrivacyPolicyOnStart", 5);
    MakePrompt();
    EXPECT_FALSE(prompt->activeSelf());
}

}  // namespace
}  // namespace vl
