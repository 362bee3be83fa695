/*
 * Turns scene data into an AnimationClip and samples its tracks. MakeAnimationClip passes each
 * list item to ReadTrack or ReadEvent, and the first failure drops the whole clip. Each level puts
 * its place in front of the error, which gives text such as tracks[0]: keys[2]: expected [time,
 * value]. A track that was read has at least one key and its keys in time order, and Sample relies
 * on that order to find the two keys around a time.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimData.h"
#include "engine/scene/Registry.h"

namespace vl {
namespace {

bool IsBoolProperty(AnimProperty p) { return p == AnimProperty::Active || p == AnimProperty::Enabled; }

bool ReadTime(const SceneValue& v, float& out, std::string& error) {
    return ReadNonNegative(v, out, error, "a time in seconds");
}

// Packs a value into the first floats of out and leaves the rest alone. The number written per
// property must match AnimTrack::width(), because Sample copies and blends exactly that many.
bool ReadKeyValue(const SceneValue& v, AnimProperty p, float out[4], std::string& error) {
    switch (p) {
        case AnimProperty::Position:
        case AnimProperty::Rotation:
        case AnimProperty::Scale: {
            Vec3 x;
            if (!ReadVec3(v, x, error)) return false;
            out[0] = x.x, out[1] = x.y, out[2] = x.z;
            return true;
        }
        case AnimProperty::Color: {
            Color c;
            if (!ReadColor(v, c, error)) return false;
            out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
            return true;
        }
        case AnimProperty::Alpha: {
            double d;
            if (!ReadFloat(v, d, error)) return false;
            out[0] = static_cast<float>(d);
            return true;
        }
        case AnimProperty::Active:
        case AnimProperty::Enabled: {
            bool b;
            if (!ReadBool(v, b, error)) return false;
            out[0] = b ? 1.0f : 0.0f;
            return true;
        }
    }
    return false;
}

bool ReadTrack(const SceneValue& v, AnimTrack& t, std::string& error) {
    if (!ReadRecordKeys(v, {"path", "property", "component", "interp", "keys"},
                        "a track {\"property\": ..., \"keys\": [[time, value], ...]}", error))
        return false;
    // The property is read before the keys because ReadKeyValue needs it to know what shape each
    // value has.
    const SceneValue* prop = v.Member("property");
    if (!FindAnimProperty(prop && prop->IsString() ? prop->AsString() : "", t.property)) {
        error = "\"property\" must be one of position, rotation, scale, color, alpha, active, enabled";
        return false;
    }
    // An on/off value has nothing between its two states, so these tracks always step. The interp
    // key can turn stepping on for other properties but never off here: "linear" on an active
    // track is accepted and has no effect.
    t.step = IsBoolProperty(t.property);
    if (const SceneValue* path = v.Member("path"); path && !ReadString(*path, t.path, error)) {
        error = "path: " + error;
        return false;
    }
    if (!t.path.empty() && (t.path.front() == '/' || t.path.back() == '/')) {
        error = "path: expected a relative path such as \"Panel/Label\"";
        return false;
    }
    const SceneValue* component = v.Member("component");
    // The inequality catches both mistakes at once: an enabled track without a component, and a
    // component on any other property.
    if ((t.property == AnimProperty::Enabled) != (component != nullptr)) {
        error = "\"component\" names the component type of an \"enabled\" track, and only there";
        return false;
    }
    if (component && !ReadString(*component, t.component, error)) {
        error = "component: " + error;
        return false;
    }
    if (const SceneValue* interp = v.Member("interp")) {
        if (!interp->IsString() || (interp->AsString() != "linear" && interp->AsString() != "step")) {
            error = "\"interp\" must be \"linear\" or \"step\"";
            return false;
        }
        t.step = t.step || interp->AsString() == "step";
    }
    const SceneValue* keys = v.Member("keys");
    if (!keys || !keys->IsArray() || keys->Size() == 0) {
        error = "expected \"keys\": [[time, value], ...] with at least one key";
        return false;
    }
    for (size_t i = 0; i < keys->Size(); ++i) {
        const SceneValue& k = keys->At(i);
        AnimKey key;
        const std::string where = "keys[" + std::to_string(i) + "]: ";
        if (!k.IsArray() || k.Size() != 2) {
            error = where + "expected [time, value]";
            return false;
        }
        if (!ReadTime(k.At(0), key.time, error) || !ReadKeyValue(k.At(1), t.property, key.value, error)) {
            error = where + error;
            return false;
        }
        // Equal times are allowed and make a jump. With keys at 0, 1, 1 and 2 s holding 0, 0, 5
        // and 5, Sample gives 0 just before 1 s and 5 from 1 s on.
        if (!t.keys.empty() && key.time < t.keys.back().time) {
            error = where + "keys must be in time order";
            return false;
        }
        t.keys.push_back(key);
    }
    return true;
}

bool ReadEvent(const SceneValue& v, AnimEvent& e, std::string& error) {
    if (!ReadRecordKeys(v, {"time", "method", "arg"}, "an event {\"time\": seconds, \"method\": name}", error))
        return false;
    const SceneValue* time = v.Member("time");
    const SceneValue* method = v.Member("method");
    if (!time || !method) {
        error = "an event needs \"time\" and \"method\"";
        return false;
    }
    if (!ReadTime(*time, e.time, error)) return false;
    if (!ReadString(*method, e.method, error) || e.method.empty()) {
        error = "method: expected the name of a scene method";
        return false;
    }
    if (const SceneValue* arg = v.Member("arg")) {
        // The kind records which of the three value fields counts; the other two are filled with
        // neutral values.
        if (arg->IsBool()) e.arg = {AnimEventArg::Kind::Bool, arg->AsBool(), 0, {}};
        else if (arg->IsNumber()) e.arg = {AnimEventArg::Kind::Number, false, arg->AsNumber(), {}};
        else if (arg->IsString()) e.arg = {AnimEventArg::Kind::String, false, 0, arg->AsString()};
        else {
            error = "arg: expected a bool, a number or a string";
            return false;
        }
    }
    return true;
}

}  // namespace

int AnimTrack::width() const {
    switch (property) {
        case AnimProperty::Position:
        case AnimProperty::Rotation:
        case AnimProperty::Scale: return 3;
        case AnimProperty::Color: return 4;
        default: return 1;
    }
}

// Writes width() floats to out, or nothing when the track has no keys. Before the first key and
// after the last one the nearest key's value holds, so nothing is extrapolated.
void AnimTrack::Sample(float time, float out[4]) const {
    const int n = width();
    auto copy = [&](const AnimKey& k) { std::copy(k.value, k.value + n, out); };
    if (keys.empty()) return;
    if (time <= keys.front().time) return copy(keys.front());
    // This return also bounds the walk below, which has no index check: the last key is later than
    // time, so the loop stops there at the latest.
    if (time >= keys.back().time) return copy(keys.back());
    // The first key after `time`; keys are few, so a linear walk is fine.
    size_t next = 1;
    while (keys[next].time <= time) ++next;
    const AnimKey& a = keys[next - 1];
    const AnimKey& b = keys[next];
    if (step || b.time <= a.time) return copy(a);
    // The walk leaves a.time <= time < b.time, so the divisor is positive. Keys of 10 at 1 s and
    // 20 at 3 s, sampled at 1.5 s, give u = 0.25 and a value of 12.5.
    const float u = (time - a.time) / (b.time - a.time);
    // Rotation is blended per component like the rest, so going from 350 to 10 passes through 180
    // instead of wrapping.
    for (int i = 0; i < n; ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * u;
}

std::shared_ptr<AnimationClip> MakeAnimationClip(const SceneValue& v, std::string& error) {
    if (!ReadRecordKeys(v, {"name", "length", "loop", "tracks", "events"},
                        "a clip {\"length\": seconds, \"tracks\": [...], \"events\": [...]}", error))
        return nullptr;
    auto clip = std::make_shared<AnimationClip>();
    if (const SceneValue* name = v.Member("name"); name && !ReadString(*name, clip->name, error)) {
        error = "name: " + error;
        return nullptr;
    }
    if (const SceneValue* loop = v.Member("loop"); loop && !ReadBool(*loop, clip->loop, error)) {
        error = "loop: " + error;
        return nullptr;
    }
    float end = 0;  // the last key or event
    for (const char* list : {"tracks", "events"}) {
        const SceneValue* items = v.Member(list);
        if (!items) continue;
        if (!items->IsArray()) {
            error = std::string(list) + ": expected a list";
            return nullptr;
        }
        for (size_t i = 0; i < items->Size(); ++i) {
            const bool isTrack = list[0] == 't';
            bool ok;
            if (isTrack) {
                clip->tracks.emplace_back();
                ok = ReadTrack(items->At(i), clip->tracks.back(), error);
                // Keys are in time order and there is at least one after a successful read, so the
                // last key is the track's latest.
                if (ok) end = std::max(end, clip->tracks.back().keys.back().time);
            } else {
                clip->events.emplace_back();
                ok = ReadEvent(items->At(i), clip->events.back(), error);
                if (ok) end = std::max(end, clip->events.back().time);
            }
            if (!ok) {
                error = std::string(list) + "[" + std::to_string(i) + "]: " + error;
                return nullptr;
            }
        }
    }
    // Without a length the clip ends at its last key or event. A given length may extend that but
    // not cut it: with a last key at 1.5 s, a length of 2 is accepted and 1 is refused.
    clip->length = end;
    if (const SceneValue* length = v.Member("length")) {
        if (!ReadTime(*length, clip->length, error)) {
            error = "length: " + error;
            return nullptr;
        }
        if (clip->length < end) {
            error = "length: the clip has keys or events up to " + TextFloat(end, true) + " s, past its length";
            return nullptr;
        }
    }
    // Unlike keys, events may be listed in any order. The stable sort keeps events that share a
    // time in the order the data lists them.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
    return clip;
}

void DescribeAnimationClip(Registry& registry) { registry.AddAsset<AnimationClip>("AnimationClip", MakeAnimationClip); }

}  // namespace vl
