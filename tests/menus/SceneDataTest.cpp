// Menu components set up from scene files, by their registered names.
#include <string>

#include "game/menus/DayLevelSelected.h"
#include "tests/menus/MenuFixture.h"

namespace vl {
namespace {

using SceneDataTest = test::MenuTest;

// Loads menus from scene text, so component types, object paths and callback methods have to
// resolve by name, then presses buttons found by path and checks the result. The transition test
// takes a Step before pressing, while the day list is checked right after loading.
TEST_F(SceneDataTest, TransitionItemsAndTheirCallbacksComeFromTheScene) {
    ASSERT_TRUE(LoadSceneFromString(world, "Menu", R"({"objects": [
        {"name": "Panel", "components": [{"type": "FuncAnim"}]},
        {"name": "Other", "components": [{"type": "FuncAnim"}]},
        {"name": "Play", "components": [{"type": "Button",
            "onClick": [{"target": "/Other", "method": "SetActiveFalse"}]}]},
        {"name": "Menu", "components": [{"type": "SceneTransition",
            "menuItems": [{"buttonTransition": "/Play", "sceneType": "Scene", "sceneName": "Game"}],
            "itemEvents": [[{"target": "/Panel", "method": "SetActiveFalse"}]]}]}]})"));
    Step();  // the start steps
    Press(*world.FindByPath("/Play"));
    EXPECT_FALSE(world.FindByPath("/Panel")->activeSelf());
    // Play's own onClick binding targets Other. It stays active because the transition replaces
    // that binding with the item's callback list, which hides Panel instead.
    EXPECT_TRUE(world.FindByPath("/Other")->activeSelf());
    EXPECT_EQ(SceneLoaded(), "Game");
}

TEST_F(SceneDataTest, DayListFromTheScene) {
    // Unlocks the entry whose levelNumber is 2, which is Level1 in the scene and is authored not
    // interactable.
    store().SetInt("level2", 1);
    ASSERT_TRUE(LoadSceneFromString(world, "Menu", R"({"objects": [
        {"name": "Days", "components": [{"type": "DayLevelSelected", "levels": ["/Days/Level0", "/Days/Level1"]}],
         "children": [
            {"name": "Level0", "components": [{"type": "Button"},
                {"type": "DayLevelButton", "levelSelected": "/Days", "levelNumber": 1, "booksCount": 2}]},
            {"name": "Level1", "components": [{"type": "Button", "interactable": false},
                {"type": "DayLevelButton", "levelSelected": "/Days", "levelNumber": 2, "booksCount": 3}],
             "children": [{"name": "Label"}, {"name": "Lock", "components": [{"type": "Button"}]}]}]}]})"));
    SceneObject& entry = *world.FindByPath("/Days/Level1");
    EXPECT_TRUE(ButtonOf(entry).interactable);
    EXPECT_FALSE(Child(entry, "Lock").activeSelf());
    Press(entry);
    // The press stores the entry's own levelNumber 2 and booksCount 3 before the Game scene is
    // requested.
    EXPECT_EQ(Int("levelOpen"), 2);
    EXPECT_EQ(Int("BooksCount"), 3);
    EXPECT_EQ(SceneLoaded(), "Game");
}

}  // namespace
}  // namespace vl
