#pragma once
// The desktop game: window, GL context, the world and its frame loop.
#include "app/desktop/Options.h"

namespace vl {

// Runs until the window closes, the game quits or --frames are done. The process exit code.
int RunDesktop(const DesktopOptions& options);

}  // namespace vl
