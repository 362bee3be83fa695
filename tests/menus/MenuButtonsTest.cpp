// The return-to-menu button, the text field's backspace button and the back button.
#include <string>

#include "engine/ui/InputField.h"
#include "game/menus/BackNavigation.h"
#include "game/menus/ClearButton.h"
#include "game/menus/GoToMenus.h"
#include "tests/menus/MenuFixture.h"

namespace vl {
namespace {

using GoToMenusTest = test::MenuTest;

TEST_F(GoToMenusTest, PressLoadsMainAndKeepsOtherListeners) {
    SceneObject& o = MakeButton("Back", nullptr);
    int other = 0;
    ButtonOf(o).onClick.AddListener([&] { ++other; });
    o.AddComponent<GoToMenus>();
    Press(o);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(SceneLoaded(), "Main");
}

TEST_F(GoToMenusTest, ObjectWithoutAButtonIsReported) {
    Make("Back").AddComponent<GoToMenus>();
    EXPECT_TRUE(logs.AnyErrorContains("/Back: no Button"));
}

class ClearButtonTest : public test::MenuTest {
protected:
    InputField* field = nullptr;
    SceneObject* key = nullptr;
    void SetUp() override {
        MenuTest::SetUp();
        field = Make("Field").AddComponent<InputField>();
        key = &MakeButton("Backspace", nullptr);
        ButtonOf(*key).onClick.AddListener([] { FAIL() << "listeners bound before creation are removed"; });
        key->AddComponent<ClearButton>([&](ClearButton& c) { c.inputField = field; });
    }
};

TEST_F(ClearButtonTest, RemovesTheLastCharacter) {
    struct Case {
        const char* before;
        const char* after;
    };
    for (const Case& c : {Case{"ab", "a"}, Case{"a", ""}, Case{"", ""}, Case{"дом", "до"}, Case{"x€", "x"}}) {
        field->SetText(c.before);
        Press(*key);
        EXPECT_EQ(field->text, c.after) << c.before;
    }
}

// The cases the menu scenario does not reach: a screen whose way out cannot be pressed yet
// still takes the press, and where nothing is open back goes to the target scene, or with
// neither a target nor a question quits.
using BackNavigationTest = test::MenuTest;

TEST_F(BackNavigationTest, TakesTheOpenScreenFirstThenTheTargetOrQuits) {
    struct Case {
        bool screenOpen;
        bool buttonInteractable;
        const char* targetScene;
        int pressed;       // the screen's button
        const char* load;  // scene requested
        bool quit;
    };
    const Case cases[] = {
        {true, true, "Game", 1, "", false},
        {true, false, "Game", 0, "", false},  // open, its Back still greyed: nothing under it moves
        {false, true, "Game", 0, "Game", false},
        {false, true, "", 0, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.targetScene) + (c.screenOpen ? " open" : " closed"));
        platform.quitRequested = false;
        SceneObject& screen = Make("Screen");
        SceneObject& way = MakeButton("Back", &screen, c.buttonInteractable);
        int pressed = 0;
        ButtonOf(way).onClick.AddListener([&] { ++pressed; });
        screen.SetActive(c.screenOpen);
        BackNavigation* back = Make("Nav").AddComponent<BackNavigation>([&](BackNavigation& b) {
            b.steps.push_back({&screen, &ButtonOf(way), {}});
            b.targetScene = c.targetScene;
        });
        const Ref<SceneObject> made[] = {&back->object(), &screen};
        Step();
        back->OnBack();
        EXPECT_EQ(pressed, c.pressed);
        EXPECT_EQ(SceneLoaded(), c.load);
        EXPECT_EQ(platform.quitRequested, c.quit);
        // A scene load has taken them already.
        for (const Ref<SceneObject>& left : made)
            if (left) world.Destroy(*left);
        Step();
    }
}

}  // namespace
}  // namespace vl
