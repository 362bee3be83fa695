#pragma once
// The button inside a generic entry's lock overlay: a rewarded video stores the
// entry's "ProductCap" key and opens it. The entry and the list are its ancestors.
#include "engine/core/Engine.h"

namespace vl {

class LevelOpen : public Component {
public:
    void OnCreate() override;

    void RequestUnlock();
    void Unlock();  // reward of the video
};

}  // namespace vl
