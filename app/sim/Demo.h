#pragma once
// `vorlaine-sim --demo` (and `./run --headless`): day level 1 played from the menu to
// the next level by the autopilot, told in plain words on `out`, so the game can be
// seen working without a display.
#include <iosfwd>
#include <memory>

namespace vl {

class FileSceneLoader;

// 0 when the level was completed and the next one started.
int RunDemo(std::shared_ptr<FileSceneLoader> loader, std::ostream& out);

}  // namespace vl
