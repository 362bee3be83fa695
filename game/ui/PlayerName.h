#pragma once
// The name the player types on the title screen, kept under "PlayerName" and shown where it
// means something: the title screen's field shows it again on the next start, and the
// level-complete panel greets the player by it.
#include "engine/core/Engine.h"

namespace vl {

class InputField;
class Text;

class PlayerName : public Component {
public:
    // Scene settings (either or both).
    Ref<InputField> field;  // the name field: filled from the store at start, stored as typed
    Ref<Text> greeting;     // on the level-complete panel: "Well done, NAME!"; hidden without a name

    void OnStart() override;

    // The greeting for `name` in the player's language ("ru", else English); "" for no name.
    static std::string GreetingText(const std::string& name, bool russian);

private:
    void RefreshGreeting();
};

}  // namespace vl
