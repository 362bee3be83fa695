#pragma once
// One entry of the generic level list: pressing it loads build index levelIndex + 1.
#include "engine/core/Engine.h"

namespace vl {

class SaveSceneIndex;

class SelectLevelControl : public Component {
public:
    // Scene settings.
    int levelIndex = 0;  // scene = build index levelIndex + 1; unlock key "ProductCap" + levelIndex

    // Run-time state.
    Ref<SaveSceneIndex> saveSceneIndex;  // the scene's first live one, found at creation

    void OnCreate() override;

    void OpenLevelScene();
};

}  // namespace vl
