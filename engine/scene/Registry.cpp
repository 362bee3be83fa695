/*
 * Stores the described types and converts scene values into C++ fields and back into text. The Add
 * calls fill the registry first; the Read functions then look up records, enums and component
 * methods in it, while a LoadContext resolves object paths and asset names. A reader that fails
 * returns false with a message in err, and list, record and callback readers put an index or field
 * name in front, so the message spells out where the bad value sits. Callback lists become
 * closures at load time, which SceneCallbacks::Invoke runs later. The Text functions go the other
 * way, from a live value to scene notation.
 */
#include "engine/scene/Registry.h"

#include "engine/core/World.h"
#include "engine/scene/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace vl {

void SceneCallbacks::Invoke() const {
    // Calls added while this runs wait for the next Invoke. The target is tested right before each
    // call, so one destroyed by an earlier call in the same run is skipped.
    auto calls = calls_;  // a call may rebind the list
    for (const Call& c : calls)
        if (c.target && c.invoke) c.invoke();
}

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (const FieldInfo& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

// State is kept apart from fields because its read function is empty: a scene that names a state
// entry finds nothing in FindField and gets an error instead of an empty function being called.
const FieldInfo* TypeInfo::FindState(std::string_view n) const {
    for (const FieldInfo& f : state)
        if (f.name == n) return &f;
    return nullptr;
}

const SceneMethod* TypeInfo::FindMethod(std::string_view n) const {
    // The map is keyed by std::string with the default hash, so the view has to be copied into a
    // string for the lookup.
    auto it = methods.find(std::string(n));
    return it == methods.end() ? nullptr : &it->second;
}

const Registry& EmptyRegistry() {
    // Built on first use and shared from then on; Registry cannot be copied, so callers get a
    // reference.
    static const Registry empty;
    return empty;
}

// Defined here because the header only forward-declares World.
const Registry& LoadContext::registry() { return world().registry(); }

TypeInfo& Registry::AddComponentType(TypeInfo info) {
    // Each TypeInfo has its own heap allocation, so the returned reference, which TypeBuilder
    // keeps as a pointer, stays valid when the vector grows as further types are described.
    components_.push_back(std::make_unique<TypeInfo>(std::move(info)));
    return *components_.back();
}

TypeInfo& Registry::AddRecordType(TypeInfo info) {
    records_.push_back(std::make_unique<TypeInfo>(std::move(info)));
    return *records_.back();
}

void Registry::AddEnumNames(std::type_index type, std::vector<std::pair<std::string, int>> names) {
    // Describing the same enum again replaces its earlier list of names.
    enums_[type] = std::move(names);
}

// Assets are stored by value, so a pointer from FindAsset holds only until the next asset type is
// added.
void Registry::AddAssetType(AssetType asset) { assets_.push_back(std::move(asset)); }

// The search runs in the order of description, so the first of two types with the same name is the
// one found.
const TypeInfo* Registry::FindComponent(std::string_view name) const {
    for (const auto& t : components_)
        if (t->name == name) return t.get();
    return nullptr;
}

// Matches the exact type only; a derived class that was not described is not found through its
// base.
const TypeInfo* Registry::FindComponent(std::type_index type) const {
    for (const auto& t : components_)
        if (t->type == type) return t.get();
    return nullptr;
}

const TypeInfo* Registry::FindRecord(std::type_index type) const {
    for (const auto& t : records_)
        if (t->type == type) return t.get();
    return nullptr;
}

std::vector<std::string> Registry::ComponentNames() const {
    std::vector<std::string> names;
    for (const auto& t : components_) names.push_back(t->name);
    // Sorted so that the result does not depend on the order in which types were described.
    std::sort(names.begin(), names.end());
    return names;
}

const std::vector<std::pair<std::string, int>>* Registry::FindEnum(std::type_index type) const {
    auto it = enums_.find(type);
    return it == enums_.end() ? nullptr : &it->second;
}

const Registry::AssetType* Registry::FindAsset(std::string_view name) const {
    for (const auto& a : assets_)
        if (a.name == name) return &a;
    return nullptr;
}

const Registry::AssetType* Registry::FindAsset(std::type_index type) const {
    for (const auto& a : assets_)
        if (a.type == type) return &a;
    return nullptr;
}

// ---------------------------------------------------------------- codecs

bool ReadBool(const SceneValue& v, bool& out, std::string& err) {
    if (!v.IsBool()) {
        err = "expected true or false";
        return false;
    }
    out = v.AsBool();
    return true;
}

bool ReadInt(const SceneValue& v, long long& out, std::string& err) {
    if (!v.IsNumber()) {
        err = "expected a whole number";
        return false;
    }
    double d = v.AsNumber();
    // 2.0 passes and 2.5 does not. NaN fails the first test because it never equals itself, and
    // infinity, which equals its own floor, fails the second. The range has to be checked before
    // the cast below, as converting a double that the integer type cannot hold is undefined.
    if (d != std::floor(d) || std::fabs(d) > 2147483647.0) {
        err = "expected a whole number in 32-bit range";
        return false;
    }
    out = static_cast<long long>(d);
    return true;
}

bool ReadFloat(const SceneValue& v, double& out, std::string& err) {
    if (!v.IsNumber()) {
        err = "expected a number";
        return false;
    }
    out = v.AsNumber();
    // The value is still a double here, so 1e39 is finite but beyond a float's limit of about
    // 3.4e38 and is refused before a caller narrows it. Since out is already written by then,
    // callers pass a local variable and copy it only on success.
    if (!std::isfinite(out) || std::fabs(out) > std::numeric_limits<float>::max()) {
        err = "expected a finite number within a float's range";
        return false;
    }
    return true;
}

// Both bounds are inclusive. FieldCodec calls this after ReadInt with the limits of the field's
// own type, so 256 for an unsigned 8-bit field passes ReadInt and is refused here.
bool IntFits(long long v, long long lowest, long long highest, std::string& err) {
    if (v >= lowest && v <= highest) return true;
    err = "expected a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest);
    return false;
}

// This is the only check of an argument's kind and range: the call wrappers built by TypeBuilder
// convert whatever they are given, so this has to pass before call is used.
bool SceneMethod::Accepts(const SceneValue* a) const {
    switch (arg) {
        // A method without parameters refuses a supplied argument rather than ignoring it.
        case Arg::None: return !a;
        case Arg::Bool: return a && a->IsBool();
        case Arg::String: return a && a->IsString();
        case Arg::Int:
            return a && a->IsInteger() && a->AsNumber() >= lowest && a->AsNumber() <= highest;
        case Arg::Float:
            return a && a->IsNumber() && std::isfinite(a->AsNumber()) && a->AsNumber() >= lowest &&
                   a->AsNumber() <= highest;
        case Arg::List:
            // The list must have exactly one item per parameter; there are no optional ones. Each
            // item is then checked by the same function against its own kind and range.
            if (!a || !a->IsArray() || a->Size() != items.size()) return false;
            for (size_t i = 0; i < items.size(); ++i)
                if (!items[i].Accepts(&a->At(i))) return false;
            return true;
    }
    return false;
}

bool ReadString(const SceneValue& v, std::string& out, std::string& err) {
    if (!v.IsString()) {
        err = "expected a string";
        return false;
    }
    out = v.AsString();
    return true;
}

// Writes one float per list item, so out needs room for max of them. Slots beyond the list's
// length keep what the caller put there, and a failure part-way leaves the earlier items written,
// which is why callers pass a local array.
static bool ReadFloats(const SceneValue& v, float* out, size_t min, size_t max, std::string& err) {
    if (!v.IsArray() || v.Size() < min || v.Size() > max) {
        err = min == max ? "expected a list of " + std::to_string(min) + " numbers" : "expected a list of " + std::to_string(min) + " to " + std::to_string(max) + " numbers";
        return false;
    }
    for (size_t i = 0; i < v.Size(); ++i) {
        double d;
        if (!ReadFloat(v.At(i), d, err)) return false;
        out[i] = static_cast<float>(d);
    }
    return true;
}

bool ReadVec2(const SceneValue& v, Vec2& out, std::string& err) {
    float f[2];
    if (!ReadFloats(v, f, 2, 2, err)) return false;
    out = {f[0], f[1]};
    return true;
}

bool ReadVec3(const SceneValue& v, Vec3& out, std::string& err) {
    float f[3];
    if (!ReadFloats(v, f, 3, 3, err)) return false;
    out = {f[0], f[1], f[2]};
    return true;
}

bool ReadQuat(const SceneValue& v, Quat& out, std::string& err) {
    Vec3 e;
    if (!ReadVec3(v, e, err)) {
        // Replaces the message about a list of 3 numbers, which would not tell the author that
        // angles are wanted.
        err = "expected Euler angles in degrees, [x, y, z]";
        return false;
    }
    out = Quat::Euler(e);
    return true;
}

bool ReadColor(const SceneValue& v, Color& out, std::string& err) {
    if (v.IsString()) {
        // "#rrggbb" or "#rrggbbaa"
        std::string s = v.AsString();
        // Checking the length and the digits first matters because std::stoi throws on text that
        // does not start with a number.
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
            s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            // Takes two hex digits from position i and scales 0..255 to 0..1. For "#ff8000"
            // byte(1) is 255/255 = 1, byte(3) is 128/255, about 0.5, and byte(5) is 0; with only 7
            // characters there is no alpha pair, so alpha is 1.
            auto byte = [&](size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16) / 255.0f; };
            out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
            return true;
        }
        err = "expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]";
        return false;
    }
    // The preset 1 in the last slot is the alpha of a three-number list, as ReadFloats leaves that
    // slot alone. List components are not clamped, so [2, 0, 0] is kept as it is.
    float f[4] = {1, 1, 1, 1};
    if (!ReadFloats(v, f, 3, 4, err)) {
        err = "expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]";
        return false;
    }
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

bool ReadEnum(const SceneValue& v, const Registry& registry, std::type_index type, int& out, std::string& err) {
    // Null when the enum was never described. A string then falls through to the last error, while
    // a whole number is still accepted.
    const auto* names = registry.FindEnum(type);
    if (v.IsString() && names) {
        std::string s = v.AsString();
        for (const auto& [n, value] : *names)
            if (n == s) {
                out = value;
                return true;
            }
        // On failure the message lists the accepted names, joined by commas.
        std::string list;
        for (const auto& [n, value] : *names) list += (list.empty() ? "" : ", ") + n;
        err = "unknown value \"" + s + "\" (one of: " + list + ")";
        return false;
    }
    if (v.IsInteger()) {
        // A number stands for the listed name that has it; an enum with no names takes any int.
        const double d = v.AsNumber();
        if (names) {
            // Compares as doubles, so a number too large for an int simply matches no entry and
            // needs no range check on this path.
            for (const auto& [n, value] : *names)
                if (value == d) {
                    out = value;
                    return true;
                }
            // Shows each number with its name, for example "0 (Playing), 1 (Won)".
            std::string list;
            for (const auto& [n, value] : *names)
                list += (list.empty() ? "" : ", ") + std::to_string(value) + " (" + n + ")";
            err = "unknown value " + TextFloat(d, false) + " (one of: " + list + ")";
            return false;
        }
        // Checked before the cast, because converting an out-of-range double to int is undefined.
        if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) {
            err = "expected a whole number in 32-bit range";
            return false;
        }
        out = static_cast<int>(d);
        return true;
    }
    err = "expected a name or a whole number";
    return false;
}

bool ReadObjectRef(const SceneValue& v, LoadContext& ctx, SceneObject*& out, std::string& componentType,
                   std::string& err) {
    // Null is a successful read of an empty reference, so a caller that needs an object has to
    // test out as well as the result.
    if (v.IsNull()) {
        out = nullptr;
        return true;
    }
    if (!v.IsString()) {
        err = "expected an object path such as \"/Level/Door\" or null";
        return false;
    }
    std::string path = v.AsString();
    // "/Level/Door3:DoorLock" splits into the path "/Level/Door3" and the type "DoorLock". Without
    // a colon componentType is left untouched, so callers pass in an empty string and read empty
    // as "no type named".
    auto colon = path.find(':');
    if (colon != std::string::npos) {
        componentType = path.substr(colon + 1);
        path = path.substr(0, colon);
    }
    out = ctx.FindObject(path);
    if (!out) {
        err = "no object at " + path;
        return false;
    }
    return true;
}

bool ReadComponentRef(const SceneValue& v, LoadContext& ctx, const std::string& wanted, bool (*isA)(const Component&),
                      Component*& out, std::string& err) {
    SceneObject* o = nullptr;
    std::string typeName;
    if (!ReadObjectRef(v, ctx, o, typeName, err)) return false;
    out = nullptr;
    // An authored null gives a null component and succeeds; it is not the "no component" error
    // below.
    if (!o) return true;
    // A named type picks that component; otherwise the exact type wins over the
    // first component that derives from it (a Ref<Collider> finding a BoxCollider).
    for (const auto& c : o->components()) {
        bool match = c->typeName() == (typeName.empty() ? wanted : typeName);
        if (match) {
            out = c.get();
            break;
        }
    }
    // Derived types are considered only when the scene named no type; a name after the colon has
    // to match exactly. A component picked by name may be unrelated to the field's type, which
    // FieldCodec<Ref<T>> tests with a dynamic_cast afterwards.
    if (!out && typeName.empty() && isA) {
        for (const auto& c : o->components())
            if (isA(*c)) {
                out = c.get();
                break;
            }
    }
    if (!out) {
        err = "no " + (typeName.empty() ? wanted : typeName) + " on " + o->Path();
        return false;
    }
    return true;
}

// Sets only the fields the scene mentions; the others keep the values the record already has.
// Fields are written straight into out, so when a later one fails the earlier ones stay changed.
bool ReadRecord(const SceneValue& v, std::type_index type, void* out, LoadContext& ctx, std::string& err) {
    const TypeInfo* info = ctx.registry().FindRecord(type);
    if (!info) {
        err = "this field type cannot be set from a scene";
        return false;
    }
    if (!v.IsObject()) {
        err = "expected a record of " + info->name;
        return false;
    }
    // Walks the names in the file rather than the described fields, so a misspelt field is
    // reported instead of being silently skipped.
    for (const std::string& name : v.MemberNames()) {
        const FieldInfo* f = info->FindField(name);
        if (!f) {
            err = info->name + " has no field \"" + name + "\"";
            return false;
        }
        if (!f->read(out, *v.Member(name), ctx, err)) {
            // Nested records add their names from the inside out, giving messages such as
            // "spawnPoint: no object at /Level/A".
            err = name + ": " + err;
            return false;
        }
    }
    return true;
}

bool ReadAsset(const SceneValue& v, LoadContext& ctx, std::type_index type, std::shared_ptr<void>& out,
               std::string& err) {
    if (v.IsNull()) {
        out = nullptr;
        return true;
    }
    if (!v.IsString()) {
        err = "expected an asset name";
        return false;
    }
    // The lookup goes by type as well as name, because the caller casts the untyped pointer back
    // to that asset type with static_pointer_cast, which checks nothing.
    out = ctx.FindAsset(type, v.AsString());
    if (!out) {
        // Needed only to name the kind of asset in the message; a type that was never described is
        // called "asset".
        const auto* a = ctx.registry().FindAsset(type);
        err = "no " + std::string(a ? a->name : "asset") + " named \"" + v.AsString() + "\"";
        return false;
    }
    return true;
}

// A callback list: [{"target": "/Canvas/Menu:StartMenu", "method": "Play", "arg": 3}, ...]
namespace {

// A method argument kept past the scene file: a bool, number, string or list of them.
JsonValue CopyArgument(const SceneValue& arg) {
    if (arg.IsBool()) return JsonValue::Bool(arg.AsBool());
    if (arg.IsNumber()) return JsonValue::Number(arg.AsNumber(), arg.IsInteger());
    // Whatever is not a bool, number or list is taken to be a string. That holds because Accepts
    // has already limited the argument to these kinds.
    if (!arg.IsArray()) return JsonValue::String(arg.AsString());
    JsonValue list = JsonValue::Array();
    for (size_t i = 0; i < arg.Size(); ++i) list.Append(CopyArgument(arg.At(i)));
    return list;
}

}  // namespace

bool ReadCallbacks(const SceneValue& v, LoadContext& ctx, SceneCallbacks& out, std::string& err) {
    if (!v.IsArray()) {
        err = "expected a list of calls [{\"target\": path, \"method\": name}]";
        return false;
    }
    // Calls are gathered here and moved to out only when the whole list has been read, so an error
    // in any entry leaves the field's previous callbacks in place.
    SceneCallbacks result;
    for (size_t i = 0; i < v.Size(); ++i) {
        const SceneValue& call = v.At(i);
        std::string where = "[" + std::to_string(i) + "]: ";
        // Member applies to objects only, so an entry of another kind gets null here and ends in
        // the error below.
        const SceneValue* target = call.IsObject() ? call.Member("target") : nullptr;
        const SceneValue* method = call.IsObject() ? call.Member("method") : nullptr;
        if (!target || !method || !method->IsString()) {
            err = where + "a call needs \"target\" and \"method\"";
            return false;
        }
        SceneObject* o = nullptr;
        std::string typeName;
        if (!ReadObjectRef(*target, ctx, o, typeName, err)) {
            err = where + err;
            return false;
        }
        if (!o) {
            err = where + "the target is null";
            return false;
        }
        std::string m = method->AsString();
        Component* comp = nullptr;
        const SceneMethod* sm = nullptr;
        for (const auto& c : o->components()) {
            // Without a type name the first component in the object's order that offers the method
            // is taken; with one, only components of exactly that type are tried.
            if (!typeName.empty() && c->typeName() != typeName) continue;
            const TypeInfo* info = ctx.registry().FindComponent(c->typeName());
            if (!info) continue;
            // comp and sm are set together: when comp is not null, sm points to that component's
            // method.
            if ((sm = info->FindMethod(m))) {
                comp = c.get();
                break;
            }
        }
        // SetActive on the object itself needs no component of its own.
        if (!comp && m == "SetActive" && typeName.empty()) {
            const SceneValue* arg = call.Member("arg");
            if (!arg || !arg->IsBool()) {
                err = where + "SetActive needs \"arg\": true or false";
                return false;
            }
            // The closure keeps a Ref and tests it when called, so an object destroyed after
            // loading is skipped.
            Ref<SceneObject> obj(o);
            bool value = arg->AsBool();
            // A Call's target must be a component, so the object's transform fills that place;
            // Invoke would skip the entry if target were empty, and TextCallbacks takes the
            // object's path from it.
            result.Add({Ref<Component>(&o->transform()), m, [obj, value] {
                            if (obj) obj->SetActive(value);
                        }});
            continue;
        }
        if (!comp) {
            err = where + "no component on " + o->Path() + " has a scene method \"" + m + "\"";
            return false;
        }
        const SceneValue* arg = call.Member("arg");
        // Checked at load time so that a bad argument is reported with its place in the list, and
        // the closure can later run without checks.
        if (!sm->Accepts(arg)) {
            err = where + "wrong or missing \"arg\" for " + comp->typeName() + "." + m;
            // The range is added only when a number was given where a number is wanted. For an
            // unsigned 8-bit parameter it reads "(expected a whole number from 0 to 255)".
            if (arg && arg->IsNumber() && (sm->arg == SceneMethod::Arg::Int || sm->arg == SceneMethod::Arg::Float))
                err += " (expected a " + std::string(sm->arg == SceneMethod::Arg::Int ? "whole number" : "number") +
                       " from " + TextFloat(sm->lowest, false) + " to " + TextFloat(sm->highest, false) + ")";
            return false;
        }
        // Keep the argument by value: the scene file is gone once loading ends.
        Ref<Component> ref(comp);
        // Copies the function object, so the closure does not refer back into the registry.
        auto callFn = sm->call;
        std::function<void()> invoke;
        if (!arg) {
            invoke = [ref, callFn] {
                if (ref) callFn(*ref, nullptr);
            };
        } else {
            // Held through a shared_ptr because Invoke copies the whole call list each time; the
            // copies then share one argument instead of duplicating a list.
            auto held = std::make_shared<JsonValue>(CopyArgument(*arg));
            invoke = [ref, callFn, held] {
                if (ref) callFn(*ref, held.get());
            };
        }
        result.Add({ref, m, std::move(invoke)});
    }
    out = std::move(result);
    return true;
}

// Nested lists stack their indexes: a bad item 0 inside item 2 gives "[2]: [0]: expected a
// number".
std::string ListItemError(size_t i, const std::string& err) { return "[" + std::to_string(i) + "]: " + err; }

// ---------------------------------------------------------------- text

std::string TextBool(bool v) { return v ? "true" : "false"; }
std::string TextInt(long long v) { return std::to_string(v); }

std::string TextFloat(double v, bool single) {
    if (!std::isfinite(v)) return std::isnan(v) ? "nan" : (v > 0 ? "inf" : "-inf");
    char buf[64];
    // The cast decides the digits. 0.1f widened to double would print as 0.10000000149011612, but
    // as a float its shortest exact form is 0.1. Unlike printf, to_chars ignores the locale, so
    // the decimal separator is always a point, and 64 characters are ample for the shortest form.
    auto r = single ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(v)) : std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

std::string TextString(const std::string& v) {
    std::string s = "\"";
    for (char ch : v) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass the test for
        // control characters below; as unsigned values they are copied through unchanged.
        unsigned char c = static_cast<unsigned char>(ch);
        switch (ch) {
            case '"': s += "\\\""; break;
            case '\\': s += "\\\\"; break;
            case '\n': s += "\\n"; break;
            case '\t': s += "\\t"; break;
            case '\r': s += "\\r"; break;
            default:
                if (c < 0x20) {
                    char esc[8];
                    std::snprintf(esc, sizeof esc, "\\u%04x", c);
                    s += esc;
                } else {
                    s += ch;
                }
        }
    }
    return s + "\"";
}

static std::string TextFloats(std::initializer_list<float> fs) {
    std::string s = "[";
    bool first = true;
    for (float f : fs) {
        s += (first ? "" : ", ") + TextFloat(f, true);
        first = false;
    }
    return s + "]";
}

std::string TextVec2(Vec2 v) { return TextFloats({v.x, v.y}); }
std::string TextVec3(Vec3 v) { return TextFloats({v.x, v.y, v.z}); }
// Different Euler angles can describe the same rotation, so the numbers may differ from the ones
// the scene was written with.
std::string TextQuat(Quat v) { return TextVec3(v.EulerAngles()); }
std::string TextColor(Color v) { return TextFloats({v.r, v.g, v.b, v.a}); }

std::string TextEnum(const Registry& registry, std::type_index type, int v) {
    // When two names share a value, the first one listed is written. A value without a name, or an
    // enum that was never described, comes out as a plain number, which ReadEnum accepts only in
    // the second case.
    if (const auto* names = registry.FindEnum(type))
        for (const auto& [n, value] : *names)
            if (value == v) return TextString(n);
    return std::to_string(v);
}

std::string TextObjectRef(const SceneObject* o) { return o ? TextString(o->Path()) : "null"; }

// The address is untyped, so v must point to an object of exactly the type passed; each field's
// text function casts it back to that.
std::string TextRecord(const Registry& registry, std::type_index type, const void* v) {
    const TypeInfo* info = registry.FindRecord(type);
    if (!info) return "{}";
    std::string s = "{";
    for (size_t i = 0; i < info->fields.size(); ++i) {
        const FieldInfo& f = info->fields[i];
        // Fields appear in the order they were described. One whose codec has no Text holds an
        // empty function, and calling that would throw, so null is written in its place.
        s += (i ? ", " : "") + TextString(f.name) + ": " + (f.text ? f.text(v) : "null");
    }
    return s + "}";
}

// Assets carry no name of their own once loaded.
std::string TextAsset(const void* asset) { return asset ? "\"(asset)\"" : "null"; }

std::string TextCallbacks(const SceneCallbacks& v) {
    std::string s = "[";
    for (size_t i = 0; i < v.calls().size(); ++i) {
        const SceneCallbacks::Call& c = v.calls()[i];
        // Always writes the component type, as in "/Canvas/Menu:StartMenu", and null once the
        // target is gone. A SetActive call on the object itself shows its transform here, since
        // that is the target stored for it. Arguments are held inside the closures and do not
        // appear.
        std::string target = c.target ? TextString(c.target->object().Path() + ":" + c.target->typeName()) : "null";
        s += std::string(i ? ", " : "") + "{\"target\": " + target + ", \"method\": " + TextString(c.method) + "}";
    }
    return s + "]";
}

}  // namespace vl
