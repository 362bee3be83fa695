#pragma once
// What every host of the game tells a person at the command line, in the same words: the
// scenes and languages --help lists, the line for a scene the content lacks, and the
// language a --lang code gives the game.
#include <string>

namespace vl {

class FileSceneLoader;

// Two lines: the scenes of the build list and the languages the game has texts in.
std::string ScenesAndLanguagesHelp(const FileSceneLoader& loader);
// One line for a scene the loader does not hold, naming the ones it does.
std::string UnknownSceneLine(const std::string& name, const FileSceneLoader& loader);
// The language the game runs in for a --lang code: the code when the game has texts in it,
// else "en" with one line in `notice` saying so (`notice` empty otherwise).
std::string GameLanguageForFlag(const std::string& code, std::string& notice);

}  // namespace vl
