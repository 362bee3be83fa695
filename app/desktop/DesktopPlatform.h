#pragma once
// The platform services on a desktop: addresses open in the desktop's browser (xdg-open,
// started without a shell), Quit ends the main loop, the language comes from --lang or the
// desktop's preferred locales, captures are written by the renderer after the next frame.
#include <string>
#include <vector>

#include "engine/platform/Platform.h"

namespace vl {

class DesktopPlatform final : public Platform {
public:
    // `language`: an ISO 639-1 code; empty asks the desktop (SDL_GetPreferredLocales).
    explicit DesktopPlatform(std::string language);
    ~DesktopPlatform() override;

    bool OpenUrl(std::string_view url) override;
    void Quit() override { quitRequested_ = true; }
    std::string SystemLanguage() const override { return language_; }
    void CaptureScreen(std::string path, int scale) override;

    bool quitRequested() const { return quitRequested_; }
    struct Capture {
        std::string path;
        int scale = 1;
    };
    // The captures asked for since the last call.
    std::vector<Capture> TakeCaptures();
    bool capturePending() const { return !captures_.empty(); }
    // Collects finished browser launchers so none lingers as a zombie.
    void ReapChildren();

private:
    std::string language_;
    bool quitRequested_ = false;
    std::vector<Capture> captures_;
    std::vector<int> children_;
};

// The first preferred locale's language ("ru" from "ru_RU"), lower case; "en" when unknown.
std::string DesktopLanguage();

}  // namespace vl
