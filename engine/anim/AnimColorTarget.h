#pragma once
// What an animation's colour and alpha tracks write to. A component that has a
// colour worth animating (an image, a text label, a sprite or mesh renderer)
// implements it; the animator finds every such component on the track's object.
#include "engine/core/Math.h"

namespace vl {

class AnimColorTarget {
public:
    virtual Color animColor() const = 0;
    virtual void SetAnimColor(Color c) = 0;

protected:
    ~AnimColorTarget() = default;
};

}  // namespace vl
