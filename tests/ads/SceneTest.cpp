// The ads test scene from the content folder: every field is read, and a rewarded request made in
// it grants exactly once, into the store under the scene's prefix.
#include "engine/scene/SceneFile.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/SaveManager.h"
#include "game/services/Ader.h"
#include "game/services/AdsManager.h"
#include "tests/ads/AdsFixture.h"

namespace vl::test {
namespace {

class AdsSceneTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        auto loader = std::make_shared<FileSceneLoader>();
        loader->SetBuildList({"AdsTest"});
        world.SetSceneLoader(loader);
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

}  // namespace
}  // namespace vl::test
