// The player's name: typed on the title screen it is kept, shown in the field at the next
// start, and greets the player on the level-complete panel in their language.
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/SaveManager.h"
#include "game/ui/PlayerName.h"
#include "support/Fixture.h"

namespace vl {
namespace {

using PlayerNameTest = test::WorldTest;

TEST_F(PlayerNameTest, TypedNameIsKeptAndGreetsOnThePanel) {
    InputField* field = Make("Field").AddComponent<InputField>();
    Make("Title").AddComponent<PlayerName>([&](PlayerName& p) { p.field = field; });
    SceneObject& panel = Make("Panel");
    Text* label = Make("Greeting", &panel).AddComponent<Text>();
    Make("Greeter", &panel).AddComponent<PlayerName>([&](PlayerName& p) { p.greeting = label; });
    panel.SetActive(false);
    Step();
    field->SetText("Аня");
    EXPECT_EQ(SaveManager::Get(stored::PlayerName), "Аня");

    panel.SetActive(true);  // the level is won
    Step();
    EXPECT_EQ(label->text, "Well done, Аня!");

    InputField* next = Make("NextField").AddComponent<InputField>();
    Make("NextTitle").AddComponent<PlayerName>([&](PlayerName& p) { p.field = next; });
    Step();
    EXPECT_EQ(next->text, "Аня") << "the next start shows the name again";
}

TEST(PlayerNameGreetingTest, NoNameNoGreeting) {
    EXPECT_EQ(PlayerName::GreetingText("", false), "");
    EXPECT_EQ(PlayerName::GreetingText("Anna", true), "Молодец, Anna!");
}

}  // namespace
}  // namespace vl
