/*
 * Relies on the set's insert result: a text already held stops the call before it logs.
 */
#include "game/player/SceneProblems.h"

#include "engine/platform/Log.h"

namespace vl {

void SceneProblems::Report(const Component& owner, const std::string& what) {
    if (!told_.insert(what).second) return;
    log::Error(owner.object().Path() + " " + owner.typeName() + ": " + what);
}

}  // namespace vl
