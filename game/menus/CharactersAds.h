#pragma once
// The rewarded-video buttons ("AdsButton") over the locked middle rows of the
// custom game's character list. A granted reward unlocks the row's character for
// good ("CharacterItem" + row = 1) and hides its button. The first and last rows
// are free; their buttons are bound but never shown or hidden here.
#include "engine/core/Engine.h"

namespace vl {

class CharactersAds : public Component {
public:
    // Scene settings.
    Ref<SceneObject> rows;  // its children are the character rows, each with a child "AdsButton"

    // The live list: the first one created while none is alive.
    static inline Ref<CharactersAds> instance;

    void OnCreate() override;

    void BindAdsButtons();
    // Rows 1 to n-2: "AdsButton" shown while locked, hidden once unlocked.
    void RefreshAdsButtons();
    // The row's flag holds exactly 1.
    static bool IsUnlocked(int row);
    // Reward of a row's video.
    void Unlock(int row);

private:
    SceneObject* AdsButtonOf(int row) const;
    int RowCount() const;
};

}  // namespace vl
