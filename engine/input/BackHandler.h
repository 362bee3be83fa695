#pragma once
// The phone's back button (Escape on the desktop, the browser's back button on the web).
// What back means belongs to the scene, not the host: a component that implements
// BackHandler answers it, and tells the world's BackHandlers while it is enabled (Add in its
// enable step, Remove in its disable step), as the touch controls do (TouchControls.h). The
// host asks for the live one by type, without walking the scene; a scene without one is
// left, as back leaves an app from its root screen.
#include "engine/core/Engine.h"
#include "engine/core/LiveList.h"

namespace vl {

class BackHandler {
public:
    virtual ~BackHandler() = default;
    // One press of the back button.
    virtual void OnBack() = 0;
};

// Add, Remove and First (the first one added that is still enabled and active) come from LiveList.
class BackHandlers final : public WorldSystem, public LiveList<BackHandler> {
public:
    static constexpr SystemOrder kOrder = SystemOrder::BackHandlers;
    explicit BackHandlers(World&) {}
};

// The live back handler of the world's scenes, or nullptr.
BackHandler* FindBackHandler(const World& world);

}  // namespace vl
