#pragma once
// A text label or an image carrying its Russian and English variants. At creation
// it shows the Russian one on a Russian device and the English one everywhere else.
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "game/localization/SystemLanguage.h"

namespace vl {

struct Sprite;

enum class LocalizationKind { Text = 0,
                              Image = 1 };

class Localizations : public Component {
public:
    // Scene settings.
    LocalizationKind kind = LocalizationKind::Text;
    std::string rusString;              // Text: shown on Russian devices
    std::string engString;              // Text: shown on every other device
    std::shared_ptr<Sprite> rusSprite;  // Image: shown on Russian devices
    std::shared_ptr<Sprite> engSprite;  // Image: shown on every other device

    // Run-time state.
    GameLanguage language = GameLanguage::Other;  // the system language, captured at creation

    void OnCreate() override;

    // Logs "<path> - Пустое поле локализации" when either text variant is empty.
    void ReportEmptyText() const;
};

}  // namespace vl
