/*
 * Polls the Space key each frame and hands the platform a numbered file name, raising the number
 * after each capture.
 */
#include "game/util/ScreenShot.h"

#include <string>

#include "engine/platform/Platform.h"
#include "engine/scene/Registry.h"

namespace vl {

void DescribeScreenShot(Registry& registry) {
    registry.AddComponent<ScreenShot>();
}

void ScreenShot::OnFrame() {
    if (!world().input().GetKeyDown(Key::Space)) return;
    world().platform().CaptureScreen("screenshot" + std::to_string(shotIndex) + ".png", 2);
    ++shotIndex;
}

}  // namespace vl
