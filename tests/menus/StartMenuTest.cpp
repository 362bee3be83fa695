// The title screen: play, the popup with its link, the link button, and the stored
// "GameScreen" that skips the title once.
#include <string>
#include <vector>

#include "engine/ui/Slider.h"
#include "game/menus/StartMenu.h"
#include "game/player/SensitivityOption.h"
#include "tests/menus/MenuFixture.h"

namespace vl {
namespace {

// Builds the title screen with its next panel, popup, slider and link, then presses buttons and
// checks the panels, the store, the opened addresses and the ad calls. StartMenu acts during
// MakeMenu when a "GameScreen" value is stored, so tests set up the save prefix, stored values and
// ads before calling it. A second MakeMenu stands for the next load of the menu, with the store
// carried over.
class StartMenuTest : public test::MenuTest {
protected:
    SceneObject* title = nullptr;
    SceneObject* next = nullptr;
    SceneObject* popup = nullptr;
    Animator* popupAnimator = nullptr;

    void MakeMenu(bool showAdOnPlay = false) {
        BuildScene([&] {
            auto* option = Make("Options").AddComponent<SensitivityOption>();
            next = &Make("Levels");
            next->SetActive(false);
            popup = &Make("Popup");
            popupAnimator = &AddPanelAnimator(*popup);
            // StartMenu is given just the popup's animator, so it has to find these two buttons
            // under the popup itself.
            MakeButton("OK", popup);
            MakeButton("Close", popup);
            // Hidden only after its animator and buttons are in place, so the popup test can tell
            // that the More button opened it.
            popup->SetActive(false);
            title = &Make("Title");
            SceneObject& slider = Make("Sensitivity", title);
            slider.AddComponent<Slider>([](Slider& s) { s.value = 0.35f; });
            MakeButton("Play", title);
            MakeButton("Link", title);
            MakeButton("More", title);
            title->AddComponent<StartMenu>([&](StartMenu& m) {
                m.playButton = &ButtonOf(Child(*title, "Play"));
                m.nextPanel = next;
                m.showAdOnPlay = showAdOnPlay;
                m.sensitivityOption = option;
                m.sensitivitySlider = slider.GetComponent<Slider>();
                m.linkButton = &ButtonOf(Child(*title, "Link"));
                m.linkUrl = "https://studio.example/page";
                m.popupButton = &ButtonOf(Child(*title, "More"));
                m.popup = popupAnimator;
                m.popupUrl = "https://studio.example/group";
            });
        });
    }
    // Needs both halves of the swap: hiding the title without showing the next panel does not
    // count.
    bool TitleLeft() const { return !title->activeSelf() && next->activeSelf(); }
};

// The parameter is showAdOnPlay, so the same press is checked with and without an ad.
class StartMenuPlay : public StartMenuTest, public ::testing::WithParamInterface<bool> {};

TEST_P(StartMenuPlay, StoresTheSliderValueAndSwapsTheTitleForTheNextPanel) {
    const bool showAd = GetParam();
    // Comes before the menu so that an interstitial is loaded by the time Play asks for one.
    StartAds();
    MakeMenu(showAd);
    EXPECT_FALSE(TitleLeft());
    Press(Child(*title, "Play"));
    EXPECT_TRUE(TitleLeft());
    EXPECT_FLOAT_EQ(store().GetFloat("CameraSensa", -1), 0.35f);  // the slider was never moved
    EXPECT_EQ(SdkCalls("ShowInterstitial"), showAd ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(AdOnPlay, StartMenuPlay, ::testing::Bool());

TEST_F(StartMenuTest, StoredGameScreenSkipsTheTitleOnce) {
    Make("Save").AddComponent<SaveManager>([](SaveManager& s) { s.keyPrefix = "p_"; });
    // 7 stands for any non-zero value, stored under the prefix of the SaveManager made above.
    store().SetInt("p_GameScreen", 7);
    StartAds();
    MakeMenu(true);
    EXPECT_TRUE(TitleLeft());
    // Skipping resets the value to 0, which is why the second MakeMenu below shows the title.
    EXPECT_EQ(Int("p_GameScreen"), 0);
    // Nothing was pressed: the skip does what Play does, storing the slider value and showing the
    // ad.
    EXPECT_FLOAT_EQ(store().GetFloat("p_CameraSensa", -1), 0.35f);
    EXPECT_EQ(SdkCalls("ShowInterstitial"), 1);
    // Ends the ad overlay that the skip opened before the menu is built again.
    CloseInterstitial();
    MakeMenu(true);  // the next load of the menu
    EXPECT_FALSE(TitleLeft());
}

TEST_F(StartMenuTest, NoStoredGameScreenShowsTheTitle) {
    MakeMenu();
    EXPECT_FALSE(TitleLeft());
    // Checks that the key is missing, not zero: merely showing the title writes nothing to the
    // store.
    EXPECT_FALSE(Has("GameScreen"));
    EXPECT_FALSE(Has("CameraSensa"));
}

TEST_F(StartMenuTest, PopupOpensItsLinkAndClosesThroughItsAnimation) {
    MakeMenu();
    Press(Child(*title, "More"));
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_TRUE(popupAnimator->GetTrigger("Show"));
    Press(Child(*popup, "OK"));
    EXPECT_EQ(platform.openedUrls, (std::vector<std::string>{"https://studio.example/group"}));
    Press(Child(*popup, "Close"));
    // The trigger stays set until something reads it, so it can be checked without a Step.
    EXPECT_TRUE(popupAnimator->GetTrigger("Hide"));
    EXPECT_TRUE(popup->activeSelf());  // the Hide animation hides it
}

TEST_F(StartMenuTest, LinkButtonOpensItsAddress) {
    MakeMenu();
    Press(Child(*title, "Link"));
    EXPECT_EQ(platform.openedUrls, (std::vector<std::string>{"https://studio.example/page"}));
    // Opening the link must leave the title where it was.
    EXPECT_FALSE(TitleLeft());
}

}  // namespace
}  // namespace vl
