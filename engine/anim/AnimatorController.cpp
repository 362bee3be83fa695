/*
 * Turns a scene description into an AnimatorController, resolving names to list indexes on the
 * way. The Read helpers each check one record, fill one struct and return false with a message in
 * the shared error string; callers put the place in front, so a message grows outwards from the
 * faulty value. MakeAnimatorController runs them in dependency order: clips, parameters, states,
 * default state, transitions. A failure at any step gives a null result, so a half-filled
 * controller is not handed out.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <map>

#include "engine/anim/AnimData.h"
#include "engine/scene/Registry.h"

namespace vl {
namespace {

const char* TypeName(AnimParamType t) {
    switch (t) {
        case AnimParamType::Bool: return "bool";
        case AnimParamType::Float: return "float";
        case AnimParamType::Int: return "int";
        case AnimParamType::Trigger: return "trigger";
    }
    return "?";
}

// Fills one parameter. Whatever its type, the start value ends up in a float: true becomes 1, and
// a whole number is converted.
bool ReadParameter(const SceneValue& v, AnimParam& p, std::string& error) {
    if (!ReadRecordKeys(v, {"name", "type", "default"}, "{\"name\": ..., \"type\": ...}", error)) return false;
    const SceneValue* name = v.Member("name");
    const SceneValue* type = v.Member("type");
    if (!name || !ReadString(*name, p.name, error) || p.name.empty()) {
        error = "a parameter needs a \"name\"";
        return false;
    }
    // A missing or non-string type becomes an empty string, which matches none of the names below
    // and so ends in the same error as an unknown one.
    const std::string t = type && type->IsString() ? type->AsString() : "";
    if (t == "bool") p.type = AnimParamType::Bool;
    else if (t == "float") p.type = AnimParamType::Float;
    else if (t == "int") p.type = AnimParamType::Int;
    else if (t == "trigger") p.type = AnimParamType::Trigger;
    else {
        error = "\"type\" must be bool, float, int or trigger";
        return false;
    }
    const SceneValue* d = v.Member("default");
    if (!d) return true;
    bool b = false;
    double x = 0;
    long long i = 0;
    bool ok = true;
    switch (p.type) {
        case AnimParamType::Bool:
        // The value is assigned even when the read failed; that does no harm because the caller
        // drops the parameter on false.
        case AnimParamType::Trigger: ok = ReadBool(*d, b, error), p.defaultValue = b ? 1.0f : 0.0f; break;
        case AnimParamType::Float: ok = ReadFloat(*d, x, error), p.defaultValue = static_cast<float>(x); break;
        case AnimParamType::Int: ok = ReadInt(*d, i, error), p.defaultValue = static_cast<float>(i); break;
    }
    if (!ok) error = "default: " + error;
    return ok;
}

// Resolves the parameter name to an index in c.parameters, so the parameter list must be complete
// before conditions are read. The parameter's type then decides which tests are accepted.
bool ReadCondition(const SceneValue& v, const AnimatorController& c, AnimCondition& out, std::string& error) {
    if (!ReadRecordKeys(v, {"param", "is", "greater", "less", "equals", "notEqual"},
                        "{\"param\": name, ...}", error))
        return false;
    const SceneValue* param = v.Member("param");
    std::string name;
    if (!param || !ReadString(*param, name, error)) {
        error = "a condition needs \"param\"";
        return false;
    }
    out.param = c.FindParameter(name);
    if (out.param < 0) {
        error = "no parameter \"" + name + "\"";
        return false;
    }
    const AnimParamType type = c.parameters[out.param].type;
    // What remains after "param" is the test itself. No key left means the short form, one key
    // names the test, and more than one is refused.
    const std::vector<std::string> ops = [&] {
        std::vector<std::string> k = v.MemberNames();
        std::erase(k, std::string("param"));
        return k;
    }();
    if (ops.size() > 1) {
        error = "a condition has one test";
        return false;
    }
    const std::string op = ops.empty() ? "" : ops[0];
    // Returns false so that callers can report and leave in one statement. For {"param": "Speed"}
    // on a float the message reads: "set" cannot test the float "Speed".
    auto mismatch = [&] {
        error = "\"" + (op.empty() ? std::string("set") : op) + "\" cannot test the " + TypeName(type) + " \"" +
                name + "\"";
        return false;
    };
    if (op.empty()) {
        if (type != AnimParamType::Trigger && type != AnimParamType::Bool) return mismatch();
        out.op = AnimCondition::Op::IsTrue;
        return true;
    }
    // The key came from the record's own member names, so the lookup finds a member and can be
    // dereferenced.
    const SceneValue& value = *v.Member(op);
    if (op == "is") {
        bool b;
        if (type != AnimParamType::Bool) return mismatch();
        if (!ReadBool(value, b, error)) return false;
        out.op = b ? AnimCondition::Op::IsTrue : AnimCondition::Op::IsFalse;
        return true;
    }
    if (type != AnimParamType::Float && type != AnimParamType::Int) return mismatch();
    if (op == "notEqual" && type != AnimParamType::Int) return mismatch();
    double x;
    long long i;
    // Only the variable matching the type is filled, and the threshold below picks by the same
    // type test, so the other, unset one is not read.
    if (type == AnimParamType::Int ? !ReadInt(value, i, error) : !ReadFloat(value, x, error)) {
        error = op + ": " + error;
        return false;
    }
    out.threshold = type == AnimParamType::Int ? static_cast<float>(i) : static_cast<float>(x);
    out.op = op == "greater" ? AnimCondition::Op::Greater : op == "less" ? AnimCondition::Op::Less :
                                                        op == "equals"   ? AnimCondition::Op::Equals :
                                                                           AnimCondition::Op::NotEqual;
    return true;
}

// Fills one state. The clip has to be settled before "loop" is read, since the clip supplies the
// loop value a state starts from.
bool ReadState(const SceneValue& v, const std::map<std::string, std::shared_ptr<const AnimationClip>>& clips,
               AnimState& s, std::string& error) {
    if (!ReadRecordKeys(v, {"name", "clip", "speed", "loop"}, "{\"name\": ..., \"clip\": ...}", error)) return false;
    const SceneValue* name = v.Member("name");
    // "any" is reserved: ReadTransition takes it as the wildcard source, so a state of that name
    // could not be told apart from it.
    if (!name || !ReadString(*name, s.name, error) || s.name.empty() || s.name == "any") {
        error = "a state needs a \"name\" (not \"any\")";
        return false;
    }
    if (const SceneValue* clip = v.Member("clip"); clip && !clip->IsNull()) {
        if (clip->IsString()) {
            auto it = clips.find(clip->AsString());
            if (it == clips.end()) {
                error = "clip: no clip named \"" + clip->AsString() + "\" in \"clips\"";
                return false;
            }
            // States naming the same entry share one clip object rather than each holding a copy.
            s.clip = it->second;
        } else {
            auto made = MakeAnimationClip(*clip, error);
            if (!made) {
                error = "clip: " + error;
                return false;
            }
            // A clip written inside the state takes the state's name if it has none. This happens
            // while the pointer is still to a mutable clip; the state keeps it as const.
            if (made->name.empty()) made->name = s.name;
            s.clip = made;
        }
    }
    // A state without a clip starts with loop off. An explicit "loop" then overwrites this, so
    // {"clip": "Walk", "loop": false} does not loop even if Walk does.
    s.loop = s.clip && s.clip->loop;
    if (const SceneValue* loop = v.Member("loop"); loop && !ReadBool(*loop, s.loop, error)) {
        error = "loop: " + error;
        return false;
    }
    if (const SceneValue* speed = v.Member("speed"); speed && !ReadNonNegative(*speed, s.speed, error)) {
        error = "speed: " + error;
        return false;
    }
    return true;
}

// Fills one transition, turning both state names into indexes. All states must already be in the
// controller, which also lets a transition name any state regardless of list order.
bool ReadTransition(const SceneValue& v, const AnimatorController& c, AnimTransition& t, std::string& error) {
    if (!ReadRecordKeys(v, {"from", "to", "conditions", "exitTime", "duration", "toSelf"},
                        "{\"from\": state, \"to\": state, ...}", error))
        return false;
    const SceneValue* from = v.Member("from");
    const SceneValue* to = v.Member("to");
    if (!from || !from->IsString() || !to || !to->IsString()) {
        error = "a transition needs \"from\" (a state or \"any\") and \"to\"";
        return false;
    }
    // -1 has two meanings here, "any" and not found, so the check below looks at the text again to
    // tell them apart. When both names are unknown, the message names the target.
    t.from = from->AsString() == "any" ? -1 : c.FindState(from->AsString());
    t.to = c.FindState(to->AsString());
    if ((t.from < 0 && from->AsString() != "any") || t.to < 0) {
        error = "no state \"" + (t.to < 0 ? to->AsString() : from->AsString()) + "\"";
        return false;
    }
    if (const SceneValue* list = v.Member("conditions")) {
        if (!list->IsArray()) {
            error = "conditions: expected a list";
            return false;
        }
        for (size_t i = 0; i < list->Size(); ++i) {
            // The condition is added first and filled in place. If reading it fails, the partly
            // filled entry goes away with the whole transition.
            t.conditions.emplace_back();
            if (!ReadCondition(list->At(i), c, t.conditions.back(), error)) {
                error = "conditions[" + std::to_string(i) + "]: " + error;
                return false;
            }
        }
    }
    if (const SceneValue* exit = v.Member("exitTime")) {
        if (!ReadNonNegative(*exit, t.exitTime, error)) {
            error = "exitTime: " + error;
            return false;
        }
        // The flag is what marks an exit time as given; the exitTime field holds 1 by default, so
        // its value alone cannot tell.
        t.hasExitTime = true;
    }
    // Without this check a transition with an empty or absent condition list would have nothing to
    // wait for.
    if (t.conditions.empty() && !t.hasExitTime) {
        error = "a transition needs conditions, an exit time, or both";
        return false;
    }
    if (const SceneValue* d = v.Member("duration"); d && !ReadNonNegative(*d, t.duration, error)) {
        error = "duration: " + error;
        return false;
    }
    if (const SceneValue* self = v.Member("toSelf")) {
        if (t.from >= 0) {
            error = "\"toSelf\" applies to transitions from \"any\" only";
            return false;
        }
        if (!ReadBool(*self, t.toSelf, error)) {
            error = "toSelf: " + error;
            return false;
        }
    }
    return true;
}

// Reads a list member, element by element, prefixing errors with "key[i]: ".
template <class Read>
bool ReadList(const SceneValue& v, const char* key, bool required, std::string& error, Read read) {
    const SceneValue* list = v.Member(key);
    if (!list) {
        if (required) error = std::string("needs \"") + key + "\"";
        return !required;
    }
    if (!list->IsArray()) {
        error = std::string(key) + ": expected a list";
        return false;
    }
    for (size_t i = 0; i < list->Size(); ++i)
        if (!read(list->At(i))) {
            error = std::string(key) + "[" + std::to_string(i) + "]: " + error;
            return false;
        }
    return true;
}

}  // namespace

// A linear search returning the first match. MakeAnimatorController refuses duplicate names, so in
// a controller it built the match is the only one. The returned index is what conditions store, so
// reordering the parameters afterwards would redirect them.
int AnimatorController::FindParameter(const std::string& name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// Works as FindParameter does, for the indexes kept in transitions and defaultState.
int AnimatorController::FindState(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<AnimatorController> MakeAnimatorController(const SceneValue& v, std::string& error) {
    if (!ReadRecordKeys(v, {"parameters", "states", "default", "transitions", "clips"},
                        "{\"parameters\": [...], \"states\": [...], \"transitions\": [...]}", error))
        return nullptr;
    auto c = std::make_shared<AnimatorController>();

    // Needed only while building: states take shared ownership of the clips they use, and a named
    // clip that no state uses is released when this map goes.
    std::map<std::string, std::shared_ptr<const AnimationClip>> clips;
    if (const SceneValue* list = v.Member("clips")) {
        if (!list->IsObject()) {
            error = "clips: expected {\"<name>\": clip, ...}";
            return nullptr;
        }
        for (const std::string& name : list->MemberNames()) {
            auto clip = MakeAnimationClip(*list->Member(name), error);
            if (!clip) {
                error = "clips." + name + ": " + error;
                return nullptr;
            }
            // The key replaces any name the clip's own description gave, so the clip's name agrees
            // with the one states refer to.
            clip->name = name;
            clips[name] = clip;
        }
    }
    bool ok = ReadList(v, "parameters", false, error, [&](const SceneValue& item) {
        AnimParam p;
        if (!ReadParameter(item, p, error)) return false;
        // Conditions find parameters by name, so a second one of the same name could not be
        // reached.
        if (c->FindParameter(p.name) >= 0) {
            error = "a second parameter named \"" + p.name + "\"";
            return false;
        }
        c->parameters.push_back(p);
        return true;
    });
    // The short circuit keeps the first error: after a bad parameter, the states are not read and
    // cannot overwrite the message.
    ok = ok && ReadList(v, "states", true, error, [&](const SceneValue& item) {
             AnimState s;
             if (!ReadState(item, clips, s, error)) return false;
             if (c->FindState(s.name) >= 0) {
                 error = "a second state named \"" + s.name + "\"";
                 return false;
             }
             c->states.push_back(s);
             return true;
         });
    // With no "default" given, defaultState stays 0, the first state in the list. Requiring one
    // state keeps that index valid.
    if (ok && c->states.empty()) {
        error = "states: at least one state is needed";
        ok = false;
    }
    if (!ok) return nullptr;
    if (const SceneValue* d = v.Member("default")) {
        // A value that is not a string takes the same path as an unknown name, with an empty name
        // in the message.
        c->defaultState = d->IsString() ? c->FindState(d->AsString()) : -1;
        if (c->defaultState < 0) {
            error = "default: no state \"" + (d->IsString() ? d->AsString() : std::string()) + "\"";
            return nullptr;
        }
    }
    ok = ReadList(v, "transitions", false, error, [&](const SceneValue& item) {
        AnimTransition t;
        if (!ReadTransition(item, *c, t, error)) return false;
        c->transitions.push_back(std::move(t));
        return true;
    });
    return ok ? c : nullptr;
}

// Hands the builder to the registry, which from then on can make controllers for assets of this
// type.
void DescribeAnimatorController(Registry& registry) {
    registry.AddAsset<AnimatorController>("AnimatorController", MakeAnimatorController);
}

}  // namespace vl
