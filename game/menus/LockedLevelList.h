#pragma once
// What the day and night lists share: entries in display order, where entry 0 is
// always playable and entry i from 1 on opens once `flag` + its level number holds
// exactly 1. The flag is written by a rewarded video from the entry's lock overlay
// (Unlock) or, for day levels, by winning the level.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/core/SaveManager.h"
#include "game/menus/MenuSupport.h"

namespace vl {

template <class Entry>  // the entry component, with an int `levelNumber`
class LockedLevelList : public Component {
public:
    // Scene settings.
    std::vector<Ref<SceneObject>> levels;  // entries in display order: an Entry and a Button each,
                                           // and from entry 1 on a lock overlay as child 1

    // Opens every entry from 1 on whose flag holds 1; never locks one.
    void RefreshLevels() { OpenUnlockedEntries(levels, NumberOf(), flag_, *this); }
    // Reward of an overlay's video: stores the entry's flag, then refreshes.
    void Unlock(int levelNumber) {
        SaveManager::Set(flag_[levelNumber], 1, WriteSwitch::Ignored);
        RefreshLevels();
    }

protected:
    explicit LockedLevelList(const StoredKey<std::int32_t>& flag) : flag_(flag) {}

    // The creation steps both lists begin with.
    void BindOverlaysAndRefresh() {
        BindLockOverlays(levels, NumberOf(), *this, [this](int n) { Unlock(n); });
        RefreshLevels();
    }

private:
    LevelNumberOf NumberOf() const {
        return [this](SceneObject& entry, int& number) {
            Entry* e = RequireComponent<Entry>(entry, *this);
            if (e) number = e->levelNumber;
            return e != nullptr;
        };
    }
    StoredKey<std::int32_t> flag_;  // the family of unlock flags
};

}  // namespace vl
