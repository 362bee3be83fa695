#pragma once
// The thumbs' controls on a phone's screen, for a host without a touch screen to work with keys
// and the mouse as thumbs would: it presses a control's rect with a pointer of its own and drags
// it (W/A/S/D the virtual stick, the mouse with its right button held the look surface).
//
// A component that is such a control implements the interface and tells the world's
// TouchControls while it is enabled: Add in its enable step, Remove in its disable step. The
// host asks for the live one by type, without walking the scene.
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/LiveList.h"
#include "engine/ui/RectTransform.h"

namespace vl {

class TouchControl {
public:
    virtual ~TouchControl() = default;
    // Where a thumb presses it, in screen pixels; none while it has no size on screen.
    virtual std::optional<UIRect> TouchRect() const = 0;
};

// The on-screen stick: a drag from its centre moves the player.
class VirtualStick : public TouchControl {};
// The surface a drag looks around on.
class LookSurface : public TouchControl {};

// Add and Remove come from LiveList.
class TouchControls final : public WorldSystem, public LiveList<TouchControl> {
public:
    static constexpr SystemOrder kOrder = SystemOrder::TouchControls;
    explicit TouchControls(World&) {}

    // The first one added that is still enabled and active, or nullptr.
    VirtualStick* stick() const { return First<VirtualStick>(); }
    LookSurface* look() const { return First<LookSurface>(); }
};

// The rect of a control's own RectTransform, if it has one with a size: what most controls press.
std::optional<UIRect> OwnTouchRect(const Component& control);

}  // namespace vl
