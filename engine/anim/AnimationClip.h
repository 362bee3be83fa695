#pragma once
// An animation clip: keyed tracks over time and events at times.
//
//   {"length": 0.3, "loop": false,
//    "tracks": [
//      {"property": "scale", "keys": [[0, [1.6, 0.5, 1]], [0.3, [1, 1, 1]]]},
//      {"path": "Label", "property": "alpha", "keys": [[0, 0], [0.3, 1]]},
//      {"path": "Glow", "property": "enabled", "component": "SpriteOutline", "keys": [[0, false], [0.2, true]]}],
//    "events": [{"time": 0.3, "method": "SetActiveFalse"}, {"time": 0.1, "method": "Shake", "arg": 2}]}
//
// Properties: "position", "rotation" (Euler degrees, interpolated per angle, so
// 0 -> 360 turns once), "scale" (all local to the parent), "color", "alpha" (of
// the AnimColorTarget components on the object), "active" (the object's own
// active flag) and "enabled" (of the named component type). "path" names a
// descendant relative to the animated object ("Panel/Label"); empty is the object
// itself. Keys are [time, value], in time order; values between keys are
// interpolated linearly ("interp": "step" holds each key; bool tracks always step).
// An event calls a scene method of every component on the animated object that
// registers it, optionally with an "arg" (bool, number or string).
#include <memory>
#include <string>
#include <vector>

namespace vl {

class SceneValue;

enum class AnimProperty { Position,
                          Rotation,
                          Scale,
                          Color,
                          Alpha,
                          Active,
                          Enabled };

struct AnimKey {
    float time = 0;
    float value[4] = {0, 0, 0, 0};
};

struct AnimTrack {
    std::string path;  // descendant of the animated object; empty = itself
    AnimProperty property = AnimProperty::Position;
    std::string component;  // "enabled" tracks: the component type
    bool step = false;      // hold each key instead of interpolating
    std::vector<AnimKey> keys;

    int width() const;  // how many of AnimKey::value the property uses
    // The value at `time`: the first key before it, the last after it.
    void Sample(float time, float out[4]) const;
};

// An argument carried by an animation event.
struct AnimEventArg {
    enum class Kind { None,
                      Bool,
                      Number,
                      String };
    Kind kind = Kind::None;
    bool b = false;
    double number = 0;
    std::string text;
};

struct AnimEvent {
    float time = 0;
    std::string method;
    AnimEventArg arg;
};

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds [Limit: >= 0]; default: the last key or event
    bool loop = false;
    std::vector<AnimTrack> tracks;
    std::vector<AnimEvent> events;  // in time order
};

// Builds a clip from its scene description; nullptr and a message naming the place
// of the error ("tracks[1].keys[2]: keys must be in time order").
std::shared_ptr<AnimationClip> MakeAnimationClip(const SceneValue& description, std::string& error);

}  // namespace vl
