#pragma once
// Checks a content folder the way each scene would be checked before it starts:
// the build list, every scene on it or in scenes/, every prefab. Each scene that
// loads cleanly is then built into a scratch world where no life-cycle step runs,
// and held to what its component types declare they need (TypeBuilder's Needs,
// kRequired fields, Children, Triggers, Check) and to the rules a game adds for
// its content as a whole. Every problem is one line naming the file, the object
// path and the field.
#include <functional>
#include <string>
#include <vector>

namespace vl {

class FileSceneLoader;
class SceneReport;
class World;

// What a game adds to the checks of its types, for the content being validated.
struct SceneRules {
    // Whether the game plays the scene (held to every rule) or it is a test scene (held
    // only to what the code needs: no animator triggers, no level layout). Empty: every
    // scene is played.
    std::function<bool(const std::string& scene)> playable;
    // Rules over a whole scene, built as authored.
    using Check = std::function<void(const std::string& scene, World& built, SceneReport& report)>;
    std::vector<Check> checks;
};

struct ValidationReport {
    int scenes = 0;   // scenes checked
    int prefabs = 0;  // prefabs checked
    std::vector<std::string> problems;
    bool ok() const { return problems.empty(); }
};

ValidationReport ValidateContent(FileSceneLoader& loader, const SceneRules& rules = {});

// The problems of one scene: the loader's error, or what its types and the rules find.
std::vector<std::string> ValidateScene(FileSceneLoader& loader, const std::string& scene, const SceneRules& rules = {});

// What the types of the components of `built` declare they need, into `report`.
void CheckTypeRequirements(World& built, SceneReport& report);

}  // namespace vl
