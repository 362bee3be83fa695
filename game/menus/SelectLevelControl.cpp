#include "game/menus/SelectLevelControl.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "game/menus/MenuSupport.h"
#include "game/menus/SaveSceneIndex.h"

namespace vl {

void DescribeSelectLevelControl(Registry& registry) {
    registry.AddComponent<SelectLevelControl>()
        .Field("levelIndex", &SelectLevelControl::levelIndex)
        .Method("OpenLevelScene", &SelectLevelControl::OpenLevelScene)
        .Needs<Button>();
}

void SelectLevelControl::OnCreate() {
    saveSceneIndex = world().FindFirst<SaveSceneIndex>();
    RebindOwnButton(*this, CallOn(*this, &SelectLevelControl::OpenLevelScene));
}

void SelectLevelControl::OpenLevelScene() {
    // While a scene is being created, objects later in it are not yet active and so
    // not found; by the time of a press they are.
    if (!saveSceneIndex) saveSceneIndex = world().FindFirst<SaveSceneIndex>();
    if (SaveSceneIndex* index = saveSceneIndex.get()) index->SetSceneIndex(levelIndex + 1);
    else ReportMissing(*this, &object(), "no SaveSceneIndex in the scene");
    world().LoadScene(levelIndex + 1);
}

}  // namespace vl
