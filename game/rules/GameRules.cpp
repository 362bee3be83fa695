/*
 * Builds the set of checks that a scene validator runs on a built scene. GameSceneRules first
 * works out which scenes are played, from the build list and a scratch build of "Main", and shares
 * that result with the checks. The tag check runs on every scene it is given, while the label,
 * level and menu checks stop early for a scene that is not playable.
 */
#include "game/rules/GameRules.h"

#include <algorithm>
#include <memory>
#include <set>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneReport.h"
#include "game/core/Search.h"
#include "game/level/DoorLock.h"
#include "game/menus/CreateModGame.h"
#include "game/menus/SelectLevelControl.h"
#include "game/rules/RuleChecks.h"

namespace vl {
namespace rules {

// Walks from the object up to its root, so one inactive ancestor is enough to make it false.
bool AuthoredActive(const SceneObject& o) {
    for (const SceneObject* p = &o; p; p = p->parentObject())
        if (!p->activeSelf()) return false;
    return true;
}

bool OnBuildList(const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// The components' own side (a Search not tagged "Search", ...) is in their Describe functions.
void CheckTags(World& world, SceneReport& report) {
    world.ForEachObject([&](SceneObject& o) {
        if (o.CompareTag("Search")) {
            if (!o.GetComponent<Search>()) report(o, "", "tagged \"Search\" without a Search component");
            if (!o.GetComponent<Collider>()) report(o, "", "tagged \"Search\" without a collider the aim ray can hit");
        }
        if (o.CompareTag("Door") && !o.GetComponent<DoorLock>()) report(o, "", "tagged \"Door\" without a DoorLock");
        if (o.CompareTag("Vorlaine") && !o.GetComponent<Collider>())
            report(o, "", "tagged \"Vorlaine\" without a collider, so it cannot be stared at");
    });
}

namespace {

// Build indexes the menus of "Main" load: custom locations and generic level lists.
std::set<int> IndexesLoadedByMenus(FileSceneLoader& files) {
    std::set<int> out;
    World built{World::Scratch{}};
    built.SetRegistry(&files.types());
    built.BeginBuild();  // never closed: nothing of the menu runs
    std::string error;
    // If "Main" cannot be built the set stays empty, and scenes then count as played only by name
    // or by index 0.
    if (!files.Build(built, "Main", error)) return out;
    // Child i of the locations stands for build index i + 1, so three children give 1, 2 and 3;
    // index 0 is never added here.
    for (CreateModGame* builder : built.FindAll<CreateModGame>(true))
        if (SceneObject* locations = builder->locations.get())
            for (int i = 0; i < locations->transform().childCount(); ++i) out.insert(i + 1);
    for (SelectLevelControl* entry : built.FindAll<SelectLevelControl>(true)) out.insert(entry->levelIndex + 1);
    return out;
}

// Which scenes of `content` the game plays, and its build list.
struct PlayedScenes {
    std::vector<std::string> buildList;
    std::set<int> loadedByMenus;
    // With the list Main, Game, A, B and menu indexes 1 and 2, A (index 2) is playable but B
    // (index 3) is not. A scene missing from the list is never playable, whatever its name.
    bool Playable(const std::string& scene) const {
        const auto at = std::find(buildList.begin(), buildList.end(), scene);
        if (at == buildList.end()) return false;
        const int index = static_cast<int>(at - buildList.begin());
        return scene == "Main" || scene == "Game" || scene == "NightScene" || index == 0 || loadedByMenus.count(index);
    }
};

}  // namespace
}  // namespace rules

SceneRules GameSceneRules(FileSceneLoader& content) {
    // Shared ownership keeps this data alive inside the lambdas after the function returns;
    // content is captured by reference instead, so its owner must keep it.
    auto played = std::make_shared<rules::PlayedScenes>();
    played->buildList = content.BuildList();
    if (rules::OnBuildList(played->buildList, "Main")) played->loadedByMenus = rules::IndexesLoadedByMenus(content);

    SceneRules r;
    r.playable = [played](const std::string& scene) { return played->Playable(scene); };
    r.checks.push_back([](const std::string&, World& built, SceneReport& report) { rules::CheckTags(built, report); });
    // What a scene the game plays needs.
    r.checks.push_back([played, &content](const std::string& scene, World& built, SceneReport& report) {
        if (!report.playable()) return;
        rules::CheckLabels(built, report);
        rules::CheckLevel(built, report);
        rules::CheckMenus(built, report, played->buildList, content);
    });
    return r;
}

}  // namespace vl
