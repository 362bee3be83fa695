#pragma once
// A spot the player can search for a hidden book. Its object also carries the
// tag "Search", which the player's aim ray looks for.
#include "engine/core/Engine.h"

namespace vl {

class Search : public Component {
public:
    bool searchable = true;  // can still be searched; cleared when a search of it finishes
    bool holdsBook = false;  // a book is hidden here; set by the level set-up
};

}  // namespace vl
