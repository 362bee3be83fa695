#pragma once
// An enemy type of its own, so a scene can hold a distinct enemy; it behaves
// exactly like Character (its scene fields are registered with Character's).
#include "game/enemies/Character.h"

namespace vl {

class CrawlingVorlaine : public Character {};

}  // namespace vl
