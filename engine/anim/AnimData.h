#pragma once
// Reading helpers shared by the clip and controller descriptions.
#include <initializer_list>
#include <string>

#include "engine/anim/AnimationClip.h"

namespace vl {

class SceneValue;

// True when `v` is an object whose keys are all in `keys`; otherwise false with
// "expected <shape>" or "unknown key \"...\"".
bool ReadRecordKeys(const SceneValue& v, std::initializer_list<const char*> keys, const char* shape,
                    std::string& error);
// A number >= 0; otherwise "expected <what>, not negative".
bool ReadNonNegative(const SceneValue& v, float& out, std::string& error, const char* what = "a number");

// "position", "rotation", ... as scene data writes them.
const char* AnimPropertyName(AnimProperty p);
bool FindAnimProperty(const std::string& name, AnimProperty& out);

}  // namespace vl
