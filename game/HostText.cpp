/*
 * Builds the hosts' command-line texts from the loader's scene lists and checks a language code,
 * returning strings and printing nothing itself.
 */
#include "game/HostText.h"

#include <string_view>
#include <vector>

#include "engine/scene/SceneFile.h"
#include "game/localization/SystemLanguage.h"

namespace vl {
namespace {

std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    // The separator goes before every name but the first: "A" and "B" give "A, B".
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "none" : out;
}

}  // namespace

std::string ScenesAndLanguagesHelp(const FileSceneLoader& loader) {
    return "scenes: " + Joined(loader.BuildList()) + "\nlanguages: en (English), ru (Russian)\n";
}

std::string UnknownSceneLine(const std::string& name, const FileSceneLoader& loader) {
    return "no scene named \"" + name + "\"; the scenes are: " + Joined(loader.SceneNames());
}

std::string GameLanguageForFlag(const std::string& code, std::string& notice) {
    // Cleared first, so a notice left from an earlier call cannot outlive a code that is accepted.
    notice.clear();
    if (LanguageFromCode(code) != GameLanguage::Other) return code;
    notice = "the game has no texts in \"" + code + "\"; English is used";
    return "en";
}

}  // namespace vl
