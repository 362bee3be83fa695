// The ads test scene from the content folder: every field is read, and a rewarded request made in
// it grants exactly once, into the store under the scene's prefix.
#include <fstream>
#include <iterator>

#include "engine/anim/Animator.h"
#include "engine/scene/SceneFile.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SaveManager.h"
#include "game/menus/CreateModGame.h"
#include "game/menus/StartMenu.h"
#include "game/services/Ader.h"
#include "game/services/AdsManager.h"
#include "support/Types.h"
#include "tests/ads/AdsFixture.h"

namespace vl::test {
namespace {

class AdsSceneTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        auto loader = std::make_shared<FileSceneLoader>(Types());
        loader->AddSceneFolder(VL_TEST_SCENES_DIR);
        loader->SetBuildList({"AdsTest"});
        world.SetSceneLoader(loader);
        world.store().SetInt("ads_PrivacyPolicyOnStart", 1);  // the scene's prefix
        ASSERT_TRUE(world.LoadSceneNow("AdsTest")) << ::testing::PrintToString(logs.Errors());
        Frames(1);
    }
};

TEST_F(AdsSceneTest, TheSceneStartsTheProviderWithItsIdentifiers) {
    AdProviderBackground* provider = world.FindFirst<AdProviderBackground>();
    ASSERT_TRUE(provider);
    EXPECT_EQ(provider->appId, "vorlaine-test-app");
    EXPECT_TRUE(logs.Errors().empty()) << ::testing::PrintToString(logs.Errors());
    EXPECT_TRUE(provider->IsRewardedVideoLoaded());
    EXPECT_TRUE(network->BannerState().visible);
    EXPECT_EQ(network->BannerState().adUnit, "vorlaine-test-banner");
    ASSERT_TRUE(Ader::instance);
    EXPECT_FLOAT_EQ(Ader::instance->interval, 30);
}

TEST_F(AdsSceneTest, ARewardTwiceFromTheSdkThreadWritesOnce) {
    ads::TestAdSettings s = network->Settings();
    s.rewardOnWorkerThread = true;
    s.duplicateReward = true;
    network->SetSettings(s);
    AdsManager::ShowRewarded([] { SaveManager::SetValue("rewards", SaveManager::GetValue("rewards", 0) + 1); });
    ASSERT_TRUE(network->WatchToEnd());
    Settle();
    Frames(10);
    EXPECT_EQ(world.store().GetInt("ads_rewards", 0), 1);
}

// The menu's panels as authored, animators and all: whatever "Hide" an earlier close left set on a
// closed panel, opening it shows it and it stays.
class MenuPanelsTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        auto loader = std::make_shared<FileSceneLoader>(Types());
        world.SetSceneLoader(loader);
        ASSERT_TRUE(world.LoadSceneNow("Main")) << ::testing::PrintToString(logs.Errors());
        Frames(2);
    }
    Animator& PanelAt(const std::string& path) {
        SceneObject* o = world.FindByPath(path);
        EXPECT_TRUE(o) << path;
        return *o->GetComponent<Animator>();
    }
};

TEST_F(MenuPanelsTest, OpeningShowsThePanelWhateverHideWasLeftSet) {
    StartMenu* title = world.FindFirst<StartMenu>();
    ASSERT_TRUE(title);
    const struct {
        const char* panel;
        std::function<void()> open;
    } cases[] = {
        {"/Canvas/TitleScreen/Popup", [&] { title->ShowPopup(); }},
        {"/AdPanels/PendingPanel", [] { AdsManager::ShowRewarded({}); }},
    };
    for (const auto& c : cases) {
        Animator& panel = PanelAt(c.panel);
        ASSERT_FALSE(panel.object().activeSelf()) << c.panel;
        panel.SetTrigger("Hide");  // a close that the hidden panel never took
        c.open();
        Frames(10);
        EXPECT_TRUE(panel.object().activeSelf()) << c.panel;
        EXPECT_EQ(panel.currentStateName(), "Shown") << c.panel;
    }
}

// Challenge 0 on a fresh install needs three locked characters: the panel lists them one under
// the other inside its window, each with its own video button.
TEST_F(MenuPanelsTest, TheNeededCharactersAreListedOneUnderTheOther) {
    SceneObject* custom = world.FindByPath("/Canvas/CustomGame");
    ASSERT_TRUE(custom);
    custom->SetActive(true);
    Frames(1);
    CreateModGame* builder = custom->GetComponent<CreateModGame>();
    builder->ApplyChallenge(0);
    Frames(5);
    SceneObject* list = world.FindByPath("/Canvas/CustomGame/NeedPanel/CharactersNeed/Scroll/List");
    SceneObject* window = world.FindByPath("/Canvas/CustomGame/NeedPanel/Window");
    ASSERT_TRUE(list && window);
    ASSERT_EQ(list->children().size(), 3u);
    const UIRect inside = window->GetComponent<RectTransform>()->screenRect();
    float above = inside.max.y;
    for (const auto& entry : list->children()) {
        const UIRect button = entry->transform().Find("AdsButton")->object().GetComponent<RectTransform>()->screenRect();
        const UIRect rect = entry->GetComponent<RectTransform>()->screenRect();
        EXPECT_LE(rect.max.y, above) << entry->name() << " overlaps the entry above it";
        EXPECT_TRUE(inside.Contains(rect.min) && inside.Contains(rect.max)) << entry->name() << " leaves the window";
        EXPECT_TRUE(rect.Contains(button.center())) << entry->name();
        above = rect.min.y;
    }
}

// The menu scene with a key prefix and the write switch set on its SaveManager: every flag a
// player earns there lands under the prefix, also with writes switched off, since those go to
// the store directly; only the writes meant to go through the switch are dropped.
class PrefixedMenuTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        std::ifstream in(DefaultContentDir() + "/scenes/Main.json");
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string authored = R"({"type": "SaveManager", "keyPrefix": ""})";
        const size_t at = text.find(authored);
        ASSERT_NE(at, std::string::npos) << "the menu's SaveManager is authored otherwise now";
        text.replace(at, authored.size(), R"({"type": "SaveManager", "keyPrefix": "p_", "writesDisabled": true})");
        auto loader = std::make_shared<FileSceneLoader>(Types());
        loader->SetSceneText("Main", text);
        world.SetSceneLoader(loader);
        world.store().DeleteKey("PrivacyPolicyOnStart");  // the fixture's unprefixed acceptance
        world.store().SetInt("p_GameScreen", 7);
        ASSERT_TRUE(world.LoadSceneNow("Main")) << ::testing::PrintToString(logs.Errors());
        Frames(2);
    }
    void Press(const std::string& path) {
        SceneObject* o = world.FindByPath(path);
        ASSERT_TRUE(o && o->activeInHierarchy()) << path;
        o->GetComponent<Button>()->Press();
    }
    // A rewarded video watched to the end, then time for the next one to load.
    void Reward() {
        ASSERT_TRUE(network->WatchToEnd());
        Frames(10);
    }
    int Stored(const std::string& key) { return world.store().GetInt(key, -1); }
};

TEST_F(PrefixedMenuTest, EarnedFlagsLandUnderThePrefixWhateverTheWriteSwitch) {
    // The title screen was skipped, and the flag that skipped it put back.
    EXPECT_EQ(Stored("p_GameScreen"), 0);
    EXPECT_TRUE(world.FindByPath("/Canvas/ModeSelect")->activeSelf());
    // The rating prompt came with the mode choice and is stored as seen.
    EXPECT_EQ(Stored("p_IsView"), 1);
    // The privacy acceptance goes through the switch, so it is dropped.
    Press("/Canvas/Privacy/Panel/Window/Accept");
    EXPECT_FALSE(world.store().HasKey("p_PrivacyPolicyOnStart"));
    Frames(10);  // the ads start once the policy is accepted; give the video time to load

    Press("/Canvas/ModeSelect/DayButton");
    Press("/Canvas/DayList/Levels/Level3/Lock");
    Reward();
    EXPECT_EQ(Stored("p_level3"), 1);
    Press("/Canvas/DayList/BackButton");

    Press("/Canvas/ModeSelect/NightButton");
    Press("/Canvas/NightList/Levels/Level2/Lock");
    Reward();
    EXPECT_EQ(Stored("p_NightLevel2"), 1);
    Press("/Canvas/NightList/BackButton");

    Press("/Canvas/ModeSelect/LocationsButton");
    Press("/Canvas/LocationList/Locations/Location4/Lock");
    Reward();
    EXPECT_EQ(Stored("p_ProductCap3"), 1);
    Press("/Canvas/LocationList/BackButton");

    // Both writers of the character flags: the character list and the needed-character panel.
    Press("/Canvas/ModeSelect/CustomButton");
    Frames(1);
    if (network->CurrentOverlay().kind == ads::OverlayKind::Interstitial) {
        ASSERT_TRUE(network->Close());
    }
    Frames(1);
    Press("/Canvas/CustomGame/MainArea/Rows/Row1/AdsButton");
    Reward();
    EXPECT_EQ(Stored("p_CharacterItem1"), 1);
    world.FindByPath("/Canvas/CustomGame")->GetComponent<CreateModGame>()->ApplyChallenge(0);
    Press("/Canvas/CustomGame/NeedPanel/CharactersNeed/Scroll/List/NeededCharacter/AdsButton");
    Reward();
    EXPECT_EQ(Stored("p_CharacterItem2"), 1);

    for (const std::string& key : world.store().Keys()) EXPECT_EQ(key.rfind("p_", 0), 0u) << key << " has no prefix";
}

}  // namespace
}  // namespace vl::test

namespace vl::test {
namespace {

// A run that starts in a level rather than in the menu (`--scene Game`) has the game's services
// all the same: the provider with the game's identifiers (no "... is empty" lines), the analytics
// started and the ad timer; the menu, loaded later, keeps them instead of adding copies.
class ServicesTest : public AdsTest {
protected:
    void StartIn(const std::string& scene) {
        auto loader = std::make_shared<FileSceneLoader>(Types());
        world.SetSceneLoader(loader);
        StartServices(world, *loader);
        ASSERT_TRUE(world.LoadSceneNow(scene)) << ::testing::PrintToString(logs.Errors());
        Frames(2);
    }
};

TEST_F(ServicesTest, ALevelStartedFirstHasTheGamesAdsAndAnalytics) {
    auto analytics = std::make_shared<analytics::LocalAnalytics>();
    AdsServices::InstallAnalytics(analytics);
    StartIn("Game");
    AdProviderBackground* provider = world.FindFirst<AdProviderBackground>();
    ASSERT_TRUE(provider);
    EXPECT_EQ(provider->appId, "vorlaine-test-app");
    EXPECT_TRUE(provider->IsRewardedVideoLoaded());
    EXPECT_TRUE(logs.Errors().empty()) << ::testing::PrintToString(logs.Errors());
    EXPECT_EQ(analytics->InitializeCount(), 1);
    ASSERT_TRUE(Ader::instance);
    world.LoadScene("Main");
    Frames(2);
    EXPECT_EQ(world.activeSceneName(), "Main");
    EXPECT_EQ(world.FindAll<AdProviderBackground>().size(), 1u);
    EXPECT_EQ(world.FindAll<Ader>().size(), 1u);
    EXPECT_EQ(analytics->InitializeCount(), 1);
}

}  // namespace
}  // namespace vl::test
