/*
 * Fills the name field from the save store at start, writes each change straight back to the
 * store, and sets the greeting label from the stored name in the system's language.
 */
#include "game/ui/PlayerName.h"

#include "engine/scene/Registry.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/core/SaveManager.h"
#include "game/localization/SystemLanguage.h"

namespace vl {

void DescribePlayerName(Registry& registry) {
    registry.AddComponent<PlayerName>().Field("field", &PlayerName::field).Field("greeting", &PlayerName::greeting);
}

std::string PlayerName::GreetingText(const std::string& name, bool russian) {
    // Without this an empty name would read "Well done, !".
    if (name.empty()) return "";
    return (russian ? "Молодец, " : "Well done, ") + name + "!";
}

void PlayerName::OnStart() {
    if (InputField* f = field.get()) {
        // The field is filled without a notification and before the listener is added, so only
        // later changes are written back.
        f->SetTextWithoutNotify(SaveManager::Get(stored::PlayerName));
        f->onValueChanged.AddListener([](const std::string& text) { SaveManager::Set(stored::PlayerName, text); });
    }
    // The level-complete panel starts when the level is won: the greeting is written then.
    RefreshGreeting();
}

void PlayerName::RefreshGreeting() {
    Text* label = greeting.get();
    if (!label) return;
    const std::string text = GreetingText(SaveManager::Get(stored::PlayerName), SystemGameLanguage(world()) == GameLanguage::Russian);
    label->SetText(text);
}

}  // namespace vl
