/*
 * Passes one back press to the world's handler and reports whether one existed.
 */
#include "app/client/WindowLife.h"

#include "engine/input/BackHandler.h"

namespace vl {

bool PressBack(World& world) {
    BackHandler* handler = FindBackHandler(world);
    if (handler) handler->OnBack();
    return handler != nullptr;
}

}  // namespace vl
