#pragma once
// An empty component kept for scenes that still carry it; nothing reads its value.
#include "engine/core/Engine.h"

namespace vl {

class Test : public Component {
public:
    // Scene settings.
    float value = 4;  // unused
};

}  // namespace vl
