/*
 * Looks up a text by key in the table that registered itself last, choosing the language anew on
 * each call. The search is linear, and callers must handle an empty optional.
 */
#include "game/localization/LocalizationBase.h"

#include "engine/scene/Registry.h"
#include "game/localization/SystemLanguage.h"

namespace vl {

void DescribeLocalizationBase(Registry& registry) {
    registry.AddRecord<LocElement>()
        .Field("key", &LocElement::key)
        .Field("rusText", &LocElement::rusText)
        .Field("engText", &LocElement::engText);
    registry.AddComponent<LocalizationBase>()
        .Field("elements", &LocalizationBase::elements);
}

void LocalizationBase::OnCreate() { instance = this; }

std::optional<std::string> LocalizationBase::GetText(const std::string& key) {
    LocalizationBase* table = instance.get();
    if (!table) return std::nullopt;
    const GameLanguage language = SystemGameLanguage(table->world());
    for (const LocElement& e : table->elements) {
        if (e.key != key) continue;
        // An entry whose text is empty yields an empty string, not nullopt; a third language
        // matches neither line and the loop runs out.
        if (language == GameLanguage::Russian) return e.rusText;
        if (language == GameLanguage::English) return e.engText;
    }
    return std::nullopt;
}

}  // namespace vl
