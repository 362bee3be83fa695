/*
 * Gathers content problems as text lines. ValidateContent looks at the build list, then hands each
 * scene name to ValidateScene and each prefab to the loader, carrying on after a failure so that
 * one run covers them all. ValidateScene returns at a loader error; otherwise it builds the scene
 * into its own scratch world, where the type requirements and then the game's rules write to one
 * report.
 */
#include "engine/scene/SceneValidator.h"

#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneReport.h"

namespace vl {

void CheckTypeRequirements(World& built, SceneReport& report) {
    const Registry& types = built.registry();
    built.ForEachObject([&](SceneObject& o) {
        for (const auto& c : o.components())
            if (const TypeInfo* info = types.FindComponent(c->typeName()))
                for (const SceneRequirement& requirement : info->requirements) requirement(*c, report);
    });
}

std::vector<std::string> ValidateScene(FileSceneLoader& loader, const std::string& scene, const SceneRules& rules) {
    std::string error;
    if (!loader.Check(scene, error)) return {error};
    World built{World::Scratch{}};
    // CheckTypeRequirements reads the registry back from the world, so it has to be set before the
    // checks run.
    built.SetRegistry(&loader.types());
    built.BeginBuild();  // never closed: the checks see the scene as authored
    if (!loader.Build(built, scene, error)) return {error};
    std::vector<std::string> problems;
    SceneReport report(scene, !rules.playable || rules.playable(scene), problems);
    CheckTypeRequirements(built, report);
    for (const SceneRules::Check& check : rules.checks) check(scene, built, report);
    return problems;
}

ValidationReport ValidateContent(FileSceneLoader& loader, const SceneRules& rules) {
    ValidationReport report;
    // A list that failed to load is reported with its own error only, not as empty too.
    if (!loader.buildListError().empty()) report.problems.push_back(loader.buildListError());
    else if (loader.BuildList().empty()) report.problems.push_back("build.json: the build list is empty");

    for (const std::string& scene : loader.SceneNames()) {
        ++report.scenes;
        for (std::string& p : ValidateScene(loader, scene, rules)) report.problems.push_back(std::move(p));
    }
    for (const std::string& prefab : loader.PrefabNames()) {
        ++report.prefabs;
        std::string error;
        if (!loader.CheckPrefab(prefab, error)) report.problems.push_back(error);
    }
    return report;
}

}  // namespace vl
