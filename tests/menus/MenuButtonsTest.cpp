// The return-to-menu button and the text field's backspace button.
#include <string>

#include "engine/ui/InputField.h"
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

}  // namespace
}  // namespace vl
