#pragma once
// Remembers the build index of the scene last opened from the generic level list.
#include "engine/core/Engine.h"

namespace vl {

class SaveSceneIndex : public Component {
public:
    int SceneIndex() const { return sceneIndex_; }
    void SetSceneIndex(int index) { sceneIndex_ = index; }

private:
    int sceneIndex_ = 0;  // build index; lives only as long as this object
};

}  // namespace vl
