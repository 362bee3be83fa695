#pragma once
// Where the game's content folder (scenes, prefabs, sounds, pictures) is, found at run time so
// that a program copied elsewhere with its content still runs, and no program carries the path
// of the machine it was built on.
//
// In this order: the folder a host was told (--content DIR, SetContentDir); else a "content"
// folder beside the program (an installed copy); else the first "content" folder holding a
// build.json in a folder above the program (a developer build inside the source tree, such as
// build/release/app/desktop/vorlaine).
#include <filesystem>
#include <string>

namespace vl {

// The content folder for a program in `programDir`, by the last two rules above. When neither
// finds one: `programDir`/content, so that errors name where it was looked for first.
std::filesystem::path FindContentDir(const std::filesystem::path& programDir);

// The content folder of this process: the one set, else FindContentDir for the running program
// (found once).
std::string ContentDir();
// What --content names; an empty folder forgets it.
void SetContentDir(std::string folder);

}  // namespace vl
