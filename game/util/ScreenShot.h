#pragma once
// Developer key: Space saves the screen as screenshot<N>.png at twice the screen
// resolution. The counter starts at 0 every run, so earlier files are overwritten.
#include "engine/core/Engine.h"

namespace vl {

class ScreenShot : public Component {
public:
    // Run-time state.
    int shotIndex = 0;  // number put into the next file name

    void OnFrame() override;
};

}  // namespace vl
