#pragma once
// The generic level list: entries start scenes by build index. An entry opens when
// "ProductCap" + its level index exists in the store, whatever the value; unlike
// the day and night lists, the first entry is tested too.
#include <vector>

#include "engine/core/Engine.h"

namespace vl {

class Levels : public Component {
public:
    // Scene settings.
    std::vector<Ref<SceneObject>> levels;  // entries: a SelectLevelControl and a Button each, and a
                                           // lock overlay holding a LevelOpen as child 1

    void OnCreate() override;

    // Opens every entry whose key exists, logging "Accept: " + its position.
    void RefreshLevels();
};

}  // namespace vl
