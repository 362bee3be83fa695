#pragma once
// The host holding the game still, as a phone does with an app it covers or sends away: while
// any reason holds, game time stops (time scale 0) and the world's sound is held; when the last
// one goes, the game's own time scale and its sound come back.
//
// Reasons are independent: a window that loses its focus under a full-screen ad, then gets it
// back, stays paused until the ad closes too. A time scale the game sets while paused is the one
// given back afterwards. Hosts call Set every frame, before the world's frame, for what they see
// (a full-screen ad on screen), and on events (the window's focus).
#include <cstdint>

#include "engine/core/Engine.h"

namespace vl {

class HostPause final : public WorldSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::HostPause;
    enum class Reason : uint8_t {
        WindowAway = 1,    // the window lost the focus (a phone app sent to the background)
        FullScreenAd = 2,  // an interstitial or a rewarded video covers the game
    };

    explicit HostPause(World& world) : world_(world) {}

    void Set(Reason reason, bool on);
    bool paused() const { return reasons_ != 0; }
    bool Holds(Reason reason) const { return (reasons_ & static_cast<uint8_t>(reason)) != 0; }

private:
    World& world_;
    uint8_t reasons_ = 0;
    float savedScale_ = 1;  // the game's time scale, given back when the last reason goes
};

}  // namespace vl
