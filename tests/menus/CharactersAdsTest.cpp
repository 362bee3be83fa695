// The rewarded-video buttons over locked character rows.
#include <string>
#include <vector>

#include "game/menus/CharactersAds.h"
#include "tests/menus/MenuFixture.h"

namespace vl {
namespace {

// Builds a list of character rows with one "AdsButton" each and checks which buttons are visible
// after creation and after a video. MakeList creates the rows and the CharactersAds over them, and
// Shown reads the visibility back as one flag per row. Stored "CharacterItem" flags are set before
// MakeList, since the list reads them when it is created. Tests that press a button start the ads
// first and close the interstitial that opening the list brings up.
class CharactersAdsTest : public test::MenuTest {
protected:
    SceneObject* rows = nullptr;

    // `n` rows; every "AdsButton" authored with `authoredShown`.
    CharactersAds& MakeList(int n = 8, bool authoredShown = false) {
        CharactersAds* list = nullptr;
        // The rows and the list are made in one scene build, so the children exist by the time the
        // list looks for them.
        BuildScene([&] {
            rows = &Make("Rows");
            for (int i = 0; i < n; ++i)
                MakeButton("AdsButton", &Make("Row" + std::to_string(i), rows)).SetActive(authoredShown);
            list = Make("Characters").AddComponent<CharactersAds>([&](CharactersAds& c) { c.rows = rows; });
        });
        return *list;
    }
    SceneObject& AdsButton(int row) { return Child(Child(*rows, row), "AdsButton"); }
    std::vector<bool> Shown() {
        std::vector<bool> out;
        for (int i = 0; i < rows->transform().childCount(); ++i) out.push_back(AdsButton(i).activeSelf());
        return out;
    }
};

TEST_F(CharactersAdsTest, FreshInstallShowsTheMiddleRowsOnly) {
    MakeList();
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, true, true, true, true, true, false}));
}

TEST_F(CharactersAdsTest, FirstAndLastRowsStayAsAuthored) {
    store().SetInt("CharacterItem2", 1);
    MakeList(8, true);
    // All buttons start visible here. Row 2 is hidden by its flag, while rows 0 and 7 keep the
    // authored state; in the fresh install case the same two rows stay hidden for the same reason.
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, false, true, true, true, true, true}));
}

TEST_F(CharactersAdsTest, OnlyAFlagOfExactlyOneUnlocks) {
    store().SetInt("CharacterItem1", 2);
    store().SetInt("CharacterItem4", 1);
    store().SetInt("CharacterItem5", 0);
    MakeList();
    // Row 4 holds 1 and loses its button. Row 1 holds 2 and row 5 holds 0, and both still count as
    // locked.
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, true, true, false, true, true, false}));
    EXPECT_FALSE(CharactersAds::IsUnlocked(1));
    EXPECT_TRUE(CharactersAds::IsUnlocked(4));
}

TEST_F(CharactersAdsTest, RewardOnARowUnlocksOnlyThatRow) {
    StartAds();
    MakeList();
    CloseInterstitial();
    Press(AdsButton(3));
    WatchVideo();
    EXPECT_EQ(Int("CharacterItem3"), 1);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, true, false, true, true, true, false}));
}

TEST_F(CharactersAdsTest, VideoClosedEarlyKeepsTheButton) {
    StartAds();
    MakeList();
    CloseInterstitial();
    Press(AdsButton(3));
    CloseVideoEarly();
    EXPECT_FALSE(Has("CharacterItem3"));
    EXPECT_TRUE(AdsButton(3).activeSelf());
}

TEST_F(CharactersAdsTest, FreeRowButtonsAreBoundButNeverShownOrHidden) {
    StartAds();
    MakeList(8, true);
    CloseInterstitial();
    // Row 0 is outside the range whose visibility is managed, but its button still plays a video
    // and stores the flag. The button then stays visible, unlike the one on row 3 after its
    // reward.
    Press(AdsButton(0));
    WatchVideo();
    EXPECT_EQ(Int("CharacterItem0"), 1);
    EXPECT_TRUE(AdsButton(0).activeSelf());
}

TEST_F(CharactersAdsTest, OpeningTheListRequestsAnInterstitial) {
    StartAds();
    MakeList();
    EXPECT_EQ(SdkCalls("ShowInterstitial"), 1);
}

TEST_F(CharactersAdsTest, FirstLiveListStaysTheInstance) {
    CharactersAds& first = MakeList();
    MakeList();
    EXPECT_EQ(CharactersAds::instance.get(), &first);
    world.Destroy(first.object());
    // The step lets the destruction finish, so the next list finds no live instance and takes the
    // place.
    Step();
    CharactersAds& third = MakeList();
    EXPECT_EQ(CharactersAds::instance.get(), &third);
}

}  // namespace
}  // namespace vl
