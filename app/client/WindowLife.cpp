#include "app/client/WindowLife.h"

#include "engine/input/BackHandler.h"

namespace vl {

bool PressBack(World& world) {
    BackHandler* handler = FindBackHandler(world);
    if (handler) handler->OnBack();
    return handler != nullptr;
}

void FocusPause::Lost(Time& time) {
    if (paused_) return;
    paused_ = true;
    savedScale_ = time.timeScale;
    time.timeScale = 0;
}

void FocusPause::Gained(Time& time) {
    if (!paused_) return;
    paused_ = false;
    time.timeScale = savedScale_;
}

}  // namespace vl
