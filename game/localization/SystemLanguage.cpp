/*
 * Reduces a device language code to one of the shipped languages, with Other for everything else.
 */
#include "game/localization/SystemLanguage.h"

#include <cctype>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Platform.h"

namespace vl {

GameLanguage LanguageFromCode(std::string_view code) {
    // Without a separator, end is npos and substr keeps the whole code, so "eng" has three letters
    // and gives Other.
    const size_t end = code.find_first_of("-_");
    std::string_view base = code.substr(0, end);
    if (base.size() != 2) return GameLanguage::Other;
    std::string lower;
    for (char c : base) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "ru") return GameLanguage::Russian;
    if (lower == "en") return GameLanguage::English;
    return GameLanguage::Other;
}

GameLanguage SystemGameLanguage(World& world) { return LanguageFromCode(world.platform().SystemLanguage()); }

}  // namespace vl
