// Menu items wired in the scene: callbacks first, then a scene load or a panel swap.
#include <string>
#include <vector>

#include "game/menus/GoToMenus.h"
#include "game/menus/SceneTransition.h"
#include "tests/menus/MenuFixture.h"

namespace vl {
namespace {

// A target for scene-authored callbacks.
struct CallRecorder : Component {
    // Must be set before Record runs. Callback sets it while the component is being added.
    std::vector<std::string>* journal = nullptr;
    // Writes the object's name, so the journal tells which callback ran and in what order.
    void Record() { journal->push_back(object().name()); }
};

// Builds a SceneTransition around one button and two panels, presses the button, then checks the
// journal for callbacks, the panels' active flags for a swap and the world for a pending scene
// load. MakeTransition wires a single item. Tests that need several items, or another creation
// order, build their own scene and call Step before pressing.
class SceneTransitionTest : public test::MenuTest {
protected:
    std::vector<std::string> journal;
    SceneObject* panelA = nullptr;
    SceneObject* panelB = nullptr;
    SceneObject* button = nullptr;
    SceneTransition* transition = nullptr;

    // Each call makes a new object to hold the recorder. The returned list captures a raw pointer
    // to that recorder, so it may run only while the object lives.
    SceneCallbacks Callback(const std::string& name) {
        auto* r = Make(name).AddComponent<CallRecorder>([&](CallRecorder& c) { c.journal = &journal; });
        SceneCallbacks calls;
        calls.Add({r, "Record", [r] { r->Record(); }});
        return calls;
    }
    // Takes the item by value because the button is filled in here, whatever the caller set. The
    // callback list is pushed alongside it, so item 0 runs list 0.
    void MakeTransition(SceneMenuItem item) {
        BuildScene([&] {
            transition = Make("Menu").AddComponent<SceneTransition>([&](SceneTransition& t) {
                item.buttonTransition = &ButtonOf(*button);
                t.menuItems.push_back(item);
                t.itemEvents.push_back(Callback("Callback"));
            });
        });
        Step();  // the start steps
    }
    void SetUp() override {
        MenuTest::SetUp();
        panelA = &Make("PanelA");
        panelB = &Make("PanelB");
        // With A shown and B hidden at the start, a swap flips both flags, and an item that does
        // nothing leaves both as they are.
        panelB->SetActive(false);
        button = &MakeButton("Button", nullptr);
    }
};

TEST_F(SceneTransitionTest, ItemWithASceneNameLoadsItAfterItsCallbacks) {
    SceneMenuItem item;
    item.sceneName = "Main";
    MakeTransition(item);
    Press(*button);
    EXPECT_EQ(journal, (std::vector<std::string>{"Callback"}));
    EXPECT_EQ(SceneLoaded(), "Main");
}

TEST_F(SceneTransitionTest, ItemWithAPanelShowsItAndHidesTheOldOne) {
    SceneMenuItem item;
    item.sceneObject = panelB;
    item.oldScene = panelA;
    MakeTransition(item);
    Press(*button);
    EXPECT_EQ(journal.size(), 1u);
    EXPECT_TRUE(panelB->activeSelf());
    EXPECT_FALSE(panelA->activeSelf());
    EXPECT_FALSE(world.sceneLoadPending());
}

TEST_F(SceneTransitionTest, InconsistentItemsOnlyRunTheirCallbacks) {
    SceneMenuItem both;
    both.sceneName = "Main";
    both.sceneObject = panelB;
    both.oldScene = panelA;
    SceneMenuItem neither;
    // `both` names a scene as well as a panel and `neither` names none, so in each case there is
    // no single action to take.
    for (const SceneMenuItem& item : {both, neither}) {
        journal.clear();
        MakeTransition(item);
        Press(*button);
        // On the second pass the first transition still exists with the same button. A count of 1
        // shows that its handler was removed when the new transition bound the button; otherwise
        // there would be 2 entries.
        EXPECT_EQ(journal.size(), 1u);
        EXPECT_FALSE(panelB->activeSelf());
        EXPECT_TRUE(panelA->activeSelf());
        EXPECT_FALSE(world.sceneLoadPending());
    }
}

TEST_F(SceneTransitionTest, PanelThatIsAlsoTheOldOneEndsHidden) {
    SceneMenuItem item;
    item.sceneObject = panelA;
    item.oldScene = panelA;
    MakeTransition(item);
    Press(*button);
    // The new panel is shown before the old one is hidden, so with the same object in both places
    // the hiding wins.
    EXPECT_FALSE(panelA->activeSelf());
}

TEST_F(SceneTransitionTest, CallbacksComeFromTheItemEventsList) {
    SceneMenuItem item;
    item.events = Callback("AuthoredOnTheItem");  // replaced at creation
    MakeTransition(item);
    Press(*button);
    EXPECT_EQ(journal, (std::vector<std::string>{"Callback"}));
}

TEST_F(SceneTransitionTest, BindingsAlreadyOnTheButtonAreRemoved) {
    // Buttons hold two kinds of binding, the scene-authored onClickCalls and the code listeners on
    // onClick. Both have to go, or the journal would hold more than "Callback".
    ButtonOf(*button).onClickCalls = Callback("SceneBinding");
    ButtonOf(*button).onClick.AddListener([&] { journal.push_back("CodeListener"); });
    MakeTransition(SceneMenuItem{});
    Press(*button);
    EXPECT_EQ(journal, (std::vector<std::string>{"Callback"}));
}

// Buttons are rebound once every object of the scene has been created, so a listener another
// component adds while it is created, later in the scene, goes too.
TEST_F(SceneTransitionTest, ListenersAddedAtCreationLaterInTheSceneAreRemoved) {
    SceneObject* back = nullptr;
    BuildScene([&] {
        SceneObject& menu = Make("Menu");
        back = &MakeButton("Back", nullptr);  // after the menu in scene order
        back->AddComponent<GoToMenus>();
        menu.AddComponent<SceneTransition>([&](SceneTransition& t) {
            // Sizes the items and their callback lists together, so the counts match and item 0
            // has an empty list.
            t.ResetItems(1);
            t.menuItems[0].buttonTransition = &ButtonOf(*back);
            t.menuItems[0].sceneObject = panelB;
            t.menuItems[0].oldScene = panelA;
        });
    });
    Step();
    Press(*back);
    EXPECT_TRUE(panelB->activeSelf());
    // GoToMenus loads a scene when pressed, so its listener, had it survived, would have left a
    // load pending.
    EXPECT_FALSE(world.sceneLoadPending());
}

TEST_F(SceneTransitionTest, EachButtonActivatesItsOwnItem) {
    SceneObject& second = MakeButton("Second", nullptr);
    BuildScene([&] {
        transition = Make("Menu").AddComponent<SceneTransition>([&](SceneTransition& t) {
            t.ResetItems(2);
            t.menuItems[0].buttonTransition = &ButtonOf(*button);
            t.menuItems[0].sceneObject = panelB;
            t.menuItems[1].buttonTransition = &ButtonOf(second);
            t.menuItems[1].sceneName = "Game";
        });
    });
    Step();
    Press(second);
    // Item 0 would have shown panelB, so a hidden panelB means the second button ran item 1 alone.
    // It is checked before SceneLoaded, which completes the load and takes the old scene's objects
    // with it.
    EXPECT_FALSE(panelB->activeSelf());
    EXPECT_EQ(SceneLoaded(), "Game");
}

TEST_F(SceneTransitionTest, TooFewCallbackListsIsReported) {
    BuildScene([&] {
        Make("Menu").AddComponent<SceneTransition>([&](SceneTransition& t) {
            // Resized separately to get the mismatch that ResetItems prevents. There is no Step,
            // so the error has to come from creation.
            t.menuItems.resize(2);
            t.itemEvents.resize(1);
        });
    });
    EXPECT_TRUE(logs.AnyErrorContains("2 items but only 1 callback lists"));
}

// Uses a bare component with no world, since editing the lists needs neither an owner object nor
// creation steps.
TEST(SceneTransitionAuthoring, ItemListEditing) {
    SceneTransition t;
    t.ResetItems(3);
    EXPECT_EQ(t.menuItems.size(), 3u);
    EXPECT_EQ(t.itemEvents.size(), 3u);
    EXPECT_TRUE(t.menuItems[2].show);
    t.menuItems[1].sceneName = "Second";
    t.itemEvents[1].Add({{}, "Second", nullptr});  // the second item's own callback
    // "Second" moves from index 1 to index 0, in the items and in the callback lists.
    t.RemoveItem(0);
    // Index 7 is past the end of the two remaining items and must be ignored.
    t.RemoveItem(7);
    ASSERT_EQ(t.menuItems.size(), 2u);
    EXPECT_EQ(t.menuItems[0].sceneName, "Second");
    // Item i runs callback list i: the removed item's list went with it.
    ASSERT_EQ(t.itemEvents.size(), 2u);
    ASSERT_EQ(t.itemEvents[0].calls().size(), 1u);
    EXPECT_EQ(t.itemEvents[0].calls()[0].method, "Second");
    t.AddItem();
    EXPECT_EQ(t.menuItems.size(), 3u);
    EXPECT_EQ(t.itemEvents.size(), 3u);
    t.ClearItems();
    EXPECT_TRUE(t.menuItems.empty());
    EXPECT_TRUE(t.itemEvents.empty());
}

}  // namespace
}  // namespace vl
