/*
 * Turns a list of steps into input at fixed frames. BeforeFrame works out from the frame number
 * alone which step is due, so no progress is stored and the caller has to pass each frame number
 * once, in rising order.
 */
#include "app/desktop/ScriptedTaps.h"

#include <cstdlib>

#include "app/client/Overlays.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/UIEventSystem.h"

namespace vl {

std::optional<double> ScriptedTaps::AdWaitSeconds(const std::string& step) {
    static const std::string kPrefix = "wait-ad:";
    if (step.rfind(kPrefix, 0) != 0 || step.size() == kPrefix.size()) return std::nullopt;
    const char* number = step.c_str() + kPrefix.size();
    char* end = nullptr;
    const double seconds = std::strtod(number, &end);
    // strtod also accepts nan, and written this way round the test rejects it along with zero,
    // negatives and trailing text.
    if (*end != '\0' || !(seconds > 0 && seconds <= 3600)) return std::nullopt;
    return seconds;
}

void ScriptedTaps::BeforeFrame(World& world, int frame, const std::function<void()>& back,
                               const std::function<void(double seconds)>& waitAds) {
    const int since = frame - kFirstFrame;
    // Each turn owns its first two frames: frame 20 is down and 21 up for step 0, 22 to 39 do
    // nothing, and frame 40 starts step 1. Steps without a release act on the first of the two.
    if (since < 0 || since % kGap > 1) return;
    const size_t index = static_cast<size_t>(since / kGap);
    if (index >= paths_.size()) return;
    const std::string& path = paths_[index];
    if (path == "wait") return;
    if (const std::optional<double> seconds = AdWaitSeconds(path)) {
        if (since % kGap == 0) waitAds(*seconds);
        return;
    }
    if (path.rfind("shot:", 0) == 0) {
        if (since % kGap == 0) world.platform().CaptureScreen(path.substr(5), 1);
        return;
    }
    if (path == "back") {
        if (since % kGap == 0) back();
        return;
    }
    if (AdOverlayShowing()) {  // a finger would land on the ad
        if (since % kGap == 0) log::Error("--press " + path + ": a full-screen ad covers the game");
        return;
    }
    SceneObject* target = world.FindByPath(path);
    const std::optional<Vec2> centre = target && target->activeInHierarchy() ? UIEventSystem::ScreenCenterOf(*target) : std::nullopt;
    if (!centre) {
        if (since % kGap == 0) log::Error("--press " + path + ": no UI element shown there");
        return;
    }
    constexpr int kPointer = 0;
    world.input().QueuePointer(kPointer, since % kGap == 0 ? PointerPhase::Down : PointerPhase::Up, *centre);
}

}  // namespace vl
