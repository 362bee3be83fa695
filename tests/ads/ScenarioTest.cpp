// The scenario commands that drive the test network, through a real scenario run.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/scene/SceneFile.h"
#include "game/services/AdsServices.h"
#include "harness/Scenario.h"
#include "support/Types.h"

namespace vl::test {
namespace {

// Feeds scenario text to a real ScenarioRun and judges it by the returned result and by the text
// collected in out. SetUp gives the run a file scene loader whose build list holds only AdsTest.
// Inline scripts go through Run, which puts a store line in front, while the reward scenario is
// read from its own file without that line. AdsServices is shared by the whole process, so it is
// reset before and after each test.
class AdsScenarioTest : public ::testing::Test {
protected:
    std::ostringstream out;
    std::unique_ptr<ScenarioRun> run;

    void SetUp() override {
        AdsServices::Reset();
        auto loader = std::make_shared<FileSceneLoader>(Types());
        loader->AddSceneFolder(VL_TEST_SCENES_DIR);
        loader->SetBuildList({"AdsTest"});
        ScenarioOptions options;
        options.loader = loader;
        options.out = &out;
        // The run is handed a pointer to out, so out is declared before it and outlives it.
        run = std::make_unique<ScenarioRun>(options);
    }
    void TearDown() override {
        // The run goes first, while the services it was started with are still installed.
        run.reset();
        AdsServices::Reset();
    }
    // The scene's privacy policy counts as accepted, so its ads start.
    ScenarioResult Run(const std::string& text) {
        return run->Run("store int ads_PrivacyPolicyOnStart 1\n" + text, "test.scn");
    }
};

TEST_F(AdsScenarioTest, TheRewardScenarioPasses) {
    const ScenarioResult result = run->RunFile(VL_TESTS_DIR "/scenarios/ads_reward.scn");
    EXPECT_TRUE(result.ok()) << out.str();
    EXPECT_GT(result.passed, 10);
}

TEST_F(AdsScenarioTest, ALateRewardArrivesWithTheClock) {
    // The reward is due 1 s after the video ends. At 0.5 s the key is still absent; the further
    // second brings the clock to 1.5 s, past the delay.
    const ScenarioResult result = Run(R"(load AdsTest
frames 1
ads late 1
ads request rewarded late
ads reward
expect store int ads_late == absent
run 0.5
expect store int ads_late == absent
run 1
expect store int ads_late == 1
)");
    EXPECT_TRUE(result.ok()) << out.str();
}

TEST_F(AdsScenarioTest, FailedLoadsAndInterstitials) {
    // Failure is switched on before the load, so the scene's very first ad requests already fail.
    const ScenarioResult result = Run(R"(ads fail "offline"
load AdsTest
frames 1
expect ads loaded interstitial == false
expect ads banner == false
ads fill on
run 0.6
expect ads loaded interstitial == true
ads request interstitial
expect ads overlay == interstitial
ads watch
expect ads overlay == none
expect ads calls ShowInterstitial == 1
)");
    EXPECT_TRUE(result.ok()) << out.str();
}

struct BadLine {
    const char* line;
    const char* message;
};

class AdsBadLineTest : public AdsScenarioTest, public ::testing::WithParamInterface<BadLine> {};

TEST_P(AdsBadLineTest, IsReportedAndStopsTheRun) {
    // GetParam().line may hold several commands, as in the case that requests an interstitial and
    // then closes it.
    const ScenarioResult result = Run(std::string("load AdsTest\nframes 1\n") + GetParam().line + "\n");
    EXPECT_TRUE(result.error);
    // Matching part of the output leaves variable endings free, such as the time after "can be
    // closed in".
    EXPECT_NE(out.str().find(GetParam().message), std::string::npos) << out.str();
}

INSTANTIATE_TEST_SUITE_P(
    Lines, AdsBadLineTest,
    ::testing::Values(BadLine{"ads", "usage: ads"}, BadLine{"ads fill maybe", "usage: ads fill on|off"},
                      BadLine{"ads delay -1", "usage: ads delay SECONDS"},
                      BadLine{"ads reward", "ads reward: no rewarded video is on screen (none)"},
                      BadLine{"ads close", "ads close: no ad is on screen"},
                      BadLine{"ads request interstitial\nads close", "ads close: the interstitial can be closed in"},
                      BadLine{"ads jump", "unknown ads command \"jump\""},
                      BadLine{"expect ads colour == red", "usage: expect ads"}));

}  // namespace
}  // namespace vl::test
