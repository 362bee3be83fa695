// The periodic interstitial timer, the social links and the analytics start.
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "game/services/Ader.h"
#include "game/services/AnalyticsBackground.h"
#include "game/services/SocialLink.h"
#include "tests/ads/AdsFixture.h"

namespace vl::test {
namespace {

// Quarter-second frames add up exactly, so the countdown lands on 0.
constexpr float kQuarter = 0.25f;

// Runs one frame before a test adds its timer, so that frame never counts towards the frame
// numbers in the tests.
class AderTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        MakeProvider();
        Frames(1, kQuarter);
    }
    // The world owns the component, so the reference is good only while it lives; tests where it
    // may be destroyed hold a Ref as well.
    Ader& MakeAder(float interval) {
        return *Make("Ader").AddComponent<Ader>([&](Ader& a) { a.interval = interval; });
    }
    // Requests reach the SDK as long as an interstitial is loaded; one that is showing still is.
    int Requests() const { return CallCount("ShowInterstitial"); }
};

// Filled by position: seconds between requests, frames to run, then the total requests expected
// after them.
struct IntervalCase {
    float interval;
    int frames;
    int requests;
};

class AderIntervalTest : public AderTest, public ::testing::WithParamInterface<IntervalCase> {};

// Interval 1 s: the countdown reaches 0 in the fourth frame and the request comes in the fifth,
// then every four frames plus one.
TEST_P(AderIntervalTest, RequestsOnceTheCountdownHasRunOut) {
    MakeAder(GetParam().interval);
    Frames(GetParam().frames, kQuarter);
    EXPECT_EQ(Requests(), GetParam().requests);
}

// The frame that requests does not count down as well: with interval 1, frame 5 requests, frames 6
// to 9 use up the next second and frame 10 requests again, hence 1 at nine frames and 2 at ten.
// Interval 0 requests in every frame, the first included.
INSTANTIATE_TEST_SUITE_P(Cases, AderIntervalTest,
                         ::testing::Values(IntervalCase{1, 4, 0}, IntervalCase{1, 5, 1}, IntervalCase{1, 9, 1},
                                           IntervalCase{1, 10, 2}, IntervalCase{0, 6, 6}));

// Left as constructed, the timer asks every 30 seconds of game time.
TEST_F(AderTest, TheIntervalIsThirtySecondsUnlessTheSceneSaysOtherwise) {
    Make("Ader").AddComponent<Ader>();
    // 120 frames of 0.25 s use up exactly 30 s, which leaves the request to frame 121.
    Frames(120, kQuarter);
    EXPECT_EQ(Requests(), 0);
    Frames(2, kQuarter);
    EXPECT_EQ(Requests(), 1);
}

TEST_F(AderTest, APauseStopsTheCountdownWhereItStands) {
    Ader& ader = MakeAder(1);
    Frames(2, kQuarter);
    EXPECT_FLOAT_EQ(ader.timeLeft, 0.5f);
    world.time().timeScale = 0;
    Frames(240, kQuarter);  // a minute
    EXPECT_EQ(Requests(), 0);
    EXPECT_FLOAT_EQ(ader.timeLeft, 0.5f);
    world.time().timeScale = 1;
    // Two frames take the remaining 0.5 s to 0 and the third requests, the same five running
    // frames as without a pause.
    Frames(3, kQuarter);
    EXPECT_EQ(Requests(), 1);
}

TEST_F(AderTest, ALaterCopyRemovesItselfAndTheFirstKeepsCounting) {
    Ader& first = MakeAder(1);
    Frames(2, kQuarter);
    // A Ref turns false once its object is destroyed, so the check below never touches a dead
    // copy.
    const Ref<SceneObject> copy(&MakeAder(1).object());
    Frames(1, kQuarter);
    EXPECT_FALSE(copy);
    EXPECT_EQ(Ader::instance.get(), &first);
    // Three frames counted since the first was made: 1 - 0.75. A restart caused by the copy would
    // show a higher value.
    EXPECT_FLOAT_EQ(first.timeLeft, 0.25f);
    Frames(2, kQuarter);
    EXPECT_EQ(Requests(), 1);  // the copy never requested
}

TEST_F(AderTest, TheTimerSurvivesSceneLoadsWithoutRestarting) {
    Ader& ader = MakeAder(1);
    const Ref<Ader> alive(&ader);
    Frames(2, kQuarter);
    world.LoadScene("Two");
    Frames(1, kQuarter);
    // Must stay an ASSERT: the next line reads through a plain reference, which would dangle had
    // the scene load destroyed the timer.
    ASSERT_TRUE(alive);
    EXPECT_FLOAT_EQ(ader.timeLeft, 0.25f);
}

class SocialLinkTest : public AdsTest {
protected:
    Button* facebook = nullptr;
    Button* twitter = nullptr;
    SocialLink* link = nullptr;

    // Casting to a reference throws std::bad_cast if the world runs on another platform, rather
    // than yielding null.
    HeadlessPlatform& platform() { return dynamic_cast<HeadlessPlatform&>(world.platform()); }
    // Runs no frame, so each test can still change addresses or buttons before the link's first
    // frame.
    void SetUp() override {
        AdsTest::SetUp();
        facebook = Make("Facebook").AddComponent<Button>();
        twitter = Make("Twitter").AddComponent<Button>();
        link = Make("Links").AddComponent<SocialLink>([&](SocialLink& l) {
            l.facebookButton = facebook;
            l.twitterButton = twitter;
        });
    }
};

TEST_F(SocialLinkTest, EachButtonOpensItsPage) {
    link->facebookUrl = "https://example.com/face";
    link->twitterUrl = "https://example.com/tw";
    Frames(1);
    // Pressed in the opposite order to the fields, so the expected list shows both the press order
    // and which button opens which page.
    twitter->Press();
    facebook->Press();
    EXPECT_EQ(platform().openedUrls, (std::vector<std::string>{"https://example.com/tw", "https://example.com/face"}));
}

TEST_F(SocialLinkTest, TheDefaultPagesAreTheStudiosPagesOnEachSite) {
    Frames(1);
    facebook->Press();
    twitter->Press();
    // Stops the test here on a wrong count, because the lines below index both entries.
    ASSERT_EQ(platform().openedUrls.size(), 2u);
    // rfind with position 0 can match only at the start, which makes this a prefix test; the rest
    // of the address is left open.
    EXPECT_EQ(platform().openedUrls[0].rfind("https://www.facebook.com/", 0), 0u) << platform().openedUrls[0];
    EXPECT_EQ(platform().openedUrls[1].rfind("https://twitter.com/", 0), 0u) << platform().openedUrls[1];
    EXPECT_TRUE(logs.Errors().empty());
}

TEST_F(SocialLinkTest, AnAddressThatIsNotAWebPageIsRefused) {
    link->facebookUrl = "file:///etc/passwd";
    Frames(1);
    facebook->Press();
    EXPECT_TRUE(platform().openedUrls.empty());
    EXPECT_EQ(logs.Errors().size(), 1u);
}

TEST_F(SocialLinkTest, AMissingButtonIsReportedAndTheOtherStillWorks) {
    link->facebookButton = nullptr;
    Frames(1);
    EXPECT_TRUE(logs.HasError("SocialLink at /Links: facebookButton is not set"));
    twitter->Press();
    EXPECT_EQ(platform().openedUrls.size(), 1u);
}

using AnalyticsTest = AdsTest;

TEST_F(AnalyticsTest, StartsTheSdkOnceWhenItStarts) {
    // The test keeps its own pointer to read the count after installing the recorder.
    auto analytics = std::make_shared<analytics::LocalAnalytics>();
    AdsServices::InstallAnalytics(analytics);
    Make("Analytics").AddComponent<AnalyticsBackground>();
    EXPECT_EQ(analytics->InitializeCount(), 0);
    // LocalAnalytics records repeated calls too, so a start made in every frame would give 5 here.
    Frames(5);
    EXPECT_EQ(analytics->InitializeCount(), 1);
}

}  // namespace
}  // namespace vl::test
