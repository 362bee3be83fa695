// Screenshot key, animation-event target.
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Registry.h"
#include "game/util/DeveloperScript.h"
#include "game/util/FuncAnim.h"
#include "game/util/ScreenShot.h"
#include "support/Fixture.h"

namespace vl {
namespace {

class ScreenShotTest : public test::WorldTest {
protected:
    // Keeps the requested captures in a list, which the tests read instead of looking for image
    // files.
    HeadlessPlatform platform;
    void SetUp() override { world.SetPlatform(&platform); }
    // The platform is a member of this class and is destroyed before the world in the base class,
    // so the world must let go of the pointer first.
    void TearDown() override { world.SetPlatform(nullptr); }

    // One frame with the Space key going down (down=true) or up.
    void SpaceFrame(bool down) {
        // The key keeps its state until the opposite event is queued, so a down frame followed by
        // plain steps is a held key.
        world.input().QueueKey(Key::Space, down);
        Step();
    }
    // Also checks the scale of each capture on the way, so tests that compare paths cover it too.
    std::vector<std::string> Paths() const {
        std::vector<std::string> out;
        for (const auto& c : platform.captures) {
            EXPECT_EQ(c.scale, 2);
            out.push_back(c.path);
        }
        return out;
    }
};

TEST_F(ScreenShotTest, EachPressCountsUpFromZero) {
    Make("Shooter").AddComponent<ScreenShot>();
    Step(3);
    EXPECT_TRUE(platform.captures.empty());
    SpaceFrame(true);
    // The release is needed: a shot is taken when the key goes down, so without it the next call
    // would not be a new press.
    SpaceFrame(false);
    SpaceFrame(true);
    EXPECT_EQ(Paths(), (std::vector<std::string>{"screenshot0.png", "screenshot1.png"}));
}

TEST_F(ScreenShotTest, HoldingSpaceTakesOneShot) {
    Make("Shooter").AddComponent<ScreenShot>();
    SpaceFrame(true);
    // Ten more frames with the key still down must add no capture.
    Step(10);
    EXPECT_EQ(Paths(), (std::vector<std::string>{"screenshot0.png"}));
}

// The counter belongs to the component, so a new one starts at 0 again and asks for a file name
// already used.
TEST_F(ScreenShotTest, NewComponentStartsAgainAtZero) {
    SceneObject& first = Make("Shooter");
    first.AddComponent<ScreenShot>();
    SpaceFrame(true);
    SpaceFrame(false);
    world.Destroy(first);
    Step();
    Make("Shooter").AddComponent<ScreenShot>();
    SpaceFrame(true);
    EXPECT_EQ(Paths(), (std::vector<std::string>{"screenshot0.png", "screenshot0.png"}));
}

TEST_F(ScreenShotTest, DisabledComponentTakesNoShot) {
    Make("Shooter").AddComponent<ScreenShot>()->SetEnabled(false);
    SpaceFrame(true);
    EXPECT_TRUE(platform.captures.empty());
}

using FuncAnimTest = test::WorldTest;

TEST_F(FuncAnimTest, SetActiveFalseHidesOnlyItsOwnObject) {
    SceneObject& panel = Make("Panel");
    SceneObject& child = Make("Child", &panel);
    // The component sits on the child, and the call acts on the object that holds it, leaving the
    // parent active.
    child.AddComponent<FuncAnim>()->SetActiveFalse();
    EXPECT_FALSE(child.activeSelf());
    EXPECT_TRUE(panel.activeSelf());
}

// Component and method are looked up by text, as an animation event names them. Renaming either in
// the registry breaks the lookup, and the fatal checks stop the test before a null pointer is
// used.
TEST_F(FuncAnimTest, AnimationEventsReachSetActiveFalseByName) {
    const TypeInfo* info = test::Types().FindComponent("FuncAnim");
    ASSERT_NE(info, nullptr);
    const SceneMethod* method = info->FindMethod("SetActiveFalse");
    ASSERT_NE(method, nullptr);
    SceneObject& panel = Make("Panel");
    method->call(*panel.AddComponent<FuncAnim>(), nullptr);
    EXPECT_FALSE(panel.activeSelf());
}

using DeveloperScriptTest = test::WorldTest;

TEST_F(DeveloperScriptTest, TakesTheListenerAndSwitchesItselfOffWhateverTheMode) {
    // Both modes have to end the same way. The object of the first round stays in the world,
    // already switched off, while the second is tested.
    for (bool mode : {false, true}) {
        SceneObject& o = Make("Developer");
        AudioListener* listener = o.AddComponent<AudioListener>();
        DeveloperScript* dev = o.AddComponent<DeveloperScript>([&](DeveloperScript& d) { d.developerMode = mode; });
        EXPECT_TRUE(dev->enabled());
        // The first frame does the work: the script is still enabled before it, then has stored
        // the listener found on its own object and disabled itself, but not the listener.
        Step();
        EXPECT_FALSE(dev->enabled()) << mode;
        EXPECT_EQ(dev->audioListener.get(), listener);
        EXPECT_TRUE(listener->enabled());
    }
}

// A missing listener is no obstacle: the reference stays null and the script still switches itself
// off.
TEST_F(DeveloperScriptTest, ObjectWithoutAListenerLeavesItEmpty) {
    DeveloperScript* dev = Make("Developer").AddComponent<DeveloperScript>();
    Step();
    EXPECT_FALSE(dev->enabled());
    EXPECT_EQ(dev->audioListener.get(), nullptr);
}

}  // namespace
}  // namespace vl
