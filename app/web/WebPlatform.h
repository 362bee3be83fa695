#pragma once
// The platform services in a browser: addresses open in a new tab, the language is the
// browser's first preferred one (or ?lang= in the address), Quit leaves the page the way the
// back button would, and screen captures are not written (there is no file to write to).
#include <string>

#include "engine/platform/Platform.h"

namespace vl {

class WebPlatform final : public Platform {
public:
    // `language`: a language tag ("ru-RU", "en"); empty means "en".
    explicit WebPlatform(const std::string& language);

    bool OpenUrl(std::string_view url) override;
    void Quit() override;
    std::string SystemLanguage() const override { return language_; }
    void CaptureScreen(std::string path, int scale) override;

private:
    std::string language_;
};

// "ru" from "ru-RU" or "RU_ru", lower case; "en" for an empty or unreadable tag.
std::string LanguageFromTag(const std::string& tag);

}  // namespace vl
