/*
 * Looks the service up through Find, so asking never installs it.
 */
#include "engine/input/BackHandler.h"

namespace vl {

BackHandler* FindBackHandler(const World& world) {
    const BackHandlers* handlers = world.Find<BackHandlers>();
    return handlers ? handlers->First() : nullptr;
}

}  // namespace vl
