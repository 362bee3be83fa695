// An animator described in a scene file: the controller asset, the fields, a
// scene callback that fires a trigger.
#include "anim/AnimTestSupport.h"
#include "engine/scene/SceneFile.h"
#include "support/Types.h"

namespace vl::test {
namespace {

// The component finds its controller by the asset's name, "Counter". No "default" state is given,
// so the first one, Idle, is where it starts. The callback reaches the animator by path and method
// name, so renaming the object means changing "target" too.
const char* kScene = R"({
  "assets": {"AnimatorController": {"Counter": {
    "parameters": [{"name": "Show", "type": "trigger"}],
    "states": [{"name": "Idle"}, {"name": "Pop", "clip": {"tracks": [{"property": "scale", "keys": [[0, [2, 2, 2]], [0.5, [1, 1, 1]]]}]}}],
    "transitions": [{"from": "any", "to": "Pop", "conditions": [{"param": "Show"}]}]}}},
  "objects": [{"name": "KeyCount", "components": [
    {"type": "Animator", "controller": "Counter", "speed": 2, "updateMode": "UnscaledTime"},
    {"type": "ClickProbe", "onClick": [{"target": "/KeyCount", "method": "SetTrigger", "arg": "Show"}]}]}]
})";

// Stands in for a button: calls what the scene bound to it.
struct ClickProbe : Component {
    SceneCallbacks onClick;
};

TEST_F(AnimatorTest, SceneFileSetsUpTheAnimatorAndCallbacksFireItsTriggers) {
    // The loader has to be installed and hold the text under the same name before LoadSceneNow
    // asks for it.
    auto loader = std::make_shared<FileSceneLoader>(Types());
    world.SetSceneLoader(loader);
    loader->SetSceneText("Counter", kScene);
    ASSERT_TRUE(world.LoadSceneNow("Counter")) << ::testing::PrintToString(logs.Errors());
    SceneObject* o = world.FindByPath("/KeyCount");
    ASSERT_TRUE(o);
    Animator* a = o->GetComponent<Animator>();
    EXPECT_FLOAT_EQ(a->speed, 2.0f);
    EXPECT_EQ(a->updateMode, AnimatorUpdateMode::UnscaledTime);
    Step();
    EXPECT_TRUE(a->IsInState("Idle"));
    o->GetComponent<ClickProbe>()->onClick.Invoke();
    // Speed 2 turns 0.125 s into 0.25 s of clip time, half of the 0.5 s track, so the scale is
    // halfway from 2 to 1. The trigger fired by the callback is used in this same step.
    Step(1, 0.125f);
    EXPECT_TRUE(a->IsInState("Pop"));
    EXPECT_FLOAT_EQ(o->transform().localScale().x, 1.5f);
}

TEST_F(AnimatorTest, ControllerErrorStopsTheSceneAndNamesTheAsset) {
    auto loader = std::make_shared<FileSceneLoader>(Types());
    world.SetSceneLoader(loader);
    // A string as "clip" refers to an entry in the controller's "clips", and this one has none.
    // The failure surfaces when the scene loads, before any object could use the controller.
    loader->SetSceneText("Broken", R"({"assets": {"AnimatorController": {"Door": {"states": [{"name": "Shut", "clip": "Open"}]}}},
                                      "objects": []})");
    EXPECT_FALSE(world.LoadSceneNow("Broken"));
    EXPECT_TRUE(logs.AnyErrorContains("AnimatorController.Door: states[0]: clip: no clip named \"Open\" in \"clips\""))
        << ::testing::PrintToString(logs.Errors());
}

}  // namespace

void DescribeClickProbe(Registry& registry) {
    // The scene text can only name types and fields registered here, so "onClick" must match the
    // key in kScene. The function stands outside the unnamed namespace because RegisterFolderTypes
    // calls it from another file.
    registry.AddComponent<ClickProbe>().Field("onClick", &ClickProbe::onClick);
}

}  // namespace vl::test
