#pragma once
// Target of animation events: a clip that ends by hiding its object calls
// SetActiveFalse.
#include "engine/core/Engine.h"

namespace vl {

class FuncAnim : public Component {
public:
    // Deactivates this component's own object.
    void SetActiveFalse();
};

}  // namespace vl
