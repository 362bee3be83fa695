/*
 * Walks the authored entries and opens those whose key exists, once at creation and again on each
 * later RefreshLevels call, such as LevelOpen's after a reward.
 */
#include "game/menus/Levels.h"

#include <string>

#include "engine/scene/Registry.h"
#include "game/core/SaveManager.h"
#include "game/menus/MenuSupport.h"
#include "game/menus/SelectLevelControl.h"

namespace vl {

void DescribeLevels(Registry& registry) {
    registry.AddComponent<Levels>()
        .Field("levels", &Levels::levels)
        .Method("RefreshLevels", &Levels::RefreshLevels);
}

void Levels::OnCreate() { RefreshLevels(); }

void Levels::RefreshLevels() {
    for (size_t i = 0; i < levels.size(); ++i) {
        SceneObject* entry = levels[i].get();
        if (!entry) {
            ReportMissing(*this, nullptr, "level entry " + std::to_string(i) + " is missing");
            continue;
        }
        auto* control = RequireComponent<SelectLevelControl>(*entry, *this);
        // The key follows the entry's own levelIndex, not its position i, so reordering the list
        // does not change which levels are open.
        if (!control || !SaveManager::Has(stored::ProductCap[control->levelIndex])) continue;
        log::Info("Accept: " + std::to_string(i));
        OpenLevelEntry(*entry, *this);
    }
}

}  // namespace vl
