#pragma once
// A scene mistake that a component meets every frame (a reference left empty, no
// level controller in the scene) is told once per component and problem, as one
// error line naming the object and the component, and the step is skipped.
#include <set>
#include <string>

#include "engine/core/Engine.h"

namespace vl {

class SceneProblems {
public:
    void Report(const Component& owner, const std::string& what);

private:
    std::set<std::string> told_;
};

}  // namespace vl
