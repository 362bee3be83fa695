#pragma once
// The checks GameSceneRules puts together, one file each (game/rules/*.cpp).
#include <string>
#include <vector>

namespace vl {

class FileSceneLoader;
class SceneObject;
class SceneReport;
class World;

namespace rules {

// Active as the scene authors it: the object and all its parents.
bool AuthoredActive(const SceneObject& o);
bool OnBuildList(const std::vector<std::string>& list, const std::string& name);

// Objects of a tag carry what the aim ray and the stare expect of them.
void CheckTags(World& built, SceneReport& report);
// One level controller; enough spots, doors and keys; keys, spots and exit walkable.
void CheckLevel(World& built, SceneReport& report);
// Level lists, custom locations and the builder against `buildList` (skipped when empty).
void CheckMenus(World& built, SceneReport& report, const std::vector<std::string>& buildList, FileSceneLoader& content);
// Labels that show words have their texts in both languages.
void CheckLabels(World& built, SceneReport& report);

}  // namespace rules
}  // namespace vl
