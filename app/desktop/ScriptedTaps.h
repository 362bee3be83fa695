#pragma once
// --press: taps the UI elements named on the command line one after another, as a finger
// would (down one frame, up the next, at the element's centre), so that a run can reach a
// screen deep in the menus and --screenshot can show it. A tap on something covered goes to
// what covers it, exactly as a player's would. Three names are not paths: "back" presses the
// back button (closing a full-screen ad that may close, as Escape does), "wait" lets a turn
// pass, "wait-ad:SECONDS" is a turn in which the ads' clock moves SECONDS on at once (a player
// waiting out a full-screen ad's countdown, without every frame of it drawn: the ad holds game
// time still meanwhile), and "shot:FILE" takes a picture of the screen as it is, through the
// game's own capture.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vl {

class World;

class ScriptedTaps {
public:
    static constexpr int kFirstFrame = 20;  // the scene has settled (a panel's opening animation)
    static constexpr int kGap = 20;         // frames between taps: a panel opened by one is in place

    explicit ScriptedTaps(std::vector<std::string> paths) : paths_(std::move(paths)) {}
    // Frames a run of `taps` taps needs, the animation after the last one included.
    static int FramesFor(int taps) { return kFirstFrame + kGap * (taps + 1); }
    // The seconds of a "wait-ad:SECONDS" step (more than 0, at most an hour); nothing for any
    // other step or a bad number.
    static std::optional<double> AdWaitSeconds(const std::string& step);
    // Before frame `frame` (1 = the first) runs: queues the pointer events due then. A path that
    // names nothing, or nothing shown, is told in one error line and skipped.
    // `back` presses the back button as the host does on Escape; `waitAds` moves the ads' clock.
    void BeforeFrame(World& world, int frame, const std::function<void()>& back,
                     const std::function<void(double seconds)>& waitAds);

private:
    std::vector<std::string> paths_;
};

}  // namespace vl
