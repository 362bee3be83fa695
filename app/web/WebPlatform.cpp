#include "app/web/WebPlatform.h"

#include <emscripten.h>

#include <algorithm>
#include <cctype>

#include "engine/platform/Log.h"

namespace vl {

std::string LanguageFromTag(const std::string& tag) {
    std::string lang = tag.substr(0, tag.find_first_of("_-."));
    std::transform(lang.begin(), lang.end(), lang.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool letters = std::all_of(lang.begin(), lang.end(), [](unsigned char c) { return c >= 'a' && c <= 'z'; });
    if (lang.size() < 2 || lang.size() > 3 || !letters) return "en";
    return lang;
}

WebPlatform::WebPlatform(const std::string& language) : language_(LanguageFromTag(language)) {}

bool WebPlatform::OpenUrl(std::string_view url) {
    const std::string address(url);
    if (!IsOpenableAddress(url)) {
        log::Error("refused to open address \"" + address + "\": only http and https addresses are opened");
        return false;
    }
    // A new tab without a handle back to the game's page.
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, address.c_str());
    log::Info("opening " + address);
    return true;
}

void WebPlatform::Quit() {
    // A page cannot close itself: going back leaves it, as the phone's back button leaves the app.
    log::Info("leaving the game's page");
    EM_ASM({ if (Module.vlLeave) Module.vlLeave(); });
}

void WebPlatform::CaptureScreen(std::string path, int scale) {
    log::Error("screen capture " + path + " skipped: the browser game writes no files");
}

}  // namespace vl
