#include "game/localization/LocalizationBase.h"

#include "engine/scene/Registry.h"
#include "game/localization/SystemLanguage.h"

namespace vl {

VL_RECORD(LocElement)
    .Field("key", &LocElement::key)
    .Field("rusText", &LocElement::rusText)
    .Field("engText", &LocElement::engText);

VL_COMPONENT(LocalizationBase)
    .Field("elements", &LocalizationBase::elements);

void LocalizationBase::OnCreate() { instance = this; }

std::optional<std::string> LocalizationBase::GetText(const std::string& key) {
    LocalizationBase* table = instance.get();
    if (!table) return std::nullopt;
    const GameLanguage language = SystemGameLanguage(table->world());
    for (const LocElement& e : table->elements) {
        if (e.key != key) continue;
        if (language == GameLanguage::Russian) return e.rusText;
        if (language == GameLanguage::English) return e.engText;
    }
    return std::nullopt;
}

}  // namespace vl
