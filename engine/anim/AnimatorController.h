#pragma once
// The state machine an animator runs: parameters, states and transitions.
//
//   {"parameters": [{"name": "Show", "type": "trigger"}, {"name": "Hide", "type": "trigger"},
//                   {"name": "Speed", "type": "float", "default": 0}],
//    "default": "Hidden",
//    "states": [{"name": "Hidden", "clip": "FadeOut"},
//               {"name": "Shown", "clip": "FadeIn", "speed": 1}],
//    "transitions": [{"from": "any", "to": "Shown", "conditions": [{"param": "Show"}]},
//                    {"from": "Shown", "to": "Hidden", "conditions": [{"param": "Hide"}]},
//                    {"from": "Walk", "to": "Idle", "conditions": [{"param": "Speed", "less": 0.1}], "duration": 0.2}],
//    "clips": {"FadeIn": {...}, "FadeOut": {...}}}
//
// Parameter types: "bool", "float", "int", "trigger"; "default" gives the start
// value (false / 0 otherwise). A state's "clip" names one of "clips" or is a
// clip description itself; a state may have no clip. "loop" on a state overrides
// its clip's. "speed" multiplies the state's playback [Limit: >= 0].
//
// Conditions (all must hold):
//   {"param": "Show"}                    trigger set, or bool true
//   {"param": "Open", "is": false}       bool equals
//   {"param": "Speed", "greater": 0.5}   float or int; also "less", "equals", "notEqual" (int)
// A transition may also wait for "exitTime", in normalised time of its source
// state (1 = the clip's end); in a looping state an exit time below 1 is reached
// again in every loop. A transition needs conditions, an exit time, or both.
// "duration" is a cross-fade in seconds (0, the default, switches at once).
// Transitions from "any" are checked before those of the current state, each list
// in file order; the first that holds is taken, at most one per frame. An "any"
// transition may re-enter the state it leads to ("toSelf", default true), which
// restarts that state: firing "Show" twice replays the show animation.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace vl {

class SceneValue;

enum class AnimParamType { Bool,
                           Float,
                           Int,
                           Trigger };

struct AnimParam {
    std::string name;
    AnimParamType type = AnimParamType::Bool;
    float defaultValue = 0;  // bools and triggers: 0 or 1
};

struct AnimCondition {
    enum class Op { IsTrue,
                    IsFalse,
                    Greater,
                    Less,
                    Equals,
                    NotEqual };
    int param = 0;  // index into parameters
    Op op = Op::IsTrue;
    float threshold = 0;
};

struct AnimState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // may be null: the state animates nothing
    float speed = 1;
    bool loop = false;
};

struct AnimTransition {
    int from = -1;  // state index; -1 = from any state
    int to = 0;
    std::vector<AnimCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalised time of the source state
    float duration = 0;  // seconds of cross-fade
    bool toSelf = true;  // "any" transitions only: may restart the current state
};

struct AnimatorController {
    std::vector<AnimParam> parameters;
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;
    int defaultState = 0;

    int FindParameter(const std::string& name) const;  // -1 if absent
    int FindState(const std::string& name) const;      // -1 if absent
};

std::shared_ptr<AnimatorController> MakeAnimatorController(const SceneValue& description, std::string& error);

}  // namespace vl
