#include "engine/platform/HostPause.h"

#include "engine/audio/AudioWorld.h"
#include "engine/core/World.h"

namespace vl {

void HostPause::Set(Reason reason, bool on) {
    Time& time = world_.time();
    const bool was = paused();
    if (on) reasons_ |= static_cast<uint8_t>(reason);
    else reasons_ &= static_cast<uint8_t>(~static_cast<uint8_t>(reason));
    if (paused()) {
        // First hold, or the game changed the scale while held: that scale comes back later.
        if (!was || time.timeScale != 0) savedScale_ = time.timeScale;
        time.timeScale = 0;
    } else if (was) {
        time.timeScale = savedScale_;
    }
    if (paused() != was) {
        if (AudioWorld* audio = world_.Find<AudioWorld>()) audio->SetMuted(paused());
    }
}

}  // namespace vl
