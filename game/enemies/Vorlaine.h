#pragma once
// Marks the title enemy. Its object also carries the tag "Vorlaine", which the
// player's stare test looks for.
#include "engine/core/Engine.h"

namespace vl {

class Vorlaine : public Component {};

}  // namespace vl
