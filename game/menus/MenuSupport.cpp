/*
 * Both list operations go through ForLockableEntries, which skips entry 0, missing objects and
 * entries whose number cannot be read. BindLockOverlays is meant to run once per list, as it adds
 * a listener each time; OpenUnlockedEntries can run again after every unlock.
 */
#include "game/menus/MenuSupport.h"

#include "engine/ui/Button.h"
#include "game/core/SaveManager.h"
#include "game/services/AdsManager.h"

namespace vl {

void OpenLevelEntry(SceneObject& entry, const Component& owner) {
    if (Button* button = RequireButton(entry, owner)) button->interactable = true;
    // Children are found by position, so the overlay has to stay the entry's second child.
    if (Transform* overlay = entry.transform().GetChild(1)) overlay->object().SetActive(false);
    else ReportMissing(owner, &entry, "no child 1");
}

namespace {
// Entries 1.. that exist, with their level numbers.
template <class Visit>
void ForLockableEntries(const std::vector<Ref<SceneObject>>& entries, const LevelNumberOf& numberOf,
                        const Component& owner, Visit&& visit) {
    for (size_t i = 1; i < entries.size(); ++i) {
        SceneObject* entry = entries[i].get();
        if (!entry) {
            ReportMissing(owner, nullptr, "level entry " + std::to_string(i) + " is missing");
            continue;
        }
        int number = 0;
        if (numberOf(*entry, number)) visit(*entry, number);
    }
}
}  // namespace

void BindLockOverlays(const std::vector<Ref<SceneObject>>& entries, const LevelNumberOf& numberOf,
                      Component& owner, std::function<void(int)> unlock) {
    ForLockableEntries(entries, numberOf, owner, [&](SceneObject& entry, int number) {
        Button* overlay = RequireChildButton(entry, 1, owner);
        if (!overlay) return;
        // This listener runs long after the call has returned, so it copies unlock and number
        // instead of referring to them. The owner is held through a Ref and looked up at the
        // press; if it is gone, no video is requested.
        overlay->onClick.AddListener([keep = Ref<Component>(&owner), unlock, number] {
            if (Component* list = keep.get()) AdsManager::ShowRewarded(*list, [unlock, number] { unlock(number); });
        });
    });
}

void OpenUnlockedEntries(const std::vector<Ref<SceneObject>>& entries, const LevelNumberOf& numberOf,
                         const StoredKey<std::int32_t>& flag, const Component& owner) {
    ForLockableEntries(entries, numberOf, owner, [&](SceneObject& entry, int number) {
        if (SaveManager::Get(flag[number]) == 1) OpenLevelEntry(entry, owner);
    });
}

}  // namespace vl
