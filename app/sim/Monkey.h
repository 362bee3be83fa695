#pragma once
// `vorlaine-sim --monkey SEED EVENTS`: random input to the real game from its first scene — taps
// on what is on screen, drags, holds, keys, back presses and ad events (fill, fail, close early,
// reward twice, reward late, reward from the SDK's thread) — mixed with stretches where the
// autopilot plays toward the level's next goal, since random input alone seldom gets deep.
// After every event it checks what must always hold: book and key counts in range, nobody
// moving while caught or after winning, and never stuck (a visible button, an ad to close or a
// player who can move). It counts how often each deep state was reached.
#include <cstdint>
#include <iosfwd>
#include <memory>

namespace vl {

class FileSceneLoader;

// Prints findings as they happen and a summary; answers the number of findings.
int RunMonkey(std::shared_ptr<FileSceneLoader> loader, std::uint32_t seed, long events, std::ostream& out);

}  // namespace vl
