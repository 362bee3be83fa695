#include "engine/core/Engine.h"
#include "engine/scene/SceneReport.h"
#include "engine/ui/Text.h"
#include "game/localization/Localizations.h"
#include "game/rules/RuleChecks.h"

namespace vl::rules {
namespace {

// A label that shows words shows them in both languages (digits and signs need none).
bool HasWords(const std::string& text) {
    for (unsigned char ch : text)
        if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == 0xD0 || ch == 0xD1) return true;  // Latin, Cyrillic
    return false;
}

}  // namespace

void CheckLabels(World& world, SceneReport& report) {
    for (vl::Text* t : world.FindAll<vl::Text>(true))
        if (HasWords(t->text) && !t->GetComponent<Localizations>())
            report(t->object(), "Text.text", "\"" + t->text + "\" needs a Localizations with its Russian and English text");
}

}  // namespace vl::rules
