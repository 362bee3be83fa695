#include "engine/scene/SceneValidator.h"

#include <map>

#include "engine/core/World.h"
#include "engine/scene/SceneFile.h"

namespace vl {
namespace {
std::map<std::string, SceneCheck>& Checks() {
    static std::map<std::string, SceneCheck> checks;
    return checks;
}
}  // namespace

void RegisterSceneCheck(const std::string& name, SceneCheck check) {
    if (check) Checks()[name] = std::move(check);
    else Checks().erase(name);
}

ValidationReport ValidateContent(FileSceneLoader& loader) {
    ValidationReport report;
    if (!loader.buildListError().empty()) report.problems.push_back(loader.buildListError());
    else if (loader.BuildList().empty()) report.problems.push_back("build.json: the build list is empty");

    for (const std::string& scene : loader.SceneNames()) {
        ++report.scenes;
        std::string error;
        if (!loader.Check(scene, error)) {
            report.problems.push_back(error);
            continue;
        }
        if (Checks().empty()) continue;
        World built{World::Scratch{}};
        built.SetRegistry(&loader.types());
        built.BeginBuild();  // never closed: the checks see the scene as authored
        if (!loader.Build(built, scene, error)) {
            report.problems.push_back(error);
            continue;
        }
        for (const auto& [name, check] : Checks()) check(scene, built, report.problems);
    }
    for (const std::string& prefab : loader.PrefabNames()) {
        ++report.prefabs;
        std::string error;
        if (!loader.CheckPrefab(prefab, error)) report.problems.push_back(error);
    }
    return report;
}

}  // namespace vl
