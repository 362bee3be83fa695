/*
 * Picks the Russian or English variant once, in OnCreate, and writes it to the Image or Text on
 * the same object. The scene check reports missing components and empty strings beforehand, while
 * OnCreate logs similar problems at run time and carries on.
 */
#include "game/localization/Localizations.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace vl {

void DescribeLocalizations(Registry& registry) {
    registry.AddEnum<LocalizationKind>({{"Text", 0}, {"Image", 1}});
    registry.AddComponent<Localizations>()
        .Field("kind", &Localizations::kind)
        .Field("rusString", &Localizations::rusString)
        .Field("engString", &Localizations::engString)
        .Field("rusSprite", &Localizations::rusSprite)
        .Field("engSprite", &Localizations::engSprite)
        .Check([](const Localizations& l, SceneReport& report) {
            // Only the chosen kind is checked, so a picture may leave both strings empty; unset
            // sprites are not reported.
            if (l.kind == LocalizationKind::Text) {
                if (l.rusString.empty()) report(l.object(), "Localizations.rusString", "is empty");
                if (l.engString.empty()) report(l.object(), "Localizations.engString", "is empty");
                if (!l.GetComponent<Text>()) report(l.object(), "Localizations", "a text localisation needs a Text on its object");
            } else if (!l.GetComponent<Image>()) {
                report(l.object(), "Localizations", "a picture localisation needs an Image on its object");
            }
        });
}

void Localizations::OnCreate() {
    language = SystemGameLanguage(world());
    // GameLanguage::Other falls to the English side here, whereas LocalizationBase::GetText
    // returns nothing for it.
    const bool russian = language == GameLanguage::Russian;
    switch (kind) {
        case LocalizationKind::Image:
            if (Image* image = GetComponent<Image>()) image->sprite = russian ? rusSprite : engSprite;
            else log::Error(object().Path() + " Localizations: no Image on the object");
            break;
        case LocalizationKind::Text:
            // Called before the label is looked up, so empty text is logged even when the Text is
            // missing as well.
            ReportEmptyText();
            // An empty variant is applied too: the log line is the warning.
            if (Text* label = GetComponent<Text>()) label->SetText(russian ? rusString : engString);
            else log::Error(object().Path() + " Localizations: no Text on the object");
            break;
    }
}

void Localizations::ReportEmptyText() const {
    // Both variants must be filled: an empty Russian string is logged on an English device too.
    if (!rusString.empty() && !engString.empty()) return;
    // "Menu/Canvas/Title": every name from the topmost ancestor down, no leading slash.
    std::string path = object().name();
    // Each parent is put in front: "Title" becomes "Canvas/Title", then "Menu/Canvas/Title"; an
    // object without a parent gives just its name.
    for (const SceneObject* p = object().parentObject(); p; p = p->parentObject()) path = p->name() + "/" + path;
    log::Error(path + " - Пустое поле локализации");
}

}  // namespace vl
