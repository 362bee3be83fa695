#pragma once
// The phone's back button (Escape on the desktop, the browser's back button on the web).
// What back means belongs to the scene, not the host: a component that implements
// BackHandler answers it, and the hosts find the first live one by type. A scene without
// one is left, as back leaves an app from its root screen.
#include "engine/core/World.h"

namespace vl {

class BackHandler {
public:
    virtual ~BackHandler() = default;
    // One press of the back button.
    virtual void OnBack() = 0;
};

// The first enabled BackHandler on an active object of the loaded scenes, or nullptr.
inline BackHandler* FindBackHandler(const World& world) {
    for (BackHandler* handler : world.FindAll<BackHandler>()) {
        const auto* component = dynamic_cast<const Component*>(handler);
        if (component && component->isActiveAndEnabled()) return handler;
    }
    return nullptr;
}

}  // namespace vl
