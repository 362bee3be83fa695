#pragma once
// The game's rules for its content as a whole, beyond what each component type
// declares beside its fields (its Describe function): a level holds enough search
// spots, doors and keys for the largest books count the game asks for, its keys,
// spots and exit can be walked to, the menus' level lists and locations match the
// build list, tags go with their components, and every label has its texts in both
// languages.
//
// They take the content being validated: its build list, and what the menus of its
// "Main" load, decide which scenes the game plays (held to every rule) and which are
// test scenes (held only to what the code needs).
//
//   FileSceneLoader content(types, dir);
//   ValidationReport r = ValidateContent(content, GameSceneRules(content));
#include <string>

#include "engine/scene/SceneValidator.h"

namespace vl {

class FileSceneLoader;

namespace rules {

// The largest books count a level is asked for: the day progression ends with 15.
constexpr int kLargestBooksCount = 15;
// A level locks 1 to 7 doors and places as many keys.
constexpr int kMostLockedDoors = 7;
// Rows of the custom game builder: seven characters and the books.
constexpr int kBuilderRows = 8;

}  // namespace rules

// `content` must outlive the rules.
SceneRules GameSceneRules(FileSceneLoader& content);

}  // namespace vl
