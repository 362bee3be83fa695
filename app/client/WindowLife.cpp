#include "app/client/WindowLife.h"

#include <algorithm>

namespace vl {

BackAction BackButtonAction(const World& world) {
    if (world.activeSceneName() == "Main" || !world.sceneLoader()) return BackAction::Quit;
    const std::vector<std::string> scenes = world.sceneLoader()->BuildList();
    return std::find(scenes.begin(), scenes.end(), "Main") != scenes.end() ? BackAction::LoadMenu : BackAction::Quit;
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
